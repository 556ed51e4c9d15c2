// The client for a page that embeds Veltrano's page, from this origin or
// any other: the calls of window.veltrano, made by message, as Promises.
//
//   const veltrano = veltranoClient(document.getElementById("frame"));
//   await veltrano.ready;
//   const state = await veltrano.getState();
//   await veltrano.setState({ direction: [1, 0.5, 2] });
//   veltrano.on("change", (state) => { ... });
//
// veltranoClient(frame, {timeout, fitHeight}): timeout, the ms a page has
// to answer (8000); fitHeight, keep the frame as tall as the page in it.
//
// It follows the frame's life: when the frame loads another page (a new
// src, or a reload), every call still waiting is rejected with an error
// that says so, calls made meanwhile wait for the new page, `ready` is a
// new promise until the new page runs, and change listeners carry over.
// Once `ready` has failed (no page answered, or the page's program could
// not start), every call made then or later is rejected with the same
// error, until the frame holds a page that answers again.
// A frame of an opaque origin (sandbox without allow-same-origin, or a
// file opened from disk) cannot be named as a message's target: requests
// to it go to whatever document the frame holds, and its replies are taken
// only from the frame's own window.
const ERRORS = { TypeError, RangeError };
// The client's own errors, in English (it has no catalogue), each with a
// stable code that a page in another language can put in its own words.
const coded = (Type, code, message) => Object.assign(new Type(message), { code });

