// The running program as the page uses it, through the functions it
// exports: its state, its controls and bounds, the values set after the
// page's checks, keys, drags and frames. The locks are the program's: it
// refuses the student's keys, drags and direction under them.
import { readLayout, stateOf } from "./state_layout.js";

// Calls with numbers and text in the program's memory: use(address) runs
// with bytes of its stack filled by fill(address).
function memoryOf(Module) {
  function withMemory(bytes, fill, use) {
    const at = Module.stackSave();
    const address = Module.stackAlloc(bytes);
    fill(address);
    try {
      return use(address);
    } finally {
      Module.stackRestore(at);
    }
  }
  return {
    withDoubles: (numbers, use) => withMemory(8 * numbers.length, (address) => Module.HEAPF64.set(numbers, address / 8), use),
    withString: (text, use) => withMemory(4 * text.length + 1, (address) => Module.stringToUTF8(text, address, 4 * text.length + 1), use),
  };
}

// The fields that checkState passed, each as the nearest float; one frame is asked for.
function applier(Module, memory, switches, now) {
  return (passed) => {
    if (passed.solid !== undefined) Module._veltranoSetSolid(passed.solid);
    if (passed.direction) Module._veltranoSetDirection(passed.direction[0], passed.direction[1], 0);
    if (passed.goal !== undefined) Module._veltranoSetGoal(passed.goal ? 1 : 0, passed.goal ? passed.goal[0] : 0, passed.goal ? passed.goal[1] : 0);
    for (const c of switches)
      if (passed[c.changes] !== undefined) memory.withString(c.changes, (name) => Module._veltranoSetSwitch(name, passed[c.changes]));
    const s = now();
    const yaw = passed.yaw !== undefined ? passed.yaw : s.yaw;
    const pitch = passed.pitch !== undefined ? passed.pitch : s.pitch;
    const center = passed.center || s.center;
    if (passed.eye) memory.withDoubles([...passed.eye, ...center], (at) => Module._veltranoSetCamera(at, yaw, pitch));
    else if (passed.center || passed.yaw !== undefined || passed.pitch !== undefined)
      memory.withDoubles(center, (at) => Module._veltranoSetOrbit(at, yaw, pitch));
  };
}

// The selected solid's vertices, their images under the projection, as the
// frame draws them, and under the goal's (null without a goal), as its
// outline is drawn.
function solidPointsOf(Module) {
  const at = Module._veltranoSolidPoints() / 8;
  const heap = Module.HEAPF64;
  const count = heap[at];
  const triples = (from) => [...Array(count).keys()].map((n) => [heap[from + 3 * n], heap[from + 3 * n + 1], heap[from + 3 * n + 2]]);
  const goalAt = at + 1 + 6 * count;
  return { count, vertices: triples(at + 1), images: triples(at + 1 + 3 * count),
           goal: heap[goalAt] === 1 ? triples(goalAt + 1) : null };
}

// Whether the numbers read() gives (a view of the program's memory) changed since the last call.
function changesOf(read) {
  let kept = new Float64Array(0);
  return () => {
    const raw = read();
    const n = raw.length;
    let same = kept.length === n;
    for (let k = 0; same && k < n; ++k) same = raw[k] === kept[k];
    if (!same) kept = raw.slice();
    return !same;
  };
}

export function programOf(Module) {
  const memory = memoryOf(Module);
  const layout = readLayout(Module.UTF8ToString(Module._veltranoStateLayout()));
  const table = JSON.parse(Module.UTF8ToString(Module._veltranoControls()));
  // Each solid's outline, by vertex numbers from 1, in the order of table.solids.
  const strokes = JSON.parse(Module.UTF8ToString(Module._veltranoStrokes()));
  const switches = table.controls.filter((c) => c.switch);
  const limits = { pitch: Module._veltranoPitchBound(), nearest: Module._veltranoMinDistance(),
                   farthest: Module._veltranoMaxDistance(), direction: Module._veltranoDirectionBound(),
                   center: Module._veltranoCenterBound() };
  const size = layout.reduce((n, f) => n + f.width, 0);
  // The state now, as plain numbers, one property per field.
  const now = () => {
    const at = Module._veltranoState() / 8;
    const s = stateOf(Module.HEAPF64.subarray(at, at + size), layout);
    if (s.goal && s.goal[2] === 0) s.goal = null;  // the program's z 0: no goal
    return s;
  };
  return {
    layout, table, strokes, switches, limits, now,
    solids: table.solids.length,
    switchFields: switches.map((c) => c.changes),
    distance: (eye, center) => memory.withDoubles([...eye, ...center], (at) => Module._veltranoCameraDistance(at)),
    eyeAngles: (eye, center) => memory.withDoubles([...eye, ...center, 0, 0], (at) => {
      Module._veltranoEyeAngles(at, at + 48);
      return [Module.HEAPF64[at / 8 + 6], Module.HEAPF64[at / 8 + 7]];
    }),
    apply: applier(Module, memory, switches, now),
    key: (byte) => Module._veltranoKey(byte),          // as the API sends it: no lock refuses it
    userKey: (byte) => Module._veltranoUserKey(byte),  // as the user presses it
    // The student's direction, checked: whether the direction's lock let it be taken.
    userDirection: (direction) => Module._veltranoSetDirection(direction[0], direction[1], 1) === 1,
    // The student's one-pixel middle drag (dx, dy positive left and up).
    directionStep: (dx, dy) => Module._veltranoDirectionStep(dx, dy),
    // The student's nx steps of 0.01 along x and ny along y, each a one-pixel middle drag.
    directionSteps(nx, ny) {
      for (let k = 0; k < Math.abs(nx); ++k) Module._veltranoDirectionStep(Math.sign(nx), 0);
      for (let k = 0; k < Math.abs(ny); ++k) Module._veltranoDirectionStep(0, -Math.sign(ny));
    },
    setLocks: (mask) => Module._veltranoSetLocks(mask),
    setPrimaryDrag: (button) => Module._veltranoSetPrimaryDrag(button),
    reset: () => Module._veltranoReset(),
    ...pictureOf(Module, size),
  };
}

// The picture and what the page reads of it: its buffer, the solid's
// points, its colours, where a point falls in it; and whether the state
// (size numbers) or the solid's points (turned by o and p too, which the
// state does not hold) changed since this was last asked, their raw
// numbers compared, no objects made (each of these has one asker).
function pictureOf(Module, size) {
  const heap = () => Module.HEAPF64;
  return {
    stateChanged: changesOf(() => {
      const at = Module._veltranoState() / 8;
      return heap().subarray(at, at + size);
    }),
    // The points are worked out once a call: count, vertices, images, the goal's flag and images.
    pointsChanged: changesOf(() => {
      const at = Module._veltranoSolidPoints() / 8;
      return heap().subarray(at, at + 2 + 9 * heap()[at]);
    }),
    // The picture's drawing buffer in device pixels, and device pixels to a picture pixel.
    sizePicture: (width, height, ratio) => Module._webSizePicture(width, height, ratio),
    solidPoints: () => solidPointsOf(Module),
    drawNow: () => Module._veltranoDrawNow(),
    setContrast: (more) => Module._veltranoSetContrast(more ? 1 : 0),
    // Where the world point falls in the picture as last drawn: [x, y] from
    // -1 to 1 across it (y up), and w, not positive behind the eye.
    pictureAt(x, y, z) {
      const at = Module._veltranoPictureClip(x, y, z) / 8;
      const [cx, cy, , w] = Module.HEAPF64.subarray(at, at + 4);
      return [cx / w, cy / w, w];
    },
  };
}
