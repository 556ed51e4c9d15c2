// window.veltrano: the page's calls for a page of the same origin. Change
// listeners may come before the program runs; every other call made
// before then throws an Error that says to wait for ready. page: {whenReady
// (a promise), running() (whether the program runs), and the calls}.
import { refusal } from "../words/language.js";
import { isPlainObject } from "./state_checks.js";

export function makeApi(page, language) {
  const listeners = new Set();
  const listener = (event, fn) => {
    if (event !== "change") throw refusal(language, TypeError, "onlyChange", "event");
    if (typeof fn !== "function") throw refusal(language, TypeError, "listenerIsFunction", "listener");
  };
  // A call that needs the program.
  const running = (name, call) => (...args) => {
    if (!page.running()) throw refusal(language, Error, "waitForReady", "call", { call: name });
    return call(...args);
  };
  const copy = (v) => JSON.parse(JSON.stringify(v));
  // worksheet({size, key}): the sheet's SVG (size "a4" or "letter", the
  // reader's paper when left out), or with key: true, its answer key's.
  function worksheet(options = {}) {
    const known = isPlainObject(options) && Object.keys(options).every((k) => k === "size" || k === "key");
    const { size, key = false } = known ? options : {};
    if (!known || (size !== undefined && size !== "a4" && size !== "letter") || typeof key !== "boolean")
      throw refusal(language, TypeError, "worksheetIs", "options");
    const pages = page.worksheet(size);
    if (key && pages.length < 2) throw refusal(language, Error, "noAnswerKey", "key");
    return pages[key ? 1 : 0] || "";
  }

  const api = {
    ready: page.whenReady,
    state: running("state", () => page.now()),
    getState: running("getState", () => page.now()),
    setState: running("setState", (partial) => page.setState(partial)),
    setOptions: running("setOptions", (partial) => page.setOptions(partial)),
    on: (event, fn) => { listener(event, fn); listeners.add(fn); },
    off: (event, fn) => { listener(event, fn); listeners.delete(fn); },
    key: running("key", (k) => { page.key(k); }),
    setDragMode: running("setDragMode", (mode) => { page.setDragMode(mode); }),
    reset: running("reset", () => { page.reset(); }),
    picture: running("picture", () => page.picture()),
    controls: running("controls", () => copy(page.controls())),
    worksheet: running("worksheet", worksheet),
    // setFeedback(feedback): null, or {level, words, verdict, solved}, shown beside the pad.
    setFeedback: running("setFeedback", (feedback) => { page.setFeedback(feedback); }),
    // view(name): a step of the camera's or a view ("front", "side", "top", "start", "left", "nearer" ...), under no lock.
    view: running("view", (name) => { page.view(name); }),
  };

  // fn(state) after a drawn frame whose state differs from the last one
  // shown; a listener removed by another during the same change is not called.
  function reportChange(s) {
    for (const fn of [...listeners]) {
      if (!listeners.has(fn)) continue;
      try {
        fn(copy(s));
      } catch (e) {
        setTimeout(() => { throw e; });  // the listener's own error, not the page's
      }
    }
  }

  return { api: Object.freeze(api), listeners, reportChange };
}
