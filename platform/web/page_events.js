// The picture's events, as html5.h does not hand them over: positions as
// the fractional CSS pixels they are, a passive wheel that leaves the page
// scrolling, touches whose first moves the browser must not keep for
// itself, keys as typed with no memory taken for them. Each goes to
// web_glut.cpp, with the picture's box at that moment. And what the page
// is told: a frame drawn, no WebGL, or a context lost and back. The
// listeners on the window (a drag that goes on outside the picture) are
// kept as Module.windowListeners, [type, listener, capture] each, so that a
// picture that leaves its document can take them away and back.
mergeInto(LibraryManager.library, {
  webListenToPicture: function () {
    const canvas = Module["canvas"];
    // The picture's box, asked of the layout at a drag's start and kept while it lasts.
    let kept = null;
    const measure = () => { const r = canvas.getBoundingClientRect(); return (kept = [r.left, r.top, r.width, r.height]); };
    const box = () => kept || measure();
    // Drags start on the picture only, and follow the pointer over the
    // whole page until that button is released wherever it is; between
    // drags the page's motion is nobody's business.
    let dragging = false;
    canvas.addEventListener("mousedown", (e) => {
      e.preventDefault();  // no text selection, no middle-click autoscroll
      canvas.focus({ preventScroll: true });
      dragging = true;
      Module["_webPressed"](e.button, e.clientX, e.clientY, ...measure());
    });
    Module["windowListeners"] = [
      ["mousemove", (e) => {
        if (!dragging) return;
        Module["_webMoved"](e.buttons, e.clientX, e.clientY, ...box());
        dragging = e.buttons !== 0;
      }, true],
      ["mouseup", (e) => {
        if (!dragging) return;
        Module["_webReleased"](e.button, e.clientX, e.clientY, ...box());
        dragging = e.buttons !== 0;
        if (!dragging) kept = null;
      }, true],
    ];
    // (A plain loop: Emscripten's minifier does not take destructuring here.)
    Module["windowListeners"].forEach((l) => window.addEventListener(l[0], l[1], l[2]));
    // Keys typed while the picture has focus; only those the program takes lose their default.
    canvas.addEventListener("keydown", (e) => {
      const at = stackSave();
      const bytes = 4 * e.key.length + 1;
      const key = stackAlloc(bytes);
      stringToUTF8(e.key, key, bytes);
      if (Module["_webTyped"](key, e.ctrlKey, e.altKey, e.metaKey)) e.preventDefault();
      stackRestore(at);
    });
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    canvas.addEventListener("auxclick", (e) => e.preventDefault());
    canvas.addEventListener("wheel", (e) => Module["_webWheeled"](e.deltaX, e.deltaY, e.clientX, e.clientY, ...box()),
                            { passive: true });
    // Every finger that started on the picture, wherever it is now; unless
    // the page says the picture does not take them yet (in a frame, say,
    // where one finger scrolls the page until the picture is chosen).
    const touches = (e) => {
      if (Module["touchTaken"] && !Module["touchTaken"](e)) return;
      if (e.cancelable) e.preventDefault();  // every move arrives; the page neither scrolls nor zooms
      if (e.type === "touchstart") {
        canvas.focus({ preventScroll: true });
        measure();
      }
      const list = Array.from(e.targetTouches);
      const at = stackSave();
      const data = stackAlloc(Math.max(1, list.length) * 24) >> 3;
      list.forEach((t, k) => { HEAPF64[data + 3 * k] = t.identifier; HEAPF64[data + 3 * k + 1] = t.clientX; HEAPF64[data + 3 * k + 2] = t.clientY; });
      Module["_webTouched"](data << 3, list.length, ...box());
      stackRestore(at);
      if (!list.length) kept = null;
    };
    for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"])
      canvas.addEventListener(type, touches, { passive: false });
  },

  webReportNoWebGL: function () {
    if (Module["onNoWebGL"]) Module["onNoWebGL"]();
  },

  // Whether the page sized the picture's buffer before the program began.
  webBufferSized: function () {
    return Module["bufferSized"] ? 1 : 0;
  },

  webReportFrame: function () {
    if (Module["onFrame"]) Module["onFrame"]();
  },

  webReportContextLost: function (lost) {
    if (Module["onContextLost"]) Module["onContextLost"](!!lost);
  },
});
