// One picture and its panel: startPage wires the program, its size, the
// direction pad and the drag's mode, touch in frames, the panel, the
// description, the announcements, the link, the embed options, the API and
// the message bridge. Every number, name and control comes from the
// program.
//
// startPage(host) starts one picture: host is {$ (an element by its id in
// the markup), id (that id as the markup writes it), body (where the
// page's state classes go), root (the page's root, which takes its lang
// and dir), language (the language asked, inside another page), standalone
// (the page alone in its document: its address, title, window.veltrano and
// messages are its own), options (the embed options, when the host gives
// them, as setOptions takes them), touch ("direct" or "cooperative",
// likewise), begin (a promise of the time to start the program: the
// document's scripts having run, when the program's comes later; or the
// picture first in view), life (what the page listens to and
// watches outside its elements, which the host sets aside while the page
// is away from the document; its own, alone) and pictureLife (the
// picture's graphics and frames, which the host also sets aside while it
// is out of view; else the life)}; it returns the picture's API.
import { chooseLanguage, languageAsked, languageRefused, makeLanguage, speakInMarkup } from "../words/language.js";
import { makeAddress } from "./address.js";
import { changeWords, holdWhileKeyDown, makeAnnouncer } from "./announce.js";
import { makeApi } from "./api.js";
import { CAMERA_GROUPS, CAMERA_ROWS, cameraRowOfKey } from "./camera_moves.js";
import { startProgram } from "./boot.js";
import { listenToParent } from "./bridge.js";
import { makeController } from "./controller.js";
import { makeDescription } from "./describe.js";
import { setText } from "./element.js";
import { makeFailure } from "./failure.js";
import { checkedFeedback, makeFeedback } from "./feedback.js";
import { makeFollower } from "./follow.js";
import { wireLesson } from "./lesson.js";
import { makeLife } from "./life.js";
import { holdPicture } from "./picture_life.js";
import { makeModes } from "./modes.js";
import { checkedOptions, queryOptions } from "./options.js";
import { makePad } from "./pad.js";
import { makePanel } from "./panel.js";
import { makePaper, placePaper } from "./paper.js";
import { PRESETS, presetOf } from "./presets.js";
import { programOf } from "./program.js";
import { wireSheets } from "./sheets.js";
import { wireShadowDrag } from "./shadow_drag.js";
import { makeSizing } from "./sizing.js";
import { afterThisTask } from "./tasks.js";
import { makeTouch } from "./touch.js";
import { sheetOf, worksheetPages } from "./worksheet.js";

// The language first: every word after it is in it. The page alone takes
// lang= or the reader's preferences; inside another page, the language
// that page gives, or its document's.
// The code of the language the page speaks, whose words must be at hand before it starts.
export function spokenCode(host) {
  const asked = host.standalone ? languageAsked(location.search) : host.language || document.documentElement.lang || null;
  return chooseLanguage(asked, navigator.languages || []);
}

function languageOf(host) {
  const language = makeLanguage(spokenCode(host));
  speakInMarkup(language, host.root, host.body);
  if (host.standalone) document.title = language.words("pageTitle");
  return language;
}

// The options the page starts with: its query's, or the host's.
function firstOptions(host, program, language, note) {
  if (!host.standalone) return { ...(host.options ? checkedOptions(host.options, program.table.locks, language) : {}),
                                 ...(host.touch ? { touch: host.touch } : {}) };
  const { options, refused } = queryOptions(location.search, program.table.locks, language);
  const otherLanguage = languageRefused(new URLSearchParams(location.search).getAll("lang").pop(), language);
  if (otherLanguage) refused.unshift(otherLanguage);
  if (refused.length) note(language.words("notFromAddress", { refused: refused.join("; ") }));
  return options;
}

// The words the announcer says of a change from one state to the next.
function sentenceOf(language, program, numbers, fed) {
  const ctx = {
    language, fed,
    solids: program.table.solids.map(language.solidName),
    switches: program.switches.map((c) => ({ field: c.changes, caption: language.named("caption." + c.caption, c.caption) })),
    get numbers() { return numbers(); },
    name: (d) => { const p = presetOf(d); return p ? language.words("preset." + p.id) : ""; },
  };
  return (before, after, told) => changeWords(before, after, told, ctx);
}

// Where the dot is, without numbers, for a page that hides them.
function padPlace(language, [x, y]) {
  const side = (v, plus, minus) => (v > 0 ? language.words(plus) : v < 0 ? language.words(minus) : "");
  const parts = [side(x, "padRight", "padLeft"), side(y, "padUp", "padDown")].filter((p) => p);
  return parts.length ? language.words("padPlace", { place: parts.join(", ") }) : language.words("padMiddle");
}

