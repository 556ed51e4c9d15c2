// The picture's events that html5.h hands over without what GLUT needs:
// positions as the fractional CSS pixels they are, a passive wheel that
// leaves the page scrolling, touches whose first moves the browser must not
// keep for itself. Each goes to web_glut.cpp with the picture's box at that
// moment. And what the page is told: no WebGL, or a context lost and back.
mergeInto(LibraryManager.library, {
  webListenToPicture: function () {
    const canvas = Module["canvas"];
    const box = () => { const r = canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
    // Drags start on the picture only, and follow the pointer over the
    // whole page until that button is released wherever it is.
    canvas.addEventListener("mousedown", (e) => {
      e.preventDefault();  // no text selection, no middle-click autoscroll
      canvas.focus({ preventScroll: true });
      Module["_webPressed"](e.button, e.clientX, e.clientY, ...box());
    });
    window.addEventListener("mousemove", (e) => Module["_webMoved"](e.buttons, e.clientX, e.clientY, ...box()), true);
    window.addEventListener("mouseup", (e) => Module["_webReleased"](e.button, e.clientX, e.clientY, ...box()), true);
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    canvas.addEventListener("auxclick", (e) => e.preventDefault());
    canvas.addEventListener("wheel", (e) => Module["_webWheeled"](e.deltaX, e.deltaY, e.clientX, e.clientY, ...box()),
                            { passive: true });
    // Every finger that started on the picture, wherever it is now.
    const touches = (e) => {
      if (e.cancelable) e.preventDefault();  // every move arrives; the page neither scrolls nor zooms
      if (e.type === "touchstart") canvas.focus({ preventScroll: true });
      const list = Array.from(e.targetTouches);
      const at = stackSave();
      const data = stackAlloc(Math.max(1, list.length) * 24) >> 3;
      list.forEach((t, k) => { HEAPF64[data + 3 * k] = t.identifier; HEAPF64[data + 3 * k + 1] = t.clientX; HEAPF64[data + 3 * k + 2] = t.clientY; });
      Module["_webTouched"](data << 3, list.length, ...box());
      stackRestore(at);
    };
    for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"])
      canvas.addEventListener(type, touches, { passive: false });
  },

  webReportNoWebGL: function () {
    if (Module["onNoWebGL"]) Module["onNoWebGL"]();
  },

  webReportContextLost: function (lost) {
    if (Module["onContextLost"]) Module["onContextLost"](!!lost);
  },
});
