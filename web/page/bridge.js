// The same calls for the window that embeds this page, of any origin, by
// message: only from the parent window, only messages with veltrano: 1. A
// request {veltrano: 1, id, call, args} gets {veltrano: 1, id, result} or
// {veltrano: 1, id, error: {name, message, code, field}}, sent to the
// requester's origin ("*" for an opaque one or a file's, which cannot be
// named). "hello" answers at once, before the program runs, with this
// page's instance, so that a client can tell a page of Veltrano's and
// notice when another one loads. "height" asks for {veltrano: 1, event:
// "height", height} (CSS px), now and whenever the page's height changes;
// its argument, when given, is the height of the embedding window (CSS
// px), which the picture, the pad and its feedback are fitted into.
import { refusal } from "../words/language.js";
import { quoted } from "../words/number_text.js";

// The calls that go straight to the API.
const CALLS = ["state", "getState", "setState", "setOptions", "key", "setDragMode", "reset", "picture", "controls", "worksheet", "setFeedback", "view"];

// An error as a message carries it: its name, its words, its stable code and field.
const errorMessage = (error) => ({
  name: error instanceof Error ? error.name : "Error",
  message: String(error instanceof Error ? error.message : error),
  ...(error && typeof error.code === "string" ? { code: error.code } : {}),
  ...(error && typeof error.field === "string" ? { field: error.field } : {}),
});

// The origins that asked for this page's height, so that their frame holds
// it all without a scroll bar of its own: sent now and at each change.
function heightReports() {
  const origins = new Set();
  const height = () => Math.ceil(document.documentElement.getBoundingClientRect().height);
  const post = (origin) => window.parent.postMessage({ veltrano: 1, event: "height", height: height() }, origin);
  let last = null;
  const resized = new ResizeObserver(() => {
    if (!origins.size || height() === last) return;
    last = height();
    for (const origin of origins) post(origin);
  });
  resized.observe(document.documentElement);
  return { add(origin) { origins.add(origin); post(origin); }, stop: () => resized.disconnect() };
}

// The calls of the bridge's own, by name: each answers through send.
function ownCalls(api, listeners, shownState, root, heights, instance) {
  const subscribers = new Map();  // origin -> the change listener posting to it
  const subscription = (subscribe) => (origin, send) => {
    if (subscribers.has(origin)) listeners.delete(subscribers.get(origin));
    subscribers.delete(origin);
    if (subscribe) {
      const post = (state) => window.parent.postMessage({ veltrano: 1, event: "change", state }, origin);
      subscribers.set(origin, post);
      listeners.add(post);
      const shown = shownState();
      if (shown) post(JSON.parse(JSON.stringify(shown)));
    }
    send({ result: true });
  };
  return {
    hello: (origin, send) => send({ result: { veltrano: 1, instance, url: location.href.split("#")[0] } }),
    ready: (origin, send, fail) => api.ready.then(() => send({ result: true }), fail),
    subscribe: subscription(true),
    unsubscribe: subscription(false),
    height(origin, send, fail, [within]) {
      root.classList.add("fit-height");
      if (Number.isInteger(within) && within >= 100 && within <= 20000) {
        root.classList.add("budget");
        root.style.setProperty("--budget", within + "px");
      }
      heights.add(origin);
      send({ result: true });
    },
  };
}

// Listens to the parent window until the function it returns is called.
export function listenToParent(api, listeners, shownState, root, language) {
  const instance = Array.from(crypto.getRandomValues(new Uint32Array(2)), (n) => n.toString(36)).join("");
  const heights = heightReports();
  const own = ownCalls(api, listeners, shownState, root, heights, instance);
  const heard = (e) => {
    if (window.parent === window || e.source !== window.parent) return;
    const request = e.data;
    if (!request || typeof request !== "object" || request.veltrano !== 1 || "event" in request) return;
    const origin = e.origin === "null" || e.origin === "file://" ? "*" : e.origin;  // opaque: no name to send to
    const send = (message) => window.parent.postMessage({ veltrano: 1, id: request.id, ...message }, origin);
    const fail = (error) => send({ error: errorMessage(error) });
    try {
      const { call } = request;
      const args = request.args === undefined ? [] : request.args;
      if (!Array.isArray(args)) throw refusal(language, TypeError, "argsIsList", "args");
      if (typeof call === "string" && Object.prototype.hasOwnProperty.call(own, call)) own[call](origin, send, fail, args);
      else if (typeof call === "string" && CALLS.includes(call))
        Promise.resolve().then(() => api[call](...args)).then((result) => send({ result }), fail);
      else
        throw refusal(language, TypeError, "unknownCall", "call", { call: quoted(JSON.stringify(call) || String(call)),
                                                                   calls: [...Object.keys(own), ...CALLS].join(", ") });
    } catch (error) {
      fail(error);
    }
  };
  window.addEventListener("message", heard);
  return () => {
    window.removeEventListener("message", heard);
    heights.stop();
  };
}