// Everything that shows the state: the panel, the pad, the description.
function showState(views, program, language, options) {
  return (s) => {
    views.panel.showState(s);
    const name = views.panel.projectionName(s.direction);
    const text = options().panel ? language.words(name ? "padNamed" : "pad", { x: language.number(s.direction[0]), y: language.number(s.direction[1]), name })
                                 : padPlace(language, s.direction);
    views.pad.show(s.direction, { text, beyond: language.words("padBeyond") });
    const solid = solidNameOf(program, language, s);
    views.description.show(s, solid, () => program.solidPoints());
    views.paper.follow(s);
    if (!options().panel) setText(views.$("picture-summary"), language.words("pictureSummaryPlain", { solid }));
  };
}

const solidNameOf = (program, language, s) =>
  (program.table.solids[s.solid - 1] ? language.solidName(program.table.solids[s.solid - 1]) : "");

// The drawing on paper beside the rest: placed as the options say, drawn
// after every frame whose shadow changed; its words written and then
// described with the panel's (follow()), unless a drag goes on (holding()),
// when it is described as the drag ends (plain(): without its numbers).
function paperViews(host, program, language, life, { plain, holding }) {
  const { $ } = host;
  const paper = makePaper({ box: $("paper"), view: $("paper-view"), measure: $("paper-measure"), description: $("paper-description"),
                            grid: $("paper-grid") }, language);
  const strokesOf = (s) => program.strokes[s.solid - 1];
  const describe = (s) => paper.describe(s, program.solidPoints, strokesOf(s), solidNameOf(program, language, s), plain());
  const draw = (s) => paper.show(s, program.solidPoints, strokesOf(s));
  const follow = (s) => {
    paper.words();
    if (!holding()) describe(s);
  };
  $("paper").addEventListener("toggle", () => {
    paper.forget();
    const s = program.now();
    if (draw(s)) follow(s);
  });
  return { place: placePaper(host, life), draw, follow, describe, svg: paper.svg, keep: paper.keep };
}

// The worksheet's pages for the state now, on the reader's paper or the one asked.
function worksheetOf(program, language, size) {
  const s = program.now();
  const strokes = program.strokes[s.solid - 1];
  if (!strokes) return { pages: [], size };
  return { pages: worksheetPages(language, s, { points: program.solidPoints(), strokes, solidName: solidNameOf(program, language, s), size }),
           size };
}

// The page's own input beside the program's: the picture's arrow keys as
// one-pixel middle drags (right lowers the direction's x, down raises its
// y, as the drag does; as the pad's keys where a drag pulls the shadow),
// the camera's keys, and drags and held keys said once, when they end.
// holdEnded(): what follows a drag or a held key as it ends; dragEnded(): a drag's end, said.
function pageInput(canvas, life, program, controller, announcer, touch, { holdEnded, dragEnded }) {
  const ARROWS = { ArrowRight: [-1, 0], ArrowLeft: [1, 0], ArrowUp: [0, 1], ArrowDown: [0, -1] };
  const plainKey = (e) => !(e.ctrlKey || e.altKey || e.metaKey) && !["Shift", "Control", "Alt", "Meta", "Tab"].includes(e.key);
  holdWhileKeyDown(canvas, announcer, plainKey, holdEnded);
  canvas.addEventListener("keydown", (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    const step = ARROWS[e.key];
    if (step) {
      e.preventDefault();
      // Pulling the shadow, the arrows step as the pad's do: right raises x, up raises y.
      const pad = controller.pullsShadow(true) ? -1 : 1;
      program.directionStep(pad * step[0], pad * step[1]);
    }
    const camera = cameraRowOfKey(e.key);
    if (camera) {
      e.preventDefault();
      return controller.camera(camera.move, true);
    }
    controller.typed(e.key.length === 1 ? e.key.charCodeAt(0) : -1);
  });
  canvas.addEventListener("mousedown", () => announcer.hold());
  life.on(window, "mouseup", dragEnded, true);
  canvas.addEventListener("touchstart", (e) => { if (e.touches.length === 1 && touch.takes(e)) announcer.hold(); }, { passive: true });
  canvas.addEventListener("touchend", (e) => { if (!e.touches.length) dragEnded(); }, { passive: true });
}