export function veltranoClient(frame, { timeout = 8000, fitHeight = false } = {}) {
  if (!frame || typeof frame.src !== "string" || !("contentWindow" in frame))
    throw new TypeError("veltranoClient: give it the <iframe> that holds Veltrano's page");
  if (!(Number.isFinite(timeout) && timeout > 0)) throw new TypeError("veltranoClient: timeout is a number of milliseconds");
  if (typeof fitHeight !== "boolean") throw new TypeError("veltranoClient: fitHeight is true or false");
  const pending = new Map();  // id -> {resolve, reject}, for calls the present page was sent
  const queue = [];           // calls made while no page is known: [name, args, resolve, reject]
  const listeners = new Set();
  const hellos = new Map();   // id of each hello sent -> {generation, afterLoad}
  let next = 1;
  let src = null;             // the frame's src that the present generation is for
  let target = "*";           // where requests go: the page's origin, or "*" for an opaque one
  let expected = "null";      // the origin its replies come from
  let generation = null;      // {ready, resolve, reject, instance, confirmed, loaded, running, failed, timer}

  const opaque = () => {
    const url = new URL(frame.src, location.href);
    return (frame.hasAttribute("sandbox") && !frame.sandbox.contains("allow-same-origin")) ||
           url.protocol === "file:" || url.origin === "null";
  };
  const withoutHash = (url) => url.split("#")[0];

  // Whether the frame still holds the empty document it starts with,
  // which a message for the page's origin cannot reach.
  const empty = () => {
    try {
      return !!frame.contentDocument && frame.contentDocument.URL === "about:blank";
    } catch (e) {
      return false;  // another origin's document: the page's
    }
  };

  function post(message) {
    if (!frame.contentWindow || (target !== "*" && empty())) return;
    frame.contentWindow.postMessage({ veltrano: 1, ...message }, target);
  }

  // Asks the frame's page who it is. Before the frame has loaded in this
  // generation, only the page at the src given may answer: the one the
  // frame is leaving must not.
  function hello() {
    const id = next++;
    hellos.set(id, { generation, afterLoad: generation.loaded });
    post({ id, call: "hello" });
  }

  // Waits for a page to answer, for at most `timeout` ms; then every call
  // waiting for it is rejected, and so is ready.
  function wait() {
    clearTimeout(generation.timer);
    const g = generation;
    g.timer = setTimeout(() => {
      if (generation !== g) return;
      const error = coded(Error, "noAnswer", "no Veltrano page answered in the frame within " + timeout / 1000 +
                              " s: check the frame's address, and that the page there runs");
      if (g.instance) begin(error);  // the page it held went away, and none came
      else failed(g, error);
    }, timeout);
  }

  // The generation's ready has failed: it, every call waiting and every
  // later one are rejected with the same error.
  function failed(g, error) {
    g.failed = error;
    g.reject(error);
    if (generation === g) for (const [, , , reject] of queue.splice(0)) reject(error);
  }

  // A new generation: the page the frame will hold next. reason: why the
  // calls still waiting on the last one are rejected, if there was one.
  function begin(reason) {
    if (generation) clearTimeout(generation.timer);
    for (const { reject } of pending.values()) reject(reason);
    pending.clear();
    const g = { instance: null, confirmed: false, loaded: false, running: false, failed: null, timer: null };
    g.ready = new Promise((resolve, reject) => { g.resolve = resolve; g.reject = reject; });
    g.ready.catch(() => {});  // a caller that never asks logs nothing
    generation = g;
    src = frame.src;
    target = opaque() ? "*" : new URL(src, location.href).origin;
    expected = target === "*" ? "null" : target;
    wait();
    hello();
  }

  // A src set since the last call means another page is on its way.
  function sync() {
    if (frame.src !== src) begin(coded(Error, "pageLoading", "the frame is loading another page; call again once veltrano.ready resolves"));
  }

  function send(name, args, resolve, reject) {
    const id = next++;
    pending.set(id, { resolve, reject });
    post({ id, call: name, args });
  }

  // The calls made while no running page was known, once one is.
  function flush() {
    if (generation.running && generation.confirmed)
      for (const [name, args, resolve, reject] of queue.splice(0)) send(name, args, resolve, reject);
  }

  // The page answered hello: this one, or one that replaced it.
  function adopt(instance) {
    const g = generation;
    if (g.instance === instance) {
      g.confirmed = true;
      clearTimeout(g.timer);
      return flush();
    }
    if (g.instance || g.failed) {  // another page, or a page at last after ready failed: a new ready
      begin(coded(Error, "pageChanged", "the frame loaded another page before it answered; call again once veltrano.ready resolves"));
      return adopt(instance);
    }
    g.instance = instance;
    g.confirmed = true;
    clearTimeout(g.timer);
    if (listeners.size) post({ id: next++, call: "subscribe" });
    if (fitHeight) post({ id: next++, call: "height" });
    // The calls made meanwhile go once the program runs, and fail with it.
    send("ready", [], (value) => {
      g.running = true;
      g.resolve(value);
      if (generation === g) flush();
    }, (error) => failed(g, error));
  }

  // A reload from inside, or the first load: the page says who it is.
  frame.addEventListener("load", () => {
    sync();
    generation.loaded = true;
    generation.confirmed = false;
    wait();
    hello();
  });

  // A rejection is always an Error: TypeError and RangeError keep their
  // type, any other name is a plain Error; its code and field come along.
  function errorOf(answer) {
    const Type = answer && Object.prototype.hasOwnProperty.call(ERRORS, answer.name) ? ERRORS[answer.name] : Error;
    const error = new Type(answer && typeof answer.message === "string" ? answer.message : "the page refused the call");
    // The refusal's stable names, the same in every language, when the page gave them as short plain words.
    for (const name of ["code", "field"])
      if (answer && typeof answer[name] === "string" && /^[A-Za-z0-9._-]{1,40}$/.test(answer[name])) error[name] = answer[name];
    return error;
  }

  window.addEventListener("message", (e) => {
    if (e.source !== frame.contentWindow || !(e.origin === expected || (expected === "null" && e.origin === "file://")))
      return;
    const message = e.data;
    if (!message || typeof message !== "object" || message.veltrano !== 1) return;
    if (message.event === "change") {
      for (const fn of [...listeners]) if (listeners.has(fn)) fn(message.state);
      return;
    }
    if (message.event === "height") {
      // The frame as tall as the page, its own border added; a height no page has is ignored.
      const h = message.height;
      if (fitHeight && Number.isInteger(h) && h > 0 && h <= 20000) {
        const style = getComputedStyle(frame);
        const border = style.boxSizing === "border-box" ? parseFloat(style.borderTopWidth) + parseFloat(style.borderBottomWidth) : 0;
        frame.style.height = h + border + "px";
      }
      return;
    }
    if (hellos.has(message.id)) {
      const asked = hellos.get(message.id);
      hellos.delete(message.id);
      const result = message.result;
      if (asked.generation !== generation || !result || typeof result !== "object" || result.veltrano !== 1 ||
          typeof result.instance !== "string" ||
          (!asked.afterLoad && (typeof result.url !== "string" || withoutHash(result.url) !== withoutHash(src))))
        return;
      adopt(result.instance);
      return;
    }
    const answer = pending.get(message.id);
    if (!answer) return;
    pending.delete(message.id);
    if ("error" in message) answer.reject(errorOf(message.error));
    else answer.resolve(message.result);
  });

  const call = (name, ...args) => new Promise((resolve, reject) => {
    sync();
    if (generation.failed) reject(generation.failed);
    else if (generation.running && generation.confirmed) send(name, args, resolve, reject);
    else queue.push([name, args, resolve, reject]);
  });

  begin(null);

  return {
    get ready() {
      sync();
      return generation.ready;
    },
    getState: () => call("getState"),
    state: () => call("state"),
    setState: (partial) => call("setState", partial),
    setOptions: (options) => call("setOptions", options),
    key: (k) => call("key", k),
    setDragMode: (mode) => call("setDragMode", mode),
    reset: () => call("reset"),
    picture: () => call("picture"),
    controls: () => call("controls"),
    on(event, fn) {
      if (event !== "change") throw new TypeError('on: the only event is "change"');
      if (typeof fn !== "function") throw new TypeError("on: the listener is a function");
      sync();
      if (!listeners.size && generation.instance) post({ id: next++, call: "subscribe" });
      listeners.add(fn);
    },
    off(event, fn) {
      if (event !== "change") throw new TypeError('off: the only event is "change"');
      listeners.delete(fn);
      if (!listeners.size && generation.instance) post({ id: next++, call: "unsubscribe" });
    },
  };
}
