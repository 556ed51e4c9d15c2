// With drag=shadow, a drag in the direction's mode pulls the shadow: the
// shadow of the solid's highest vertex follows the finger, one CSS pixel
// for one, however the camera is turned. The finger's move is mapped
// through the camera onto the plane z = 0 (the plane's x and y as the last
// frame showed them at that shadow), and the direction moves by twice that
// over the vertex's height h (the shadow of a point at height h lies h / 2
// of the direction from the point below it). Where the plane is seen nearly
// edge-on that map runs away, and the drag moves the direction as the pad
// does instead, the page saying to turn the camera. On the paper view, the
// receding arrow's tip (the shadow of the unit segment along z, half the
// direction) follows the finger exactly.
import { PAD_STEP } from "./pad.js";
import { dragOn } from "./pointer_drag.js";

// Below this sine of the angle between the plane's x and y on screen, the plane counts as seen edge-on.
export const EDGE_ON = 0.25;
// The step, in plane units, over which the camera's map is measured, and
// how many times it is measured again on the way to the finger's point.
const PROBE = 0.01;
const NEWTON_STEPS = 3;

// The plane's x and y on screen at the plane's point (px, py), in CSS px
// per unit, through at(x, y, z) (CSS px, or null behind the eye): {o,
// inverse(dx, dy)}, or null where the plane is seen edge-on there.
export function planeAt(at, [px, py]) {
  const o = at(px, py, 0), ex = at(px + PROBE, py, 0), ey = at(px, py + PROBE, 0);
  if (!o || !ex || !ey) return null;
  const cx = [(ex[0] - o[0]) / PROBE, (ex[1] - o[1]) / PROBE], cy = [(ey[0] - o[0]) / PROBE, (ey[1] - o[1]) / PROBE];
  const det = cx[0] * cy[1] - cx[1] * cy[0];
  if (!(Math.abs(det) >= EDGE_ON * Math.hypot(...cx) * Math.hypot(...cy))) return null;
  return { o, inverse: (dx, dy) => [(cy[1] * dx - cy[0] * dy) / det, (cx[0] * dy - cx[1] * dx) / det] };
}

// The plane's point that the picture shows at screen point target, found
// from the point p near it by a few of Newton's steps (the camera's
// perspective bends the map, so one linear step would drift); null where
// the plane turns edge-on on the way.
export function planePointAt(at, p, target) {
  let point = p;
  for (let n = 0; n < NEWTON_STEPS; ++n) {
    const here = planeAt(at, point);
    if (!here) return null;
    const [dx, dy] = here.inverse(target[0] - here.o[0], target[1] - here.o[1]);
    point = [point[0] + dx, point[1] + dy];
  }
  return point;
}

// The solid's highest vertex and its shadow now: {height, shadow: [x, y]}, from solidPoints().
function topOf({ count, vertices, images }) {
  let k = 0;
  for (let n = 1; n < count; ++n) if (vertices[n][2] > vertices[k][2]) k = n;
  return { height: vertices[k][2], shadow: [images[k][0], images[k][1]] };
}

// How a drag that starts now moves the direction: (dx, dy) CSS px of the
// finger to the change of the direction's x and y, and whether it goes
// through the camera (else the pad's way).
function dragMap(program, canvas) {
  const box = canvas.getBoundingClientRect();
  const at = (x, y, z) => {
    const [nx, ny, w] = program.pictureAt(x, y, z);
    return w > 0 ? [box.left + ((nx + 1) / 2) * box.width, box.top + ((1 - ny) / 2) * box.height] : null;
  };
  const top = topOf(program.solidPoints());
  const start = top.height > 1e-6 ? planeAt(at, top.shadow) : null;
  const pad = (dx, dy) => [dx * PAD_STEP, -dy * PAD_STEP];
  if (!start) return { camera: false, change: pad };
  let last = top.shadow;  // where the shadow was put last, to start the next search from
  return {
    camera: true,
    change(dx, dy) {
      const point = planePointAt(at, last, [start.o[0] + dx, start.o[1] + dy]);
      if (!point) return null;  // beyond where the plane can be seen: the shadow stays
      last = point;
      return [(2 * (point[0] - top.shadow[0])) / top.height, (2 * (point[1] - top.shadow[1])) / top.height];
    },
  };
}

// The point under the finger on the paper view's drawing, in plane units.
function paperPoint(svg, e) {
  const m = svg.getScreenCTM().inverse();
  return [m.a * e.clientX + m.c * e.clientY + m.e, -(m.b * e.clientX + m.d * e.clientY + m.f)];
}

// ctx: {program, active() (drag=shadow, the direction's mode, the direction
// free), paperActive() (drag=shadow, the direction free), touchChosen() (a
// finger may work the picture), setDirection(d),
// began(), ended(), edgeOn(on) (the plane seen edge-on: say so), keepPaper(on)
// (the paper view's squares kept while a finger drags on it)}.
// els: {area (what holds the picture), canvas, paper (the paper view's svg)}.
export function wireShadowDrag(els, ctx) {
  const { program } = ctx;
  let from = null;  // the drag's start: {x, y, direction, map}
  const set = (dx, dy) => ctx.setDirection([Math.fround(from.direction[0] + dx), Math.fround(from.direction[1] + dy), 2]);
  const taking = dragOn(els.canvas, {
    start(e) {
      if (!ctx.active() || (e.pointerType === "touch" && !ctx.touchChosen())) return false;
      from = { x: e.clientX, y: e.clientY, direction: program.now().direction, map: dragMap(program, els.canvas) };
      ctx.began();
      ctx.edgeOn(!from.map.camera);
      return true;
    },
    move(e) {
      const change = from.map.change(e.clientX - from.x, e.clientY - from.y);
      if (change) set(...change);
    },
    end: () => ctx.ended(),
  });
  // The program hears nothing of a drag the page takes.
  for (const type of ["mousedown", "touchstart", "touchmove", "touchend"])
    els.area.addEventListener(type, (e) => { if (taking() && e.target === els.canvas) e.stopPropagation(); }, true);
  const tipAt = (e) => {
    const [x, y] = paperPoint(els.paper, e);
    ctx.setDirection([Math.fround(2 * x), Math.fround(2 * y), 2]);
  };
  dragOn(els.paper, {
    start(e) {
      if (!ctx.paperActive()) return false;
      ctx.began();
      ctx.keepPaper(true);
      tipAt(e);
      return true;
    },
    move: tipAt,
    end: () => {
      ctx.keepPaper(false);
      ctx.ended();
    },
  });
}