// The shadow pulled by a drag (drag=shadow), on the picture and on the paper
// view; said once as it ends; the plane seen edge-on, said and shown once a drag.
function shadowDrag(host, canvas, { program, controller, announcer, touch, views, language, dragEnded }) {
  const hint = host.$("drag-hint");
  wireShadowDrag({ area: host.$("picture"), canvas, paper: views.paper.svg }, {
    program,
    active: () => controller.pullsShadow(),
    paperActive: () => controller.pullsShadow(true),
    touchChosen: touch.chosen,
    setDirection: (d) => controller.userDirection(d),
    began: () => announcer.hold(),
    ended: dragEnded,
    keepPaper: (on) => views.paper.keep(on),
    edgeOn(on) {
      if (on && hint.hidden) announcer.say(language.words("turnCamera"));
      hint.textContent = on ? language.words("turnCamera") : "";
      hint.hidden = !on;
    },
  });
}

// The direction pad: its steps the program's, its drags and held keys said once, as they end.
function padOf($, program, announcer, settled) {
  const pad = makePad($("pad"), $("pad-dot"), $("pad-note"), {
    direction: () => program.now().direction,
    step: (nx, ny) => program.directionSteps(nx, ny),
    began: () => announcer.hold(),
    ended: () => { announcer.after({ pad: true }); announcer.release(); settled(); },
    keyed: () => announcer.after({ pad: true }),
    holding: announcer.holding,
  });
  holdWhileKeyDown($("pad"), announcer, (e) => e.key.startsWith("Arrow"), settled);
  return pad;
}

// More contrast in the picture and the paper view: as contrast= asks, else
// as the reader's preference (prefers-contrast: more), followed as it changes.
function contrastOf(program, body, life) {
  const preferred = matchMedia("(prefers-contrast: more)");
  let asked = null;
  const apply = () => {
    const more = asked ? asked === "more" : preferred.matches;
    program.setContrast(more);
    body.classList.toggle("more-contrast", more);
  };
  life.on(preferred, "change", apply);
  return (option) => {
    asked = option;
    apply();
  };
}

// The keys the picture takes under the locks now: the rows' own and, with the direction free, the arrows.
function keyShortcuts(canvas, table, locked) {
  const rows = table.controls.filter((c) => c.keys && !(c.lock && locked(c.lock))).map((c) => c.label);
  const arrows = locked("direction") ? [] : ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"];
  const keys = [...rows, ...arrows].join(" ");
  if (keys) canvas.setAttribute("aria-keyshortcuts", keys);
  else canvas.removeAttribute("aria-keyshortcuts");
}

// The program runs: the panel and the rest made and wired; the options and
// the link taken and the picture shown in a task after (go()), so that
// neither task is long (the picture hidden, nothing takes input between).
function started(host, Module, ctx) {
  const { $ } = host;
  const { language, canvas, life, sizing, touch, failure, note, reportChange } = ctx;
  const program = programOf(Module);
  // The program's controls and the page's own camera moves, as one table for the panel, its list and the keys.
  const table = { groups: [...program.table.groups, ...CAMERA_GROUPS], controls: [...program.table.controls, ...CAMERA_ROWS] };
  const picture = holdPicture(ctx.pictureLife, canvas, Module);
  let follower = null;
  let views = null;
  // A drag or a held key ended: once the panel has caught up, the pad's value and the paper's words are written once.
  const holdEnded = () => follower.whenCaughtUp(() => { views.pad.settle(); views.paper.describe(program.now()); });
  const dragEnded = () => { announcer.release(); holdEnded(); };
  const announcer = makeAnnouncer($("announce"), () => program.now(),
                                  sentenceOf(language, program, () => controller.options().panel, () => views.feedback.active),
                                  (then) => follower !== null && follower.whenBehind(then));
  const controller = makeController({ program, language, announcer, sizing, canvas, isLost: () => failure.isLost() || picture.away(),
                                      options: firstOptions(host, program, language, note) });
  const options = controller.options();
  if (options.size) sizing.fix(...options.size);
  touch.set(window.top !== window, options.touch === "direct");
  const say = announcer.say;
  const address = makeAddress(program, language, note);
  views = {
    $,
    panel: makePanel(host, program, language, { userKey: controller.userKey, setDirection: controller.userDirection,
                                                now: () => program.now(), locked: controller.locked, say }, table),
    pad: padOf($, program, announcer, () => holdEnded()),
    feedback: makeFeedback({ box: $("feedback"), gauge: $("feedback-gauge"), meter: $("feedback-meter"), words: $("feedback-words"),
                             verdict: $("feedback-verdict") }, announcer),
    shortcuts: () => keyShortcuts(canvas, table, controller.locked),
    contrast: contrastOf(program, host.body, life),
    paper: paperViews(host, program, language, life, { plain: () => !controller.options().panel, holding: announcer.holding }),
    modes: makeModes($("modes"), (m) => controller.setDragMode(m), host.root),
    description: makeDescription({ description: $("description"), summary: $("picture-summary"), vertices: $("vertices"),
                                   about: $("about") }, language),
    redraw: () => follower.again(),
  };
  follower = makeFollower({ now: () => program.now(), moved: program.stateChanged, show: showState(views, program, language, controller.options),
                            changed: (s) => { if (host.standalone) address.keep(s); reportChange(s); },
                            drawn: () => program.pointsChanged() && views.paper.draw(program.now()),
                            dot: (s) => views.pad.dot(s.direction), behind: (on) => host.$("panel").toggleAttribute("data-behind", on) });
  pageInput(canvas, life, program, controller, announcer, touch, { holdEnded, dragEnded });
  shadowDrag(host, canvas, { program, controller, announcer, touch, views, language, dragEnded });
  wireSheets($("worksheet"), $("sheets"), host.body, language, () => worksheetOf(program, language, sheetOf(navigator.languages)), say);
  wireLesson($, canvas, language, { reset: controller.reset, picture: controller.picture, link: address.current, say, note });
  const go = () => {
    Module._veltranoStart();
    controller.started(program.now());
    controller.showIn(views);
    $("picture").classList.remove("starting");
    if (host.standalone) address.take();
    sizing.start(program);
    // The picture takes the keys at load, alone at the top, but never inside another page or its frame.
    if (host.standalone && window.top === window) canvas.focus({ preventScroll: true });
  };
  return { program, controller, follower, announcer, views, picture, go };
}

