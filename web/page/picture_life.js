// The picture while its page is away from the document, or out of view in
// a document of many pictures: its graphics given back to the browser
// (WEBGL_lose_context; a document holds only so many contexts) and no
// frame drawn, its window listeners set aside; all taken again when it
// returns. The loss is the page's choice, and so is not said.
export function holdPicture(life, canvas, Module) {
  let away = false;
  let lose = null;  // the extension that gave the context back, to take it again
  life.hold(() => {
    away = false;
    Module._webSetPaused(0);
    for (const [type, listener, capture] of Module.windowListeners) window.addEventListener(type, listener, capture);
    if (lose) lose.restoreContext();
    lose = null;
  }, () => {
    away = true;
    Module._webSetPaused(1);
    for (const [type, listener, capture] of Module.windowListeners) window.removeEventListener(type, listener, capture);
    const gl = canvas.getContext("webgl");
    lose = gl && !gl.isContextLost() ? gl.getExtension("WEBGL_lose_context") : null;
    if (lose) lose.loseContext();
  }, { running: true });
  return { away: () => away };
}
