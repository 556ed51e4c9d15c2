// The program, an instance of its own for this picture (createVeltrano,
// from veltrano.js, Emscripten's loader of it), and what is said when it
// cannot run: no WebGL, a program that cannot be fetched, compiled or
// started. Its events come back through the callbacks given.
import { quoted } from "../words/number_text.js";

// How long a program has to start before the page says it did not.
const START_WITHIN = 15000;

// events: {failed(text), started(Module), frame(), lost(isLost), touchTaken(e)};
// begin: a promise of the time to start (the document's scripts having
// run, when the program's comes after this one), or null for now. Returns
// the program's Module.
export function bootProgram(canvas, language, events, begin) {
  let failed = false;
  const fail = (text) => {
    if (failed) return;
    failed = true;
    events.failed(text);
  };
  const notCompiled = (error) => fail(language.words("programNotCompiled", { reason: quoted((error && error.message) || error, 120) }));
  const moduleArg = {
    canvas,
    arguments: [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onNoWebGL: () => fail(language.words("noWebGL")),
    onLoadFailed: notCompiled,
    onContextLost: (isLost) => events.lost(isLost),
    onFrame: () => events.frame(),
    touchTaken: (e) => events.touchTaken(e),
    postRun: [() => { if (!failed) events.started(moduleArg); }],
  };
  // Once the document's scripts have run, a program that could not be
  // fetched or run is said at once, one that never starts within seconds.
  function create() {
    const create = globalThis.createVeltrano;
    if (typeof create !== "function") return fail(language.words("programNotLoaded"));
    const timer = setTimeout(() => fail(language.words("programNotStarted")), START_WITHIN);
    moduleArg.postRun.push(() => clearTimeout(timer));
    create(moduleArg).catch(notCompiled);
  }
  if (begin) begin.then(create);
  else create();
  return moduleArg;
}
