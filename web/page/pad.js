// The direction in the hand: a square whose dot is the direction's x and
// y over -PAD_RANGE .. PAD_RANGE. Dragged by mouse, pen or one finger, or
// moved by the arrow keys (one press one step of 0.01, with Shift ten in
// turn), it moves the direction in steps, each exactly a one-pixel middle
// drag of the picture. Beyond its range the dot stays at the edge and says
// so, while the direction keeps its value. Its value, as a screen reader
// hears it, is written once a drag or a held key ends: one announcement.
import { setAttribute, setText } from "./element.js";
import { dragOn } from "./pointer_drag.js";

export const PAD_RANGE = 2;
export const PAD_STEP = 0.01;

const clamp = (v) => Math.max(-PAD_RANGE, Math.min(PAD_RANGE, v));
// Where (x, y) lies on the pad, as fractions of its width and height from its top left, and in percent.
const fractions = (x, y) => [(clamp(x) / PAD_RANGE + 1) / 2, (1 - clamp(y) / PAD_RANGE) / 2];
const place = (x, y) => fractions(x, y).map((f) => f * 100 + "%");

// The dot dragged by one pointer at a time, towards where it points.
// actions: {direction() ([x, y, z] now), step(nx, ny), began(), ended()
// (a drag), keyed() (a key's steps), holding() (whether a drag or a held key goes on)}.
function followPointer(pad, actions) {
  function pointed(e) {
    const r = pad.getBoundingClientRect();
    const [dx, dy] = actions.direction();
    const x = clamp(((e.clientX - r.left) / r.width * 2 - 1) * PAD_RANGE);
    const y = clamp((1 - (e.clientY - r.top) / r.height * 2) * PAD_RANGE);
    actions.step(Math.round((x - dx) / PAD_STEP), Math.round((y - dy) / PAD_STEP));
  }
  dragOn(pad, {
    start(e) {
      pad.focus({ preventScroll: true });
      actions.began();
      pointed(e);
      return true;
    },
    move: pointed,
    end: () => actions.ended(),
  });
}

// The arrow keys: a step a press, ten with Shift.
function followKeys(pad, actions) {
  const KEYS = { ArrowRight: [1, 0], ArrowLeft: [-1, 0], ArrowUp: [0, 1], ArrowDown: [0, -1] };
  pad.addEventListener("keydown", (e) => {
    const k = KEYS[e.key];
    if (!k || e.ctrlKey || e.altKey || e.metaKey) return;
    e.preventDefault();
    const times = e.shiftKey ? 10 : 1;
    for (let n = 0; n < times; ++n) actions.step(k[0], k[1]);
    actions.keyed();
  });
}

export function makePad(pad, dot, note, actions) {
  followPointer(pad, actions);
  followKeys(pad, actions);
  pad.setAttribute("aria-valuemin", String(-PAD_RANGE));
  pad.setAttribute("aria-valuemax", String(PAD_RANGE));
  let value = null;  // the value to be heard: [x, text]
  // The dot where the direction is, or pinned at the edge beyond the range; whether beyond. It is
  // moved by its transform, in pixels of the pad's inside as last measured, so that a frame lays nothing out.
  let inside = [0, 0];
  let at = [0.5, 0.5];  // where the dot is, as fractions
  let placed = "";  // the transform written last (reading the style's back costs more than writing it)
  const placeDot = () => {
    const transform = `translate(${at[0] * inside[0]}px, ${at[1] * inside[1]}px)`;
    if (transform !== placed) dot.style.transform = placed = transform;
  };
  new ResizeObserver(() => {
    inside = [pad.clientWidth, pad.clientHeight];
    placeDot();
  }).observe(pad);
  const moveDot = ([x, y]) => {
    const beyond = Math.abs(x) > PAD_RANGE || Math.abs(y) > PAD_RANGE;
    at = fractions(x, y);
    placeDot();
    dot.classList.toggle("pinned", beyond);
    return beyond;
  };
  const writeValue = () => {
    if (!value) return;
    setAttribute(pad, "aria-valuenow", String(Number(clamp(value[0]).toPrecision(4))));  // as its text rounds it
    setAttribute(pad, "aria-valuetext", value[1]);
    value = null;
  };
  return {
    // The dot where the direction is, or pinned at the edge beyond the range.
    show(direction, words) {
      const [x, y] = direction;
      const beyond = moveDot(direction);
      value = [x, words.text + (beyond ? " " + words.beyond : "")];
      if (!actions.holding()) writeValue();
      setText(note, beyond ? words.beyond : "");
      if (note.hidden === beyond) note.hidden = !beyond;
    },
    // A drag or a held key ended: its value, heard once.
    settle: writeValue,
    // The dot alone, where the direction is: it follows every frame, under the finger.
    dot: (direction) => moveDot(direction),
    // Marks where the classical projections lie, for the hand to find.
    mark(presets) {
      for (const p of presets) {
        const m = document.createElement("span");
        m.className = "pad-mark";
        m.setAttribute("aria-hidden", "true");
        [m.style.left, m.style.top] = place(p.direction[0], p.direction[1]);
        pad.insertBefore(m, dot);
      }
    },
  };
}
