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
