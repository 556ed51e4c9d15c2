// The classical parallel projections, each by the direction (x, y, 2)
// that gives it; the page offers them by name and names the projection
// whenever the direction gives one of them, and the exercise sets them as
// goals. Their names and notes are words ("preset.<id>", "presetNote.<id>").
const PRESETS = [
  { id: "orthographic", direction: [0, 0, 2] },
  { id: "cavalier", direction: [Math.fround(Math.SQRT2), Math.fround(Math.SQRT2), 2] },
  { id: "cabinet", direction: [Math.fround(Math.SQRT1_2), Math.fround(Math.SQRT1_2), 2] },
];

// Entries (1, 3) and (2, 3) of the projection matrix for a direction:
// x / z and y / z, in float.
const projectionEntries = (d) => [Math.fround(d[0] / d[2]), Math.fround(d[1] / d[2])];

// The preset whose entries the direction gives exactly, or undefined.
function presetOf(direction) {
  const [a, b] = projectionEntries(direction);
  return PRESETS.find((p) => {
    const [pa, pb] = projectionEntries(p.direction);
    return a === pa && b === pb;
  });
}

// How near the classification comes to a textbook's ratio and still names it.
const RATIO_TOLERANCE = 0.01;

// What a projection is, as textbooks name parallel projections by the
// length their receding axis keeps: its image per unit of height (the
// entries (1, 3) and (2, 3)), their length as the ratio and their angle in
// degrees, and the preset whose ratio it is within the tolerance, at any
// angle (0: orthographic, 1: cavalier, 1/2: cabinet); id "general" for any other.
function classify(entries) {
  const [a, b] = entries;
  const ratio = Math.hypot(a, b);
  const angle = ratio === 0 ? 0 : (Math.atan2(b, a) * 180) / Math.PI;
  const match = PRESETS.find((p) => Math.abs(Math.hypot(...projectionEntries(p.direction)) - ratio) <= RATIO_TOLERANCE);
  return { id: match ? match.id : "general", ratio, angle, per: [a, b] };
}
