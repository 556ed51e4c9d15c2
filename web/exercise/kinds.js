// The exercise's kinds, one row each, and all that makes a kind: the
// page's options it wants, the task it makes from a source of chance, the
// way it is answered and how close a state comes, its words (the task, how
// to do it, what the picture shows, the verdicts), the answer as a course
// records it (in a machine form, the same in every language) and its
// solution. The exercise reads nothing else of a kind.
//
// match:   make your shadow cover the goal's shadow, drawn in amber;
// name:    a direction is set; say which projection it is;
// entries: reach stated entries (1, 3) and (2, 3) of the matrix, its numbers shown.
//
import { floatText } from "../words/number_text.js";
import { ANSWERS, GENERAL, PRESETS, classify, projectionEntries } from "../page/presets.js";
import { CHOOSING, DIRECTION_TOLERANCE, SETTLING } from "./controls.js";

export { DIRECTION_TOLERANCE };
// The entries are the direction's x and y over -2: half its tolerance.
export const ENTRY_TOLERANCE = DIRECTION_TOLERANCE / 2;

const step = (v) => Math.round(v * 100) / 100 || 0;  // a place a drag's steps reach (0, never -0)
const pick = (random, list) => list[Math.floor(random() * list.length)];
// Numbers as a course records them: the shortest decimal of each float, with commas between.
const plain = (numbers) => numbers.map(floatText).join(",");

// The angles, in degrees, at which the name kind draws a receding axis.
const ANGLES = [30, 45, 60, 120, 135, 150, 210, 225, 300, 315];
// Lengths of a receding axis that no textbook names.
const NO_NAME_RATIOS = [0.3, 0.75];

// Two numbers, each draw(random), drawn again until they lie at least `least` from (0, 0).
function pairAway(random, draw, least) {
  for (;;) {
    const pair = [draw(random), draw(random)];
    if (Math.hypot(...pair) >= least) return pair;
  }
}

// Whether v is n finite numbers, each within ±bound.
const numbers = (v, n, bound = 1e6) => Array.isArray(v) && v.length === n && v.every((x) => typeof x === "number" && Math.abs(x) <= bound);
// Whether v is a direction (x, y, 2).
const direction = (v) => numbers(v, 3) && v[2] === 2;

// A direction whose receding axis keeps this ratio at this angle (degrees).
const directionAt = (ratio, degrees) =>
  [Math.fround(2 * ratio * Math.cos((degrees * Math.PI) / 180)), Math.fround(2 * ratio * Math.sin((degrees * Math.PI) / 180)), 2];

export const KINDS = Object.freeze({
  match: {
    options: { panel: 0, paper: 1, feedback: 1, drag: "shadow", fields: "direction", lock: ["solid", "aids", "turn", "camera"], mode: "direction" },
    words: { kind: "kind.match", task: "taskMatch", how: "howDrag", solved: "solvedMatch", shown: "shownMatch" },
    control: SETTLING,
    interactionType: "other",
    scormType: "performance",
    // A goal away from the start, within the pad's reach.
    make(random) {
      const [x, y] = pairAway(random, (r) => step(r() * 3 - 1.5), 0.6);
      return { goal: [x, y, 2], start: [0, 0, 2] };
    },
    // A task as a set left halfway kept it, or null.
    restore: (t) => (direction(t.goal) && direction(t.start) ? { goal: t.goal, start: t.start } : null),
    // How far the pad's dot must go, per axis in tolerances, right and up positive.
    offsets: (s, task) => [(task.goal[0] - s.direction[0]) / DIRECTION_TOLERANCE, (task.goal[1] - s.direction[1]) / DIRECTION_TOLERANCE],
    taskValues: () => ({}),
    verdictValues: (task, state, language) => ({ direction: language.vector(state.direction), goal: language.vector(task.goal) }),
    response: (task, state) => plain(state.direction),
    solution: (task) => task.goal,
  },
  name: {
    options: { panel: 0, paper: 1, feedback: 0, drag: "direction", fields: "direction", lock: ["solid", "aids", "turn", "direction"], mode: "orbit" },
    // Judged by seeing: the plane face-on, x right and y up, as on the paper beside it.
    camera: { yaw: Math.fround(-Math.PI / 2), pitch: 0 },
    words: { kind: "kind.name", task: "taskName", how: "howName", seen: "seenName", solved: "solvedName", shown: "shownName",
             wrong: "notThatOne", wrongEnded: "notThatOneEnded" },
    control: CHOOSING,
    interactionType: "choice",
    scormType: "fill-in",
    // A direction whose receding axis keeps a preset's length (at its
    // angle, where its rule asks for one) or none of them, at an angle of
    // chance; the answer is the name its classification gives.
    make(random) {
      for (;;) {
        const answer = pick(random, ANSWERS);
        const row = PRESETS.find((p) => p.id === answer);
        const ratio = row ? row.ratio : pick(random, NO_NAME_RATIOS);
        const start = directionAt(ratio, row && row.angle !== undefined ? row.angle : pick(random, ANGLES));
        if (classify(projectionEntries(start)).id === answer) return { start, answer };
      }
    },
    restore: (t) => (direction(t.start) && ANSWERS.includes(t.answer) && classify(projectionEntries(t.start)).id === t.answer
      ? { start: t.start, answer: t.answer } : null),
    choices: () => ANSWERS,
    choiceWords: (id) => (id === GENERAL ? "noneOfThese" : "preset." + id),
    // An answer as the verdicts name it: its own phrase, never its button's label.
    answerWords: (id) => "answer." + id,
    right: (task, id) => id === task.answer,
    taskValues: () => ({}),
    seenValues: (task, language) => ({ length: language.number(classify(projectionEntries(task.start)).ratio) }),
    verdictValues: (task, id, language) => ({ name: language.words(KINDS.name.answerWords(id)),
                                              answer: language.words(KINDS.name.answerWords(task.answer)) }),
    response: (task, id) => id,
    solution: (task) => task.answer,
  },
  entries: {
    options: { panel: 1, paper: 0, feedback: 1, drag: "shadow", fields: "entries", lock: ["solid", "aids", "turn", "camera"], mode: "direction" },
    words: { kind: "kind.entries", task: "taskEntries", how: "howEntries", solved: "solvedEntries", shown: "shownEntries", now: "entriesNow" },
    control: SETTLING,
    interactionType: "other",
    scormType: "performance",
    make(random) {
      return { entries: pairAway(random, (r) => Math.round((r() * 1.4 - 0.7) * 20) / 20 || 0, 0.3), start: [0, 0, 2] };
    },
    restore: (t) => (numbers(t.entries, 2, 10) && direction(t.start) ? { entries: t.entries, start: t.start } : null),
    // The dot right raises a13 (= x / 2), up raises a23 (= y / 2).
    offsets: (s, task) => [(task.entries[0] - s.matrix[0][2]) / ENTRY_TOLERANCE, (task.entries[1] - s.matrix[1][2]) / ENTRY_TOLERANCE],
    taskValues: (task, language) => ({ a: language.number(task.entries[0]), b: language.number(task.entries[1]) }),
    verdictValues: (task, state, language) => ({ a: language.number(state.matrix[0][2]), b: language.number(state.matrix[1][2]) }),
    response: (task, state) => plain([state.matrix[0][2], state.matrix[1][2]]),
    solution: (task) => [2 * task.entries[0], 2 * task.entries[1], 2],
  },
});

// The kinds' names, in the rows' order.
export const KIND_NAMES = Object.freeze(Object.keys(KINDS));
