// Loads one language's catalogue, words/<code>.js beside the script that
// runs this bundle, as a classic script (so that it loads from disk and in
// a frame of an opaque origin), through a Trusted Types policy that admits
// only those files. The file hands its words to the script element that
// loaded it, in a "words" event: nothing global. Only the language spoken
// is loaded; English's only where that one cannot be.
import { LANGUAGES } from "./codes.js";
import { addCatalogue, hasCatalogue } from "./language.js";

// The folder of the script running now (page.js, exercise.js), read once as it runs.
const HERE = typeof document !== "undefined" && document.currentScript ? document.currentScript.src : null;
const WAIT_MS = 10000;  // a file that neither loads nor fails is taken as failed
const pending = new Map();
let policy = null;

// A catalogue's address, as the policy admits it: only words/<code>.js of the languages, beside this script.
function wordsUrl(code) {
  const url = new URL("words/" + code + ".js", HERE || document.baseURI).href;
  if (!window.trustedTypes) return url;
  policy = policy || window.trustedTypes.createPolicy("veltrano-words", {
    createScriptURL: (asked) => {
      const known = LANGUAGES.some((c) => asked === new URL("words/" + c + ".js", HERE || document.baseURI).href);
      if (!known) throw new TypeError("not a catalogue of Veltrano's: " + asked);
      return asked;
    },
  });
  return policy.createScriptURL(url);
}

// What is said, in the one language there is then, when no words at all could be loaded.
export const NO_WORDS = "The page cannot start: its words (words/en.js) could not be loaded. Check that its folder is whole.";

// A promise of whether code's catalogue is at hand: at once for one
// already loaded; false, never a rejection, for a language there is not or
// a file that fails, so that the caller loads English and says why.
export function loadCatalogue(code) {
  if (hasCatalogue(code)) return Promise.resolve(true);
  if (!LANGUAGES.includes(code)) return Promise.resolve(false);
  if (pending.has(code)) return pending.get(code);
  const loading = new Promise((resolve) => {
    const script = document.createElement("script");
    const done = () => { clearTimeout(timer); resolve(hasCatalogue(code)); };
    const timer = setTimeout(done, WAIT_MS);
    script.addEventListener("words", (e) => addCatalogue(code, e.detail));
    script.addEventListener("load", done);
    script.addEventListener("error", done);
    try {
      script.src = wordsUrl(code);
    } catch (e) {
      return done();
    }
    // Put in as soon as the running script is done, not while it runs: under a debugger's
    // watch (DevTools, Lighthouse) a request from a script's top level held it up for about 10 ms.
    queueMicrotask(() => document.head.append(script));
  });
  pending.set(code, loading);
  return loading;
}

// A promise of whether words can be spoken: code's, else English's.
export const loadWords = (code) => loadCatalogue(code).then((taken) => taken || loadCatalogue("en"));
