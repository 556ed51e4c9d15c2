// The camera moved without a drag: a step of orbit or of zoom, or one of a
// few views, each a row as the program's controls are (its key, its
// button's caption, what it does, its group and the camera's lock), so
// that the panel's buttons, the list of all controls and the picture's
// keys take them as they take the program's. Its keys are among those the
// program's table leaves free. move(state, limits, start) gives the state
// a row moves to: {yaw, pitch}, {eye}, or the start's {eye, center}.

// One step of orbit, in radians (15 degrees), and of zoom, as a share of the distance.
export const ORBIT_STEP = Math.PI / 12;
export const ZOOM_STEP = 0.1;

// The eye at distance times factor from the centre, the same way.
const zoomed = (s, factor) => ({ eye: s.eye.map((e, k) => s.center[k] + (e - s.center[k]) * factor) });
const pitched = (s, limits, by) => ({ pitch: Math.max(-limits.pitch, Math.min(limits.pitch, s.pitch + by)) });

const move = (group, label, keys, name, does, to) => ({ group, label, keys, caption: name, does, lock: "camera", move: name, to });

// Its groups, in a box of their own (box: the element's id) that opens
// from a line listing their keys, so that the panel keeps its height.
export const CAMERA_GROUPS = Object.freeze([
  { name: "orbit", lock: "camera", box: "camera-buttons" }, { name: "zoom", lock: "camera", box: "camera-buttons" },
  { name: "views", lock: "camera", box: "camera-buttons" },
]);

// The eye turns about the centre: left and right about the vertical, up
// and down in elevation (a negative pitch puts the eye above the centre).
export const CAMERA_ROWS = Object.freeze([
  move("orbit", "h", "hH", "left", "turn the camera 15° to the left around the point it looks at", (s) => ({ yaw: s.yaw - ORBIT_STEP })),
  move("orbit", "l", "lL", "right", "turn the camera 15° to the right around the point it looks at", (s) => ({ yaw: s.yaw + ORBIT_STEP })),
  move("orbit", "k", "kK", "up", "turn the camera 15° up around the point it looks at", (s, limits) => pitched(s, limits, -ORBIT_STEP)),
  move("orbit", "j", "jJ", "down", "turn the camera 15° down around the point it looks at", (s, limits) => pitched(s, limits, ORBIT_STEP)),
  move("zoom", "+", "+=", "nearer", "bring the camera a tenth nearer", (s) => zoomed(s, 1 - ZOOM_STEP)),
  move("zoom", "-", "-_", "farther", "take the camera a tenth farther", (s) => zoomed(s, 1 / (1 - ZOOM_STEP))),
  // Front: the eye on the z side, the plane z = 0 face-on, x right and y up, as on paper.
  move("views", "f", "fF", "front", "look at the plane z = 0 face-on, x to the right and y up, as on paper", () => ({ yaw: -Math.PI / 2, pitch: 0 })),
  // Side: the eye on the x side, the plane z = 0 edge-on.
  move("views", "g", "gG", "side", "look along the x axis, the plane z = 0 seen edge-on", () => ({ yaw: 0, pitch: 0 })),
  move("views", "t", "tT", "top", "look down from above", (s, limits) => ({ yaw: -Math.PI / 2, pitch: -limits.pitch })),
  move("views", "r", "rR", "start", "the camera as at the start", (s, limits, start) => ({ eye: start.eye, center: start.center })),
]);

// The names view() takes, in the rows' order.
export const CAMERA_MOVES = Object.freeze(CAMERA_ROWS.map((r) => r.move));

// The row a key answers to, or undefined.
export const cameraRowOfKey = (key) => CAMERA_ROWS.find((r) => key.length === 1 && r.keys.includes(key));
