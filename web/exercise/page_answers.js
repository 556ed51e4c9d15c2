// What Veltrano's page answers, as the exercise checks it: a page in its
// frame that answers otherwise is not taken for Veltrano's.

// A state as Veltrano's page sends it: its matrix four rows of four numbers, its direction three.
export const isState = (s) => !!s && typeof s === "object" && Array.isArray(s.direction) && s.direction.length === 3 &&
  Array.isArray(s.matrix) && s.matrix.length === 4 &&
  s.matrix.every((row) => Array.isArray(row) && row.length === 4 && row.every((e) => typeof e === "number" && Number.isFinite(e)));

// The page's solids' names, from its controls, or null when the answer is not such a list.
export const solidNames = (rows) => Array.isArray(rows) && rows.every((c) => !!c && typeof c === "object" && typeof c.group === "string") ?
  rows.filter((c) => typeof c.solid === "number" && c.solid > 0 && typeof c.caption === "string").map((c) => c.caption) : null;
