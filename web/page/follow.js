// After each frame the program draws: what shows the state (the panel, the
// pad, the description) follows it, the link keeps it and the listeners
// hear of it, when it changed. While a drag goes on, the picture keeps up
// with the hand in every frame and the panel follows at most ten times a
// second; after it, at once.
const PANEL_EVERY = 100;  // ms, during a drag

// now(): the state; moved(): whether it changed since last asked (cheap,
// making nothing); show(s): the panel and the rest; changed(s): the link
// and the listeners; drawn(): what follows every frame drawn, changed or
// not (what the state does not hold, such as the solid turned, shows in
// it too); dot(s): what follows every changed frame even during a drag
// (the pad's dot, under the finger); holding(): whether a drag goes on.
export function makeFollower({ now, moved, show, changed, drawn, dot, holding }) {
  let shown = null;       // the state last shown
  let shownAt = 0;
  let behind = null;      // a state not yet shown, during a drag
  const showNow = (s) => {
    behind = null;
    shownAt = performance.now();
    show(s);
  };
  return {
    shown: () => shown,
    frameDrawn() {
      drawn();
      if (!moved() && shown) {
        if (behind && !holding()) showNow(behind);
        return;
      }
      const s = now();
      shown = s;
      dot(s);
      changed(s);
      if (holding() && performance.now() - shownAt < PANEL_EVERY) behind = s;
      else showNow(s);
    },
    // A drag ends: the panel catches up with the picture.
    catchUp() {
      if (behind && !holding()) showNow(behind);
    },
    // What shows the state, again (the options changed what it shows).
    again() {
      if (shown) show(shown);
    },
  };
}
