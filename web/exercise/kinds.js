// The exercise's kinds, each a task made from a source of chance, the
// page's options it wants, how close a state comes to it and what solves it.
//
// match:   make your shadow cover the goal's shadow, drawn in amber;
// name:    a direction is set; say which projection it is;
// entries: reach stated entries (1, 3) and (2, 3) of the matrix, its numbers shown.
//
// The tolerance a finger can hit: the direction within 0.1 of the goal's in
// x and y, ten one-pixel steps of a drag, so the entries within 0.05. On a
// phone 390 px wide the picture is 340 CSS px across its 800 picture
// pixels: 4.25 CSS px of finger travel either way, 4 on the 160 px pad.
const DIRECTION_TOLERANCE = 0.1;
const ENTRY_TOLERANCE = DIRECTION_TOLERANCE / 2;
// A change that stays within the tolerance this long answers: the hand has let go.
const SETTLE_MS = 500;

const step = (v) => Math.round(v * 100) / 100;  // a place a drag's steps reach

const KINDS = {
  match: {
    options: { panel: 0, lock: ["solid", "aids", "turn", "camera"], mode: "direction" },
    // A goal away from the start, within the pad's reach.
    make(random) {
      let x, y;
      do {
        x = step(random() * 3 - 1.5);
        y = step(random() * 3 - 1.5);
      } while (Math.hypot(x, y) < 0.6);
      return { goal: [x, y, 2], start: [0, 0, 2] };
    },
    // How far, in tolerances: 1 or less is there.
    closeness: (s, task) => Math.max(Math.abs(s.direction[0] - task.goal[0]), Math.abs(s.direction[1] - task.goal[1])) / DIRECTION_TOLERANCE,
    solution: (task) => task.goal,
  },
  name: {
    options: { panel: 0, lock: ["solid", "aids", "turn", "direction"], mode: "orbit" },
    // A direction whose receding axis keeps a textbook's length (or none of
    // them) at an angle of chance; the answer is its preset, or "general".
    make(random) {
      const answers = ["orthographic", "cavalier", "cabinet", "general"];
      const answer = answers[Math.floor(random() * answers.length)];
      const angles = [30, 45, 60, 120, 135, 150, 210, 225, 300, 315];
      const angle = angles[Math.floor(random() * angles.length)] * Math.PI / 180;
      const ratio = answer === "general" ? [0.3, 0.75][Math.floor(random() * 2)]
        : Math.hypot(...projectionEntries(PRESETS.find((p) => p.id === answer).direction));
      const start = [Math.fround(2 * ratio * Math.cos(angle)), Math.fround(2 * ratio * Math.sin(angle)), 2];
      return { start, answer: classify(projectionEntries(start)).id };
    },
    closeness: null,
    solution: (task) => task.start,
  },
  entries: {
    options: { panel: 1, lock: ["solid", "aids", "turn", "camera"], mode: "direction" },
    make(random) {
      let a, b;
      do {
        a = Math.round((random() * 1.4 - 0.7) * 20) / 20;
        b = Math.round((random() * 1.4 - 0.7) * 20) / 20;
      } while (Math.hypot(a, b) < 0.3);
      return { entries: [a, b], start: [0, 0, 2] };
    },
    closeness: (s, task) => Math.max(Math.abs(s.matrix[0][2] - task.entries[0]), Math.abs(s.matrix[1][2] - task.entries[1])) / ENTRY_TOLERANCE,
    solution: (task) => [2 * task.entries[0], 2 * task.entries[1], 2],
  },
};

// How a closeness reads, in bands: the words change only between them.
function band(closeness) {
  return closeness <= 1 ? "there" : closeness <= 3 ? "close" : closeness <= 8 ? "nearer" : "far";
}

// A state as Veltrano's page sends it: its matrix four rows of four numbers, its direction three.
const isState = (s) => !!s && typeof s === "object" && Array.isArray(s.direction) && s.direction.length === 3 &&
  Array.isArray(s.matrix) && s.matrix.length === 4 &&
  s.matrix.every((row) => Array.isArray(row) && row.length === 4 && row.every((e) => typeof e === "number" && Number.isFinite(e)));
// The page's solids' names, from its controls, or null when the answer is not such a list.
const solidNames = (rows) => Array.isArray(rows) && rows.every((c) => !!c && typeof c === "object" && typeof c.group === "string") ?
  rows.filter((c) => c.group === "solid" && typeof c.caption === "string").map((c) => c.caption) : null;
