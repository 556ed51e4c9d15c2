// One pointer's drag at a time on an element, the pointer captured while
// it lasts: what the pad and the shadow's drags share.

// start(e) (false: not this one), move(e), end(); returns whether a drag goes on.
export function dragOn(element, { start, move, end }) {
  let dragging = null;
  element.addEventListener("pointerdown", (e) => {
    if (dragging !== null || e.button !== 0 || !start(e)) return;
    dragging = e.pointerId;
    element.setPointerCapture(e.pointerId);
    e.preventDefault();
  });
  element.addEventListener("pointermove", (e) => { if (e.pointerId === dragging) move(e); });
  for (const type of ["pointerup", "pointercancel"])
    element.addEventListener(type, (e) => {
      if (e.pointerId !== dragging) return;
      dragging = null;
      end();
    });
  return () => dragging !== null;
}
