// The picture when it cannot be: a program that cannot run gives way to a
// note that says why (and the panel, with nothing to show or press, goes);
// a picture whose graphics the browser took back for a while has a note
// over it until they are back.
import { element } from "./element.js";

export function makeFailure($, canvas, language) {
  let lostNote = null;
  return {
    // The note in the picture's place.
    failed(text) {
      const message = element("div", text, "no-picture");
      message.setAttribute("role", "alert");
      canvas.replaceWith(message);
      $("picture").classList.remove("starting");
      $("panel").hidden = true;
    },
    lost(isLost) {
      if (isLost && !lostNote) {
        lostNote = element("div", language.words("pictureLost"), "picture-lost");
        lostNote.setAttribute("role", "status");
        canvas.after(lostNote);
      } else if (!isLost && lostNote) {
        lostNote.remove();
        lostNote = null;
      }
    },
    isLost: () => lostNote !== null,
  };
}
