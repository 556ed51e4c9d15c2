// The ways a task is answered, each the same few calls: by the state the
// student brings the picture to (taken once it has stayed within the
// tolerance for a while: the hand has let go), with a meter and the way to
// go beside the pad; or by a choice among buttons. A kind's row names its way.
//
// start(ui, ctx) begins a task: ui {$, say(text)}; ctx {row, task,
// language, page (the picture's API: its calls by promise or at once),
// answer(value) (an answer came: a state, or a choice's id)}. It returns
// {follow(state) (each change of the picture), right(value), solution()
// (a promise of the answer that is right, shown in the picture), again()
// (the solution shown again, after the task), ended(verdict, solved) (the
// verdict, shown where the feedback is), stop()}.

import { isState } from "./page_answers.js";
import { PAD_RANGE } from "../page/pad.js";

// A change that stays within the tolerance this long answers.
export const SETTLE_MS = 500;

// The tolerance a finger can hit: the direction within 0.1 of the goal's in
// x and y, ten one-pixel steps of a drag, so the entries within 0.05. On a
// phone 390 px wide the picture is 340 CSS px across its 800 picture
// pixels: 4.25 CSS px of finger travel either way, 4 on the 160 px pad.
// The picture alone cannot show so small a gap; the feedback beside the
// pad (a meter over the pad's whole range, the way to go per axis) does.
export const DIRECTION_TOLERANCE = 0.1;

// How far off, in tolerances, from the offsets per axis: 1 or less is there.
export const closeness = ([ox, oy]) => Math.max(Math.abs(ox), Math.abs(oy));

// Corner to corner of the pad, in tolerances along x and y: the farthest a goal can be within its reach.
const REACH = (2 * 2 * PAD_RANGE) / DIRECTION_TOLERANCE;

// The meter, 1 there and 0 from corner to corner of the pad, on a
// logarithmic scale of the steps still to go beyond the tolerance, along
// x and along y: every step toward the goal raises it, most near the
// goal, where steps matter.
export function level(offsets) {
  const beyond = offsets.reduce((sum, o) => sum + Math.max(0, Math.abs(o) - 1), 0);
  return Math.max(0, 1 - Math.log1p(beyond) / Math.log(REACH));
}

// The pad's axes, each its way up and down, and how far a way goes.
const AXES = [["right", "left"], ["up", "down"]];
const SIZES = ["near", "far"];
// The words of every way, by key.
export const WAYS = Object.freeze(AXES.flat().flatMap((w) => SIZES.map((size) => `way.${w}.${size}`)));

// The way along an axis, for its offset in tolerances: nothing within it,
// "a little" (near) within three, "further" (far) beyond.
function way(offset, [plus, minus]) {
  const size = Math.abs(offset);
  if (size <= 1) return null;
  return `way.${offset > 0 ? plus : minus}.${SIZES[size <= 3 ? 0 : 1]}`;
}

// The words beside the pad: which way to move its dot, per axis, or that
// it is there; for a kind whose words say where it is (now, with its
// verdict's values), that too.
export function guidance(offsets, row, task, state, language) {
  const ways = offsets.map((o, k) => way(o, AXES[k])).filter((w) => w);
  const guide = !ways.length ? language.words("guideThere")
    : ways.length === 1 ? language.words("guideOne", { way: language.words(ways[0]) })
      : language.words("guideTwo", { x: language.words(ways[0]), y: language.words(ways[1]) });
  return row.words.now ? language.words(row.words.now, { ...row.verdictValues(task, state, language), guide }) : guide;
}

// The state settles within the tolerance: row.offsets(state, task), per
// axis, say how far; the state at the check answers. The feedback stands
// beside the page's pad (setFeedback), or, where the page cannot show it,
// in the exercise's own meter. It needs the direction free: a lock on it
// leaves nothing to answer with.
export const SETTLING = Object.freeze({
  needs: "direction",
  start(ui, { row, task, language, page, answer }) {
    const { $ } = ui;
    $("answers").hidden = true;
    const settled = (state) => closeness(row.offsets(state, task)) <= 1;
    // The state as it is at the check: the values the verdict reports.
    let stopped = false;  // a check on its way when the task stops answers nothing
    const check = () => Promise.resolve(page.getState()).then((state) => { if (!stopped && isState(state) && settled(state)) answer(state); });
    const shown = () => Promise.resolve(page.setState({ direction: row.solution(task) })).then(() => page.getState());
    const feedback = besidePad(ui, page);
    let timer = null;  // the check once a good state stays
    return {
      follow(state) {
        const offsets = row.offsets(state, task);
        feedback.show({ level: level(offsets), words: guidance(offsets, row, task, state, language) });
        clearTimeout(timer);
        if (closeness(offsets) <= 1) timer = setTimeout(check, SETTLE_MS);
      },
      right: settled,
      solution: shown,
      again: shown,
      ended: (verdict, solved) => feedback.show({ level: solved ? 1 : null, words: "", verdict, solved }),
      stop: () => { stopped = true; clearTimeout(timer); },
    };
  },
});

// The feedback shown beside the page's pad; where the page refuses it (a
// page from before it could), in the exercise's own meter under the frame.
function besidePad(ui, page) {
  const { $ } = ui;
  let own = false;
  $("closeness").hidden = true;
  const showOwn = (f) => {
    $("closeness").hidden = f.level === null;
    if (f.level !== null) $("meter").value = f.level;
    $("closeness-words").textContent = f.words;
  };
  return {
    show(f) {
      if (own) return showOwn(f);
      Promise.resolve().then(() => page.setFeedback(f)).catch(() => { own = true; showOwn(f); });
    },
  };
}

// A choice among the row's answers, a button each (in the order
// row.choices gives them, its words by row.choiceWords); the id pressed answers.
export const CHOOSING = Object.freeze({
  needs: null,
  start(ui, { row, task, language, page, answer }) {
    const { $ } = ui;
    $("closeness").hidden = true;
    Promise.resolve().then(() => page.setFeedback(null)).catch(() => {});  // a page without feedback has none to clear
    const box = $("answers");
    box.replaceChildren(...row.choices(task).map((id) => {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = language.words(row.choiceWords(id));
      button.dataset.answer = id;
      button.addEventListener("click", () => answer(id));
      return button;
    }));
    box.hidden = false;
    return {
      follow() {},
      right: (id) => row.right(task, id),
      solution: () => Promise.resolve(row.solution(task)),
      again: () => Promise.resolve(),
      ended() {},
      stop() {},
    };
  },
});