// The panel is built a frame after the first picture's, and shown a frame
// later still: the picture comes first, alone, and the panel's making and
// its first layout are tasks of their own.
function buildPanelAfterFirstFrame(host, run) {
  requestAnimationFrame(() => requestAnimationFrame(() => {
    run.views.panel.build();
    run.views.pad.mark(PRESETS);
    run.controller.showIn(run.views);
    run.built = true;
    run.follower.frameDrawn();
    run.announcer.start(run.follower.shown());
    requestAnimationFrame(() => { host.$("panel").hidden = false; });
  }));
}

export function startPage(host) {
  const language = languageOf(host);
  const canvas = host.$("canvas");
  const life = host.life || makeLife();
  const pictureLife = host.pictureLife || life;
  let run = null;  // the running program and what it shows, once it runs
  let resolveReady, rejectReady;
  const whenReady = new Promise((resolve, reject) => { resolveReady = resolve; rejectReady = reject; });
  whenReady.catch(() => {});  // a page that does not wait for it logs nothing
  const { api, listeners, reportChange } = makeApi({
    whenReady, running: () => run !== null, now: () => run.program.now(), controls: () => run.program.table.controls,
    setState: (p) => run.controller.setState(p), setOptions: (p) => run.controller.setOptions(p),
    key: (k) => run.controller.key(k), setDragMode: (m) => run.controller.setDragMode(m),
    reset: () => run.controller.reset(), picture: () => run.controller.picture(),
    worksheet: (size) => worksheetOf(run.program, language, size || sheetOf(navigator.languages)).pages,
    setFeedback: (f) => run.views.feedback.set(checkedFeedback(f, language)),
    view: (name) => run.controller.camera(name, false),
  }, language);
  const sizing = makeSizing(canvas, host.body, life);
  const touch = makeTouch(canvas, host.$("touch-hint"), language.words("touchHint"), host.body);
  const failure = makeFailure(host.$, canvas, language);
  const note = (text) => {
    const notes = host.$("notes");
    notes.textContent = (notes.textContent ? notes.textContent + " " : "") + text;
    notes.hidden = false;
  };
  // The focus ring for the keyboard only: Tab shows it, a pointer hides it.
  life.on(document, "keydown", (e) => { if (e.key === "Tab") host.body.classList.add("keyboard"); }, true);
  life.on(document, "pointerdown", () => host.body.classList.remove("keyboard"), true);
  // The program, started already by a page alone while its words loaded.
  (host.program || startProgram(canvas, host.begin)).listen(language, {
    failed: (text) => { failure.failed(text); rejectReady(new Error(text)); },
    started: (Module) => {
      const made = started(host, Module, { language, canvas, life, pictureLife, sizing, touch, failure, note, reportChange });
      afterThisTask(() => {
        made.go();
        run = made;
        resolveReady();
        buildPanelAfterFirstFrame(host, run);
      });
    },
    frame: () => { if (run && run.built) run.follower.frameDrawn(); },
    lost: (isLost) => { if (!(run && run.picture.away())) failure.lost(isLost); },
    touchTaken: (e) => touch.takes(e),
  });
  if (host.standalone) {
    window.veltrano = api;
    listenToParent(api, listeners, () => run && run.follower.shown(), host.root, language);
  }
  return api;
}
