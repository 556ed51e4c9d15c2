// The program, an instance of its own for this picture (createVeltrano,
// from veltrano.js, Emscripten's loader of it), and what is said when it
// cannot run: no WebGL, a program that cannot be fetched, compiled or
// started. Its events come back through the callbacks given.
import { quoted } from "../words/number_text.js";
import { bufferFor } from "./sizing.js";
import { afterThisTask } from "./tasks.js";

// How long a program has to start before the page says it did not.
const START_WITHIN = 15000;

// The program started now, for whoever listens later (the page once its
// words are at hand): what it says before then is kept, what it is drawn
// meanwhile goes unheard. begin: a promise of the time to start (the
// document's scripts having run, when the program's comes after this
// one), or null for now. Returns {listen(language, events)}, where events:
// {failed(text), started(Module), frame(), lost(isLost), touchTaken(e)}.
export function startProgram(canvas, begin) {
  let heard = null;
  const kept = [];
  const tell = (name, ...args) => (heard ? heard[name](...args) : kept.push([name, args]));
  let failed = false;
  // A failure by its words' key (and their reason), said in the listener's language.
  const fail = (key, reason) => {
    if (failed) return;
    failed = true;
    tell("failed", key, reason);
  };
  const notCompiled = (error) => fail("programNotCompiled", quoted((error && error.message) || error, 120));
  const moduleArg = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onNoWebGL: () => fail("noWebGL"),
    onLoadFailed: notCompiled,
    onContextLost: (isLost) => tell("lost", isLost),
    onFrame: () => { if (heard) heard.frame(); },
    touchTaken: (e) => (heard ? heard.touchTaken(e) : false),
    // Its main called here, not by the loader, which ends a main that
    // returns by throwing (2 to 4 ms at full speed); a main that stops (no
    // WebGL: failed already) or breaks is said at once. Main runs in the
    // task that compiled the program, so that the frame it asks for is the
    // next one drawn; the page starts in a task of its own after it.
    postRun: [() => {
      try {
        moduleArg._main(0, 0);
      } catch (error) {
        fail("programStopped", quoted((error && error.message) || error, 120));
      }
      afterThisTask(() => { if (!failed) tell("started", moduleArg); });
    }],
  };
  // Once the document's scripts have run, a program that could not be
  // fetched or run is said at once, one that never starts within seconds.
  function create() {
    const create = globalThis.createVeltrano;
    if (typeof create !== "function") return fail("programNotLoaded");
    const timer = setTimeout(() => fail("programNotStarted"), START_WITHIN);
    moduleArg.postRun.push(() => clearTimeout(timer));
    // The buffer at the picture's size before its context is made: made once, not again at the first resize.
    const box = canvas.getBoundingClientRect();
    [canvas.width, canvas.height] = bufferFor([box.width, box.height]);
    moduleArg.bufferSized = true;
    create(moduleArg).catch(notCompiled);
  }
  if (begin) begin.then(create);
  else create();
  return {
    // What was kept is told in a task of its own, after the listener's, so that neither task is long.
    listen(language, events) {
      const listener = { ...events, failed: (key, reason) => events.failed(language.words(key, reason === undefined ? {} : { reason })) };
      afterThisTask(() => {
        while (kept.length) {
          const [name, args] = kept.shift();
          listener[name](...args);
        }
        heard = listener;
      });
    },
  };
}
