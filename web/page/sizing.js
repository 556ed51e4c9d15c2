// The picture's size: as large as the layout gives it, or the size in CSS
// pixels the embedding page fixed (size=WxH), drawn at the screen's device
// pixels (the buffer its CSS size times the ratio, rounded; the ratio up to
// MAX_PIXEL_RATIO), its lines as wide in CSS pixels at every ratio. What it
// watches (the picture's box, the screen's ratio) is held by the page's life.
export const MAX_PIXEL_RATIO = 3;

// The buffer for a picture of this CSS size: [width, height, ratio] in device pixels.
export function bufferFor([width, height]) {
  const ratio = Math.min(window.devicePixelRatio || 1, MAX_PIXEL_RATIO);
  return [Math.max(1, Math.round(width * ratio)), Math.max(1, Math.round(height * ratio)), ratio];
}

export function makeSizing(canvas, body, life) {
  let program = null;
  let css = null;      // [width, height] in CSS pixels, as the layout gives them
  let buffer = null;   // [width, height, ratio] the program draws at now

  function apply() {
    if (!program || !css) return;
    const size = bufferFor(css);
    if (buffer && size.every((v, k) => v === buffer[k])) return;
    buffer = size;
    program.sizePicture(...size);
    program.drawNow();  // before this frame is shown: a resized buffer starts empty
  }

  const resized = new ResizeObserver((entries) => {
    const box = entries[entries.length - 1].contentRect;
    css = [box.width, box.height];
    apply();
  });
  life.hold(() => resized.observe(canvas), () => resized.disconnect());
  // Another ratio at the same CSS size: the browser zoomed, or the window moved to another screen.
  let ratioQuery = null;
  const ratioChanged = () => { apply(); watchRatio(); };
  const watchRatio = () => {
    ratioQuery = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    ratioQuery.addEventListener("change", ratioChanged, { once: true });
  };
  life.hold(watchRatio, () => ratioQuery.removeEventListener("change", ratioChanged));

  return {
    // The running program, once it runs; the size the layout gave comes with it.
    start(running) {
      program = running;
      apply();
    },
    // A size the embedding page fixed, in CSS pixels.
    fix(width, height) {
      body.classList.add("fixed-size");
      canvas.style.setProperty("--fixed-width", width + "px");
      canvas.style.setProperty("--fixed-height", height + "px");
    },
    // use() with the 800 x 600 frame as the desktop draws it in the buffer,
    // then the picture as it was.
    asDesktop(use) {
      program.sizePicture(800, 600, 1);
      try {
        return use();
      } finally {
        if (buffer) program.sizePicture(...buffer);
        program.drawNow();
      }
    },
  };
}
