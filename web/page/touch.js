// A finger on the picture. On the page alone it works the picture, as the
// mouse does. In another page's frame on a touch screen a one-finger swipe
// scrolls that page, as it does over an embedded map, until the student
// chooses the picture with a tap on it or two fingers at once; the first
// swipe says so, briefly. The embedding page may ask for direct touch
// instead (touch=direct).
export function makeTouch(canvas, hint, text, body) {
  let cooperative = false;
  let active = true;
  let told = false;
  let start = null;  // the lone finger's start: [x, y, time]

  function activate() {
    active = true;
    body.classList.add("touch-active");
    hint.hidden = true;
  }

  canvas.addEventListener("touchstart", (e) => {
    if (active) return;
    if (e.touches.length >= 2) return activate();
    const t = e.touches[0];
    start = [t.clientX, t.clientY, e.timeStamp];
  }, { passive: true });
  canvas.addEventListener("touchmove", () => {
    if (active || told) return;
    told = true;
    hint.textContent = text;
    hint.hidden = false;
    setTimeout(() => { hint.hidden = true; }, 4000);
  }, { passive: true });
  canvas.addEventListener("touchend", (e) => {
    if (active || !start || e.touches.length) return;
    const t = e.changedTouches[0];
    if (Math.hypot(t.clientX - start[0], t.clientY - start[1]) < 10 && e.timeStamp - start[2] < 600) activate();
    start = null;
  }, { passive: true });

  return {
    // In a frame and not asked for direct touch: the picture waits to be chosen.
    set(framed, direct) {
      cooperative = framed && !direct;
      active = !cooperative;
      body.classList.toggle("cooperative", cooperative);
      body.classList.toggle("touch-active", active);
    },
    // Whether a touch event goes to the program: the picture chosen, or two fingers.
    takes: (e) => active || e.touches.length >= 2,
    // Whether one finger works the picture now.
    chosen: () => active,
  };
}
