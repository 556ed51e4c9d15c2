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
// to answer (8000); fitHeight, keep the frame as tall as the page in it,
// the page's picture, pad and feedback fitted to this window's height.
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
//
// Each function below works on the client's state c: {frame, timeout,
// fitHeight, pending (id -> {resolve, reject}, the calls the present page
// was sent), queue (calls made while no page is known: [name, args,
// resolve, reject]), listeners, hellos (id of each hello -> {generation,
// afterLoad}), next (the next id), src (the frame's src the generation is
// for), target (where requests go: the page's origin, or "*" for an
// opaque one), expected (the origin replies come from), generation (the
// page the frame holds or will hold next: {ready, resolve, reject,
// instance, confirmed, loaded, running, failed, timer})}.
const ERRORS = { TypeError, RangeError };
// The client's own errors, in English (it has no catalogue), each with a
// stable code that a page in another language can put in its own words.
const coded = (Type, code, message) => Object.assign(new Type(message), { code });
const withoutHash = (url) => url.split("#")[0];

const opaque = (frame) => {
  const url = new URL(frame.src, location.href);
  return (frame.hasAttribute("sandbox") && !frame.sandbox.contains("allow-same-origin")) ||
         url.protocol === "file:" || url.origin === "null";
};

// Whether the frame still holds the empty document it starts with, which a
// message for the page's origin cannot reach.
const empty = (frame) => {
  try {
    return !!frame.contentDocument && frame.contentDocument.URL === "about:blank";
  } catch (e) {
    return false;  // another origin's document: the page's
  }
};

function post(c, message) {
  if (!c.frame.contentWindow || (c.target !== "*" && empty(c.frame))) return;
  c.frame.contentWindow.postMessage({ veltrano: 1, ...message }, c.target);
}

// Asks the frame's page who it is. Before the frame has loaded in this
// generation, only the page at the src given may answer: the one the frame
// is leaving must not.
function hello(c) {
  const id = c.next++;
  c.hellos.set(id, { generation: c.generation, afterLoad: c.generation.loaded });
  post(c, { id, call: "hello" });
}

// The generation's ready has failed: it, every call waiting and every
// later one are rejected with the same error.
function failed(c, g, error) {
  g.failed = error;
  g.reject(error);
  if (c.generation === g) for (const [, , , reject] of c.queue.splice(0)) reject(error);
}

// Waits for a page to answer, for at most the timeout; then every call
// waiting for it is rejected, and so is ready.
function wait(c) {
  const g = c.generation;
  clearTimeout(g.timer);
  g.timer = setTimeout(() => {
    if (c.generation !== g) return;
    const error = coded(Error, "noAnswer", "no Veltrano page answered in the frame within " + c.timeout / 1000 +
                        " s: check the frame's address, and that the page there runs");
    if (g.instance) begin(c, error);  // the page it held went away, and none came
    else failed(c, g, error);
  }, c.timeout);
}

// A new generation: the page the frame will hold next. reason: why the
// calls still waiting on the last one are rejected, if there was one.
function begin(c, reason) {
  if (c.generation) clearTimeout(c.generation.timer);
  for (const { reject } of c.pending.values()) reject(reason);
  c.pending.clear();
  const g = { instance: null, confirmed: false, loaded: false, running: false, failed: null, timer: null };
  g.ready = new Promise((resolve, reject) => { g.resolve = resolve; g.reject = reject; });
  g.ready.catch(() => {});  // a caller that never asks logs nothing
  c.generation = g;
  c.src = c.frame.src;
  c.target = opaque(c.frame) ? "*" : new URL(c.src, location.href).origin;
  c.expected = c.target === "*" ? "null" : c.target;
  wait(c);
  hello(c);
}

// A src set since the last call means another page is on its way.
function sync(c) {
  if (c.frame.src !== c.src) begin(c, coded(Error, "pageLoading", "the frame is loading another page; call again once veltrano.ready resolves"));
}

function send(c, name, args, resolve, reject) {
  const id = c.next++;
  c.pending.set(id, { resolve, reject });
  post(c, { id, call: name, args });
}

// The calls made while no running page was known, once one is.
function flush(c) {
  if (c.generation.running && c.generation.confirmed)
    for (const [name, args, resolve, reject] of c.queue.splice(0)) send(c, name, args, resolve, reject);
}

// The page answered hello: this one, or one that replaced it.
function adopt(c, instance) {
  const g = c.generation;
  if (g.instance === instance) {
    g.confirmed = true;
    clearTimeout(g.timer);
    return flush(c);
  }
  if (g.instance || g.failed) {  // another page, or a page at last after ready failed: a new ready
    begin(c, coded(Error, "pageChanged", "the frame loaded another page before it answered; call again once veltrano.ready resolves"));
    return adopt(c, instance);
  }
  g.instance = instance;
  g.confirmed = true;
  clearTimeout(g.timer);
  if (c.listeners.size) post(c, { id: c.next++, call: "subscribe" });
  if (c.fitHeight) askHeight(c);
  // The calls made meanwhile go once the program runs, and fail with it.
  send(c, "ready", [], (value) => {
    g.running = true;
    g.resolve(value);
    if (c.generation === g) flush(c);
  }, (error) => failed(c, g, error));
}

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

