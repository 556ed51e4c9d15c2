// After each frame the program draws: what shows the state (the panel, the
// pad, the description) follows it, the link keeps it and the listeners
// hear of it, when it changed. The picture and the pad's dot keep up with
// the hand in every frame; the words and numbers follow at most ten times
// a second (a change after a quiet moment at once), so that keys and drags
// that come fast are not slowed by laying out text no one can read that fast.
const PANEL_EVERY = 100;  // ms

// now(): the state; moved(): whether it changed since last asked (cheap,
// making nothing); show(s): the panel and the rest; changed(s): the link
// and the listeners; drawn(): what follows every frame drawn, changed or
// not (what the state does not hold, such as the solid turned, shows in
// it too), and whether it drew something whose words show(s) writes;
// dot(s): what follows every changed frame (the pad's dot, under the
// finger); behind(on): whether the words and numbers are behind the
// picture, for a while.
export function makeFollower({ now, moved, show, changed, drawn, dot, behind: told }) {
  let shown = null;       // the state last shown
  let shownAt = -Infinity;
  let behind = null;      // a state not yet shown
  let timer = 0;
  const caughtUp = [];    // what waits for the words and numbers to catch up
  const showNow = (s) => {
    if (behind) told(false);
    behind = null;
    clearTimeout(timer);
    timer = 0;
    show(s);
    shownAt = performance.now();  // from its end: the next showing comes a full tenth of a second later
    for (const then of caughtUp.splice(0)) then();
  };
  const showLater = (s) => {
    if (!behind) told(true);
    behind = s;
    if (!timer) timer = setTimeout(() => showNow(behind), shownAt + PANEL_EVERY - performance.now());
  };
  // then() when the words and numbers catch up, if they are behind now; whether they are.
  const whenBehind = (then) => {
    if (behind !== null) caughtUp.push(then);
    return behind !== null;
  };
  const follow = (s) => (performance.now() - shownAt < PANEL_EVERY ? showLater(s) : showNow(s));
  return {
    shown: () => shown,
    frameDrawn() {
      const drew = drawn();
      if (!moved() && shown) {
        if (drew) follow(shown);  // the same state, drawn anew: its words follow the drawing
        return;
      }
      const s = now();
      shown = s;
      dot(s);
      changed(s);
      follow(s);
    },
    // then(), once the words and numbers show what the picture does: now, or when they catch up.
    whenCaughtUp(then) {
      if (!whenBehind(then)) then();
    },
    whenBehind,
    // What shows the state, again (the options changed what it shows).
    again() {
      if (shown) show(shown);
    },
  };
}
