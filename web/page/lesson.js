// The buttons for a lesson: Reset, Full screen (the picture alone, at 4:3),
// Save picture (the frame at 800 x 600 as the desktop draws it: a download
// at the top; in a frame, whose host may not allow downloads, the picture
// itself as well, to save by a right click or a long press) and Copy link
// (to the clipboard, or where copying is not allowed, into a field).
import { element } from "./element.js";

// Where the picture is offered to save by hand.
function offerPicture($, language, dataUrl) {
  const box = $("saved");
  box.replaceChildren();
  const image = element("img");
  image.src = dataUrl;
  image.alt = language.words("savedPictureAlt");
  const link = element("a", language.words("savedPictureDownload"));
  link.href = dataUrl;
  link.download = "veltrano.png";
  const close = element("button", language.words("close"));
  close.type = "button";
  close.addEventListener("click", () => { box.hidden = true; box.replaceChildren(); });
  box.append(image, element("p", language.words("savedPictureHow")), link, " ", close);
  box.hidden = false;
  link.focus();
}

function download(href) {
  const a = element("a");
  a.download = "veltrano.png";
  a.href = href;
  a.click();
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
    if (window.top === window) return download(URL.createObjectURL(blob));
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
