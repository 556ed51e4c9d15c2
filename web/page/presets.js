// The classical parallel projections, one row each: the direction (x, y, 2)
// that gives it, and the rule by which textbooks name a projection so: the
// length its receding axis keeps in the picture (the image of a unit
// segment along z, entries (1, 3) and (2, 3) of the matrix), and, where the
// name asks for one, the angle of that image. The page offers them by name
// and names the projection whenever the direction is exactly one of them;
// the description, the exercise's name kind (its answers and its tasks)
// and its goals read the same rows. Their words are "preset.<id>",
// "presetNote.<id>" and "describe.<id>"; a direction no row names is
// "general". A row's rule is tried in the list's order: a rule that asks
// for an angle stands before one that takes any.
export const PRESETS = Object.freeze([
  { id: "orthographic", direction: [0, 0, 2], ratio: 0 },
  { id: "cavalier", direction: [Math.fround(Math.SQRT2), Math.fround(Math.SQRT2), 2], ratio: 1 },
  { id: "cabinet", direction: [Math.fround(Math.SQRT1_2), Math.fround(Math.SQRT1_2), 2], ratio: 0.5 },
].map((row) => Object.freeze(row)));

// The id of a direction no row names.
export const GENERAL = "general";
// How near a ratio (or an angle, in degrees) comes to a row's and still has its name.
export const RATIO_TOLERANCE = 0.01;
const ANGLE_TOLERANCE = 0.5;

// Entries (1, 3) and (2, 3) of the projection matrix for a direction:
// x / z and y / z, in float.
export const projectionEntries = (d) => [Math.fround(d[0] / d[2]), Math.fround(d[1] / d[2])];

// The row whose direction gives exactly these entries of the direction's, or undefined.
export function presetOf(direction) {
  const [a, b] = projectionEntries(direction);
  return PRESETS.find((p) => {
    const [pa, pb] = projectionEntries(p.direction);
    return a === pa && b === pb;
  });
}

// The receding axis's image per unit of height, its length (the ratio) and
// its angle in degrees from the x axis, above -180 and up to 180.
function receding([a, b]) {
  const ratio = Math.hypot(a, b);
  const angle = ratio === 0 ? 0 : (Math.atan2(b, a) * 180) / Math.PI;
  return { ratio, angle, per: [a, b] };
}

// Whether a row's rule names a projection of this ratio and angle.
function ruleNames(row, { ratio, angle }) {
  if (Math.abs(ratio - row.ratio) > RATIO_TOLERANCE) return false;
  if (row.angle === undefined) return true;
  const off = (((angle - row.angle) % 360) + 360) % 360;
  return Math.min(off, 360 - off) <= ANGLE_TOLERANCE;
}

// What a projection is, by the entries (1, 3) and (2, 3): its ratio, angle
// and image per unit of height, and the row that names it (by its exact
// direction first, then by the first rule that names it), or "general".
export function classify(entries) {
  const r = receding(entries);
  const exact = PRESETS.find((p) => {
    const [pa, pb] = projectionEntries(p.direction);
    return entries[0] === pa && entries[1] === pb;
  });
  const row = exact || PRESETS.find((p) => ruleNames(p, r));
  return { id: row ? row.id : GENERAL, ...r };
}

// The names a projection can have, each once, in the rows' order, and "general" last.
export const ANSWERS = Object.freeze([...new Set(PRESETS.map((p) => p.id)), GENERAL]);
