// window.veltrano: the page's calls for a page of the same origin. Change
// listeners may come before the program runs; every other call made
// before then throws an Error that says to wait for ready. page: {whenReady
// (a promise), running() (whether the program runs), and the calls}.
import { refusal } from "../words/language.js";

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
