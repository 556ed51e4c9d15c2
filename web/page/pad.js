// The direction in the hand: a square whose dot is the direction's x and
// y over -PAD_RANGE .. PAD_RANGE. Dragged by mouse, pen or one finger, or
// moved by the arrow keys (one press one step of 0.01, with Shift ten in
// turn), it moves the direction in steps, each exactly a one-pixel middle
// drag of the picture. Beyond its range the dot stays at the edge and says
// so, while the direction keeps its value.
const PAD_RANGE = 2;
const PAD_STEP = 0.01;

function makePad(pad, dot, note, actions) {
  const box = () => pad.getBoundingClientRect();
  const clamp = (v) => Math.max(-PAD_RANGE, Math.min(PAD_RANGE, v));

  // The direction's steps from where it is towards (x, y).
  function moveTowards(x, y) {
    const [dx, dy] = actions.direction();
    actions.step(Math.round((x - dx) / PAD_STEP), Math.round((y - dy) / PAD_STEP));
  }

  function pointed(e) {
    const r = box();
    moveTowards(clamp(((e.clientX - r.left) / r.width * 2 - 1) * PAD_RANGE),
                clamp((1 - (e.clientY - r.top) / r.height * 2) * PAD_RANGE));
  }

  let dragging = null;  // the pointer that drags the dot
  pad.addEventListener("pointerdown", (e) => {
    if (e.button !== 0 || dragging !== null) return;
    e.preventDefault();
    pad.focus({ preventScroll: true });
    dragging = e.pointerId;
    pad.setPointerCapture(e.pointerId);
    actions.began();
    pointed(e);
  });
  pad.addEventListener("pointermove", (e) => { if (e.pointerId === dragging) pointed(e); });
  for (const type of ["pointerup", "pointercancel"])
    pad.addEventListener(type, (e) => {
      if (e.pointerId !== dragging) return;
      dragging = null;
      actions.ended();
    });

  const KEYS = { ArrowRight: [1, 0], ArrowLeft: [-1, 0], ArrowUp: [0, 1], ArrowDown: [0, -1] };
  pad.addEventListener("keydown", (e) => {
    const k = KEYS[e.key];
    if (!k || e.ctrlKey || e.altKey || e.metaKey) return;
    e.preventDefault();
    const times = e.shiftKey ? 10 : 1;
    for (let n = 0; n < times; ++n) actions.step(k[0], k[1]);
    actions.ended();
  });

  // The dot where the direction is, or pinned at the edge beyond the range.
  function show(direction, words) {
    const [x, y] = direction;
    const beyond = Math.abs(x) > PAD_RANGE || Math.abs(y) > PAD_RANGE;
    dot.style.left = ((clamp(x) / PAD_RANGE + 1) / 2 * 100) + "%";
    dot.style.top = ((1 - clamp(y) / PAD_RANGE) / 2 * 100) + "%";
    dot.classList.toggle("pinned", beyond);
    pad.setAttribute("aria-valuenow", String(clamp(x)));
    pad.setAttribute("aria-valuetext", words.text + (beyond ? " " + words.beyond : ""));
    note.textContent = beyond ? words.beyond : "";
    note.hidden = !beyond;
  }

  // Marks where the classical projections lie, for the hand to find.
  function mark(presets) {
    for (const p of presets) {
      const m = document.createElement("span");
      m.className = "pad-mark";
      m.setAttribute("aria-hidden", "true");
      m.style.left = ((clamp(p.direction[0]) / PAD_RANGE + 1) / 2 * 100) + "%";
      m.style.top = ((1 - clamp(p.direction[1]) / PAD_RANGE) / 2 * 100) + "%";
      pad.insertBefore(m, dot);
    }
  }

  pad.setAttribute("aria-valuemin", String(-PAD_RANGE));
  pad.setAttribute("aria-valuemax", String(PAD_RANGE));
  return { show, mark };
}
