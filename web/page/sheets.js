// The Worksheet button: alone at the top, the browser's Print with the
// sheets as its only pages; in a frame (whose host may not let it print:
// a sandboxed frame ignores print() without a word) the sheets shown to
// save, each with its download, a Print button for a frame that allows
// it, and a line that says so.
import { element } from "./element.js";
import { downloadLink, offerToSave } from "./lesson.js";

const dataUrl = (svg) => "data:image/svg+xml;charset=utf-8," + encodeURIComponent(svg);

// The sheets as images for the print styles, or to see and save.
function sheetImages(pages, language, size) {
  return pages.map((svg, n) => {
    const image = element("img", undefined, "sheet " + size);
    image.src = dataUrl(svg);
    image.alt = language.words(n ? "sheetKeyAlt" : "sheetAlt");
    return image;
  });
}

function printSheets(box, body, pages, language, size) {
  const shown = sheetImages(pages, language, size);
  box.replaceChildren(...shown);
  body.classList.add("printing-sheets");
  const done = () => {
    body.classList.remove("printing-sheets");
    box.replaceChildren();
    window.removeEventListener("afterprint", done);
  };
  window.addEventListener("afterprint", done);
  // The images decoded first, so that the printed pages hold them.
  Promise.all(shown.map((i) => i.decode().catch(() => {}))).then(() => window.print());
}

function offerSheets(box, pages, language, size) {
  const shown = sheetImages(pages, language, size);
  const links = pages.map((svg, n) => downloadLink(dataUrl(svg), language.words(n ? "sheetKeyDownload" : "sheetDownload"),
                                                   n ? "veltrano-answer-key.svg" : "veltrano-worksheet.svg"));
  const print = element("button", language.words("sheetPrint"));
  print.type = "button";
  print.addEventListener("click", () => window.print());
  offerToSave(box, language, [element("p", language.words("sheetHow")), ...shown.flatMap((image, n) => [image, links[n], " "]), print, " "],
              links[0]);
}

// box: where the sheets go; body: the page's state classes. make(): the pages, SVG texts.
export function wireSheets(button, box, body, language, make, say) {
  button.addEventListener("click", () => {
    const { pages, size } = make();
    if (window.top === window) printSheets(box, body, pages, language, size);
    else {
      offerSheets(box, pages, language, size);
      say(language.words("sheetShown"));
    }
  });
}
