// The drawing on paper: the plane z = 0 seen straight on from +z, x to the
// right and y up, as the program's floats give it. The screen's paper view
// and the printed worksheet both draw what this works out, so that the two
// look alike; neither rounds a point, each only scales it.
import { classify } from "./presets.js";

// Grid squares across the drawing; the scale is the smallest of the 1, 2, 5
// series (1, 2, 5, 10, 20 ...) whose squares hold the whole drawing.
export const PAPER_SQUARES = 10;
const SERIES = [1, 2, 5];

// The smallest 1-2-5 step at least `need` (need > 0).
export function stepOf(need) {
  for (let decade = 1; ; decade *= 10)
    for (const s of SERIES) if (s * decade >= need) return s * decade;
}

// A stroke's segments from points (vertex n at points[n - 1]): a face as
// its closed loop, an edge as its one segment. Each segment is [x0, y0, x1, y1].
function segmentsOf(strokes, points) {
  const out = [];
  for (const stroke of strokes) {
    const loop = stroke.length === 4 ? [...stroke, stroke[0]] : stroke;
    for (let k = 1; k < loop.length; ++k) {
      const a = points[loop[k - 1] - 1], b = points[loop[k] - 1];
      out.push([a[0], a[1], b[0], b[1]]);
    }
  }
  return out;
}

// The receding axis on paper: the shadow of the unit segment from the
// origin up z, (m13, m23), with its ratio and angle as the description names them.
export function recedingOf(matrix) {
  return classify([matrix[0][2], matrix[1][2]]);
}

// The view of the drawing before, if its squares are unit and it holds
// the bounds [left, right, low, high] half a square in from its edges; else null.
function heldView(before, unit, [left, right, low, high]) {
  if (!before || before.unit !== unit) return null;
  const [x0, y0, size] = before.view;
  const margin = unit / 2;
  const holds = left >= x0 + margin && right <= x0 + size - margin && low >= y0 + margin && high <= y0 + size - margin;
  return holds ? before.view : null;
}

// What the paper shows: {shadow, goal (segments, or null), recede (its
// tip, ratio, angle, id), bounds [left, right, low, high] (of the shadow,
// the goal's, the origin and the tip), unit (units per grid square), view [x0, y0, size]
// (the square of the plane shown, its lower left corner and its side, in
// units, on the grid's lines), grid (the lines' positions, in units, along
// x and along y)}. points: the program's solid points; strokes: the
// solid's outline; kept: an earlier drawing's {unit, view}, kept as it was
// (while a finger drags on it), or null; before: the drawing shown before
// this one, whose view stays while its squares are this one's and it holds
// this one half a square in from its edges, so that small steps back and
// forth do not move the grid (or null: the view fits this drawing alone).
export function paperDrawing(points, strokes, matrix, kept = null, before = null) {
  const recede = recedingOf(matrix);
  const shadow = segmentsOf(strokes, points.images);
  const goal = points.goal ? segmentsOf(strokes, points.goal) : null;
  const xs = [0, recede.per[0]], ys = [0, recede.per[1]];
  for (const p of points.images.concat(points.goal || [])) {
    xs.push(p[0]);
    ys.push(p[1]);
  }
  const [left, right, low, high] = [Math.min(...xs), Math.max(...xs), Math.min(...ys), Math.max(...ys)];
  // A square's margin on every side.
  const unit = kept ? kept.unit : stepOf(Math.max(right - left, high - low, 1e-9) / (PAPER_SQUARES - 2));
  const size = PAPER_SQUARES * unit;
  const corner = (lo, hi) => Math.floor(((lo + hi) / 2 - size / 2) / unit + 0.5) * unit;
  const view = kept ? kept.view : heldView(before, unit, [left, right, low, high]) || [corner(left, right), corner(low, high), size];
  const lines = (from) => [...Array(PAPER_SQUARES + 1).keys()].map((k) => from + k * unit);
  return { shadow, goal, recede: { tip: recede.per, ratio: recede.ratio, angle: recede.angle, id: recede.id },
           bounds: [left, right, low, high], unit, view, grid: { x: lines(view[0]), y: lines(view[1]) } };
}

// A path's data for segments, each point mapped by at(x, y) to [X, Y].
export function pathData(segments, at) {
  return segments.map(([x0, y0, x1, y1]) => {
    const [a, b] = at(x0, y0), [c, d] = at(x1, y1);
    return `M${a} ${b}L${c} ${d}`;
  }).join("");
}
