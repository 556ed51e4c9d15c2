// The same calls for the window that embeds this page, of any origin, by
// message: only from the parent window, only messages with veltrano: 1. A
// request {veltrano: 1, id, call, args} gets {veltrano: 1, id, result} or
// {veltrano: 1, id, error: {name, message}}, sent to the requester's
// origin ("*" for an opaque one or a file's, which cannot be named). "hello" answers at
// once, before the program runs, with this page's instance, so that a
// client can tell a page of Veltrano's and notice when another one loads.
// "height" asks for {veltrano: 1, event: "height", height} (CSS px), now
// and whenever the page's height changes.
function listenToParent(api, listeners, shownState, root) {
  const CALLS = ["state", "getState", "setState", "setOptions", "key", "setDragMode", "reset", "picture", "controls"];
  const instance = Array.from(crypto.getRandomValues(new Uint32Array(2)), (n) => n.toString(36)).join("");
  const subscribers = new Map();  // origin -> the change listener posting to it
  // Origins that asked for this page's height, so that their frame holds
  // it all without a scroll bar of its own: sent now and at each change.
  const heights = new Set();
  const height = () => Math.ceil(document.documentElement.getBoundingClientRect().height);
  const postHeight = (origin) => window.parent.postMessage({ veltrano: 1, event: "height", height: height() }, origin);
  let last = null;
  new ResizeObserver(() => {
    if (!heights.size || height() === last) return;
    last = height();
    for (const origin of heights) postHeight(origin);
  }).observe(document.documentElement);
  window.addEventListener("message", (e) => {
    if (window.parent === window || e.source !== window.parent) return;
    const request = e.data;
    if (!request || typeof request !== "object" || request.veltrano !== 1 || "event" in request) return;
    const origin = e.origin === "null" || e.origin === "file://" ? "*" : e.origin;  // opaque: no name to send to
    const send = (message) => window.parent.postMessage({ veltrano: 1, id: request.id, ...message }, origin);
    const fail = (error) => send({ error: { name: error instanceof Error ? error.name : "Error",
                                           message: String(error instanceof Error ? error.message : error),
                                           ...(error && typeof error.code === "string" ? { code: error.code } : {}),
                                           ...(error && typeof error.field === "string" ? { field: error.field } : {}) } });
    try {
      const { call } = request;
      const args = request.args === undefined ? [] : request.args;
      if (!Array.isArray(args)) throw refusal(TypeError, "argsIsList", "args");
      if (call === "hello") {
        send({ result: { veltrano: 1, instance, url: location.href.split("#")[0] } });
      } else if (call === "ready") {
        api.ready.then(() => send({ result: true }), fail);
      } else if (call === "subscribe" || call === "unsubscribe") {
        if (subscribers.has(origin)) listeners.delete(subscribers.get(origin));
        subscribers.delete(origin);
        if (call === "subscribe") {
          const post = (state) => window.parent.postMessage({ veltrano: 1, event: "change", state }, origin);
          subscribers.set(origin, post);
          listeners.add(post);
          const shown = shownState();
          if (shown) post(JSON.parse(JSON.stringify(shown)));
        }
        send({ result: true });
      } else if (call === "height") {
        root.classList.add("fit-height");
        heights.add(origin);
        postHeight(origin);
        send({ result: true });
      } else if (typeof call === "string" && CALLS.includes(call)) {
        Promise.resolve().then(() => api[call](...args)).then((result) => send({ result }), fail);
      } else {
        throw refusal(TypeError, "unknownCall", "call", { call: quoted(JSON.stringify(call) || String(call)),
                                                   calls: ["hello", "ready", "subscribe", "unsubscribe", "height", ...CALLS].join(", ") });
      }
    } catch (error) {
      fail(error);
    }
  });
}
