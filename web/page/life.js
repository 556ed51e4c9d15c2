// What an instance listens to and repeats outside its own elements (the
// document, the window, timers, observers), kept so that all of it can be
// set aside while the instance is away from the document, taken up again
// when it comes back, and let go for good.
export function makeLife() {
  const held = [];  // {start, stop, on}
  let paused = false;
  // start() and stop() of something held; running: it has started
  // already (and is stopped at once if the life is away).
  const hold = (start, stop, { running = false } = {}) => {
    const h = { start, stop, on: running };
    held.push(h);
    if (paused && h.on) stop(), (h.on = false);
    else if (!paused && !h.on) start(), (h.on = true);
  };
  return {
    // A listener on a target outside the instance's own elements.
    on(target, type, fn, options) {
      hold(() => target.addEventListener(type, fn, options), () => target.removeEventListener(type, fn, options));
    },
    // fn every ms milliseconds.
    every(ms, fn) {
      let id = null;
      hold(() => { id = setInterval(fn, ms); }, () => clearInterval(id));
    },
    // Anything else: its start and its stop.
    hold,
    get paused() { return paused; },
    pause() {
      paused = true;
      for (const h of held) if (h.on) h.stop(), (h.on = false);
    },
    resume() {
      paused = false;
      for (const h of held) if (!h.on) h.start(), (h.on = true);
    },
    end() {
      this.pause();
      held.length = 0;
    },
  };
}
