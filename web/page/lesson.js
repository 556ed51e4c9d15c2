// The buttons for a lesson: Reset, Full screen (the picture alone, at 4:3),
// Save picture (the frame at 800 x 600 as the desktop draws it: a download
// at the top; in a frame, whose host may not allow downloads, the picture
// itself as well, to save by a right click or a long press) and Copy link
// (to the clipboard, or where copying is not allowed, into a field).
import { element } from "./element.js";

// What is offered to save by hand, in box: its parts and a Close button
// that empties the box again; the focus on first, its first link.
export function offerToSave(box, language, parts, first) {
  const close = element("button", language.words("close"));
  close.type = "button";
  close.addEventListener("click", () => { box.hidden = true; box.replaceChildren(); });
  box.replaceChildren(...parts, close);
  box.hidden = false;
  first.focus();
}

// A link that downloads href as file.
export function downloadLink(href, label, file) {
  const link = element("a", label);
  link.href = href;
  link.download = file;
  return link;
}

// Where the picture is offered to save by hand.
function offerPicture($, language, dataUrl) {
  const image = element("img");
  image.src = dataUrl;
  image.alt = language.words("savedPictureAlt");
  const link = downloadLink(dataUrl, language.words("savedPictureDownload"), "veltrano.png");
  offerToSave($("saved"), language, [image, element("p", language.words("savedPictureHow")), link, " "], link);
}

function download(href) {
  downloadLink(href, "", "veltrano.png").click();
  if (href.startsWith("blob:")) setTimeout(() => URL.revokeObjectURL(href), 10000);
}

// actions: {reset(), picture() (a promise of a PNG Blob), link() (the view's
// address), say(text), note(text)}.
export function wireLesson($, canvas, language, actions) {
  $("reset").addEventListener("click", () => actions.reset());
  $("fullscreen").addEventListener("click", () => {
    const area = $("picture");
    if (!document.fullscreenEnabled || !area.requestFullscreen) return actions.note(language.words("fullscreenNotAllowed"));
    area.requestFullscreen().then(() => canvas.focus({ preventScroll: true }), () => actions.note(language.words("fullscreenNotAllowed")));
  });
  $("save").addEventListener("click", () => actions.picture().then((blob) => {
    if (window.top === window) {
      download(URL.createObjectURL(blob));
      return actions.say(language.words("pictureDownloaded"));
    }
    const reader = new FileReader();
    reader.onload = () => offerPicture($, language, reader.result);
    reader.readAsDataURL(blob);
  }, (e) => actions.note(e.message)));
  $("copy-link").addEventListener("click", () => {
    const link = actions.link();
    const field = $("link");
    field.value = link;
    const showField = () => { field.hidden = false; field.select(); actions.say(language.words("linkInField")); };
    // A frame whose host does not allow copying is not asked to (the browser would log the refusal).
    const policy = document.permissionsPolicy || document.featurePolicy;
    if (navigator.clipboard && navigator.clipboard.writeText && !(policy && !policy.allowsFeature("clipboard-write")))
      navigator.clipboard.writeText(link).then(() => actions.say(language.words("linkCopied")), showField);
    else showField();
  });
}