// The page's height asked for, with the height it is to fit into: this
// window's, less what stands above the frame when that is little enough to
// stay in view (a title), else the whole window's, scrolled to.
function askHeight(c) {
  const top = c.frame.getBoundingClientRect().top + window.scrollY;
  const within = window.innerHeight - (top >= 0 && top <= window.innerHeight / 4 ? top + 4 : 0);
  post(c, { id: c.next++, call: "height", args: [Math.max(100, Math.round(within))] });
}

// The frame as tall as the page, its own border added; a height no page has is ignored.
function fitTo(frame, h) {
  if (!(Number.isInteger(h) && h > 0 && h <= 20000)) return;
  const style = getComputedStyle(frame);
  const border = style.boxSizing === "border-box" ? parseFloat(style.borderTopWidth) + parseFloat(style.borderBottomWidth) : 0;
  frame.style.height = h + border + "px";
}

// A message of the frame's page: an event, a hello's answer, or a call's.
function heard(c, e) {
  if (e.source !== c.frame.contentWindow || !(e.origin === c.expected || (c.expected === "null" && e.origin === "file://"))) return;
  const message = e.data;
  if (!message || typeof message !== "object" || message.veltrano !== 1) return;
  if (message.event === "change") {
    for (const fn of [...c.listeners]) if (c.listeners.has(fn)) fn(message.state);
  } else if (message.event === "height") {
    if (c.fitHeight) fitTo(c.frame, message.height);
  } else if (c.hellos.has(message.id)) {
    const asked = c.hellos.get(message.id);
    c.hellos.delete(message.id);
    const result = message.result;
    if (asked.generation !== c.generation || !result || typeof result !== "object" || result.veltrano !== 1 ||
        typeof result.instance !== "string" ||
        (!asked.afterLoad && (typeof result.url !== "string" || withoutHash(result.url) !== withoutHash(c.src))))
      return;
    adopt(c, result.instance);
  } else if (c.pending.has(message.id)) {
    const answer = c.pending.get(message.id);
    c.pending.delete(message.id);
    if ("error" in message) answer.reject(errorOf(message.error));
    else answer.resolve(message.result);
  }
}

const call = (c, name, ...args) => new Promise((resolve, reject) => {
  sync(c);
  if (c.generation.failed) reject(c.generation.failed);
  else if (c.generation.running && c.generation.confirmed) send(c, name, args, resolve, reject);
  else c.queue.push([name, args, resolve, reject]);
});

// What a course page calls: window.veltrano's calls by message, and the change listeners.
function callsOf(c) {
  return {
    get ready() {
      sync(c);
      return c.generation.ready;
    },
    getState: () => call(c, "getState"),
    state: () => call(c, "state"),
    setState: (partial) => call(c, "setState", partial),
    setOptions: (options) => call(c, "setOptions", options),
    key: (k) => call(c, "key", k),
    setDragMode: (mode) => call(c, "setDragMode", mode),
    reset: () => call(c, "reset"),
    picture: () => call(c, "picture"),
    controls: () => call(c, "controls"),
    worksheet: (options) => call(c, "worksheet", options),
    setFeedback: (feedback) => call(c, "setFeedback", feedback),
    view: (name) => call(c, "view", name),
    on(event, fn) {
      if (event !== "change") throw new TypeError('on: the only event is "change"');
      if (typeof fn !== "function") throw new TypeError("on: the listener is a function");
      sync(c);
      if (!c.listeners.size && c.generation.instance) post(c, { id: c.next++, call: "subscribe" });
      c.listeners.add(fn);
    },
    off(event, fn) {
      if (event !== "change") throw new TypeError('off: the only event is "change"');
      c.listeners.delete(fn);
      if (!c.listeners.size && c.generation.instance) post(c, { id: c.next++, call: "unsubscribe" });
    },
  };
}

export function veltranoClient(frame, { timeout = 8000, fitHeight = false } = {}) {
  if (!frame || typeof frame.src !== "string" || !("contentWindow" in frame))
    throw new TypeError("veltranoClient: give it the <iframe> that holds Veltrano's page");
  if (!(Number.isFinite(timeout) && timeout > 0)) throw new TypeError("veltranoClient: timeout is a number of milliseconds");
  if (typeof fitHeight !== "boolean") throw new TypeError("veltranoClient: fitHeight is true or false");
  const c = { frame, timeout, fitHeight, pending: new Map(), queue: [], listeners: new Set(), hellos: new Map(), next: 1,
              src: null, target: "*", expected: "null", generation: null };
  // A reload from inside, or the first load: the page says who it is.
  frame.addEventListener("load", () => {
    sync(c);
    c.generation.loaded = true;
    c.generation.confirmed = false;
    wait(c);
    hello(c);
  });
  window.addEventListener("message", (e) => heard(c, e));
  // Another window's height: the page fitted into it again.
  if (fitHeight) window.addEventListener("resize", () => { if (c.generation.instance) askHeight(c); });
  begin(c, null);
  return callsOf(c);
}
