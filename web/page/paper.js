// The paper view: the plane z = 0 seen straight on, beside the picture or
// under the pad, as an SVG of the program's floats (the solid's shadow, the
// goal's outline, the axes, the receding axis as an arrow with its ratio
// and angle), the measures under it exact on hover, and a description a
// screen reader reaches, written once a drag has ended.
import { element, setAttribute, setText } from "./element.js";
import { paperDrawing, pathData } from "./paper_drawing.js";
import { paperWords } from "./paper_words.js";

const SVG = "http://www.w3.org/2000/svg";

function svgElement(tag, attributes, parent) {
  const e = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attributes)) e.setAttribute(name, value);
  if (parent) parent.append(e);
  return e;
}

// The anchor that puts a text's left or right end at its x, whichever way the language writes.
const anchorOf = (language, side) => ((side === "left") === (language.dir !== "rtl") ? "start" : "end");

// The picture's parts, made once: the geometry in units, y up; the words beside it, upright.
function build(svg, language) {
  const plane = svgElement("g", { transform: "scale(1 -1)", fill: "none", "vector-effect": "non-scaling-stroke" }, svg);
  const line = (className) => svgElement("path", { class: className, "vector-effect": "non-scaling-stroke" }, plane);
  const parts = {
    paper: svgElement("rect", { class: "paper-sheet" }, plane),
    grid: line("paper-grid"), axes: line("paper-axes"), goal: line("paper-goal"), shadow: line("paper-shadow"),
    arrow: line("paper-arrow"), dot: svgElement("circle", { class: "paper-dot" }, plane),
  };
  const text = (className, side) => svgElement("text", { class: className, "text-anchor": anchorOf(language, side), direction: language.dir }, svg);
  Object.assign(parts, { x: text("paper-label", "right"), y: text("paper-label", "left"), scale: text("paper-scale", "left"),
                         recede: text("paper-recede", "left") });
  parts.x.textContent = "x";
  parts.y.textContent = "y";
  return parts;
}

// The arrow from the origin to the tip, its head a fraction of a square long.
function arrowData([a, b], unit) {
  const length = Math.hypot(a, b);
  const head = Math.min(0.4 * unit, 0.5 * length);
  const [ux, uy] = [a / length, b / length];
  const side = (s) => [a - head * ux - s * 0.5 * head * uy, b - head * uy + s * 0.5 * head * ux];
  const [l, r] = [side(1), side(-1)];
  return `M0 0L${a} ${b}M${l[0]} ${l[1]}L${a} ${b}L${r[0]} ${r[1]}`;
}

// The squares' parts placed for a view: the sheet, the grid (if on), the
// axes and their labels, and the scale's place; they change only with the view.
function placeSquares(parts, { view: [x0, y0, size], unit, grid }, gridOn) {
  const font = 0.42 * unit;
  const top = -(y0 + size);
  for (const [e, name, value] of [
    [parts.paper, "x", x0], [parts.paper, "y", y0], [parts.paper, "width", size], [parts.paper, "height", size],
  ]) setAttribute(e, name, value);
  setAttribute(parts.grid, "d", gridOn ? grid.x.map((x) => `M${x} ${y0}V${y0 + size}`).join("")
                                  + grid.y.map((y) => `M${x0} ${y}H${x0 + size}`).join("") : "");
  setAttribute(parts.axes, "d", `M${x0} 0H${x0 + size}M0 ${y0}V${y0 + size}`);
  // Labels: x at the axis's right end, y at its top, the scale in a corner.
  for (const [e, x, y] of [[parts.x, x0 + size - 0.15 * unit, -0.2 * unit], [parts.y, 0.15 * unit, top + font * 1.1],
                           [parts.scale, x0 + 0.15 * unit, top + size - 0.2 * unit]]) placeText(e, x, y, font);
}

// The drawing's own parts placed for one state (their words written apart):
// the goal's outline, the shadow, the receding arrow (or its dot) and its words past the tip.
function placeDrawing(parts, { goal, shadow, recede, unit }, language) {
  const up = (x, y) => [x, y];
  setAttribute(parts.goal, "d", goal ? pathData(goal, up) : "");
  setAttribute(parts.shadow, "d", pathData(shadow, up));
  const point = recede.ratio === 0;
  setAttribute(parts.arrow, "d", point ? "" : arrowData(recede.tip, unit));
  setAttribute(parts.dot, "r", point ? 0.12 * unit : 0);
  const [a, b] = recede.tip;
  const away = point ? [0.25 * unit, -0.25 * unit] : [a + 0.2 * unit * Math.sign(a || 1), -(b + 0.2 * unit * Math.sign(b || 1))];
  placeText(parts.recede, away[0], away[1], 0.42 * unit);
  setAttribute(parts.recede, "text-anchor", anchorOf(language, !point && a < 0 ? "right" : "left"));
}

// A text's place and size, in units.
function placeText(e, x, y, font) {
  setAttribute(e, "x", x);
  setAttribute(e, "y", y);
  setAttribute(e, "font-size", font);
}

// The measures under the drawing, in box: its parts made anew only when
// their kinds (text, number, text ...) change from shape, else each part's
// words and title where they changed. Returns the kinds written.
function writeMeasures(box, measure, shape) {
  const kinds = measure.map((m) => (m.number === undefined ? "text" : "number")).join();
  if (kinds !== shape) box.replaceChildren(...measure.map((m) => (m.number === undefined ? document.createTextNode("") : element("span", "", "number"))));
  measure.forEach((m, k) => {
    const here = box.childNodes[k];
    setText(here, m.number === undefined ? m.text : m.number);
    if (m.exact !== undefined && here.title !== m.exact) here.title = m.exact;
  });
  return kinds;
}

// The words on a drawing and the measures under it (in measure), written
// for a drawing whose words are not written yet.
function wordsWriter(parts, measure, language) {
  let worded = null;  // the drawing whose words are written
  let measured = "";  // the kinds of the measures' parts written (text, number, text ...)
  return (drawing) => {
    if (!drawing || worded === drawing) return;
    worded = drawing;
    const words = paperWords(language, drawing);
    setText(parts.scale, words.scale);
    setText(parts.recede, words.recede);
    measured = writeMeasures(measure, words.measure, measured);
  };
}

// What a drawing is made from: the solid, the direction and the points' shadows (and the goal's).
const keyOf = (s, p) => [s.solid, s.matrix[0][2], s.matrix[1][2], ...p.images.flat(), ...(p.goal || []).flat()].join();

// els: {box (the disclosure), view (where its picture goes), measure,
// description, grid (its switch, a button pressed while the grid shows)}.
export function makePaper(els, language) {
  els.svg = svgElement("svg", { class: "paper-svg", "aria-hidden": "true", preserveAspectRatio: "xMidYMid meet" });
  els.view.append(els.svg);
  const parts = build(els.svg, language);
  let last = null;  // [state, points, strokes] last drawn
  let key = "";
  let kept = null;    // the squares a finger's drag keeps, until it ends and another change comes: {unit, view}
  let dragging = false;
  let drawn = null;   // the last drawing
  let squares = "";   // the view and grid its squares were placed for
  let described = ""; // what the description was written for
  const writeWords = wordsWriter(parts, els.measure, language);
  const draw = () => {
    if (!last) return;
    const [s, points, strokes] = last;
    const drawing = drawn = paperDrawing(points, strokes, s.matrix, kept, drawn);
    const [x0, y0, size] = drawing.view;
    const gridOn = els.grid.getAttribute("aria-pressed") === "true";
    const now = `${drawing.view} ${gridOn}`;
    if (now !== squares) {
      squares = now;
      setAttribute(els.svg, "viewBox", `${x0} ${-(y0 + size)} ${size} ${size}`);
      placeSquares(parts, drawing, gridOn);
    }
    placeDrawing(parts, drawing, language);
  };
  els.grid.addEventListener("click", () => {
    els.grid.setAttribute("aria-pressed", String(els.grid.getAttribute("aria-pressed") !== "true"));
    draw();
  });
  return {
    // The drawing itself, which a drag may work.
    svg: els.svg,
    // While a finger drags on it, its squares stay as they are, so that the
    // point under the finger stays the same point of the plane; and after,
    // until something else changes the drawing.
    keep(on) {
      dragging = on;
      if (on && drawn) kept = { unit: drawn.unit, view: drawn.view };
    },
    // The drawing for the state (points() gives the solid's points, strokes
    // the solid's outline), when the view is shown and what it draws
    // changed, its words left for words(); whether it did.
    show(s, points, strokes) {
      if (!els.box.open || els.box.hidden || !strokes) return false;
      const p = points();
      const now = keyOf(s, p);
      if (now === key) return false;
      if (!dragging) kept = null;  // the drag that kept them is over: the drawing fits itself again
      key = now;
      last = [s, p, strokes];
      draw();
      return true;
    },
    // The words of the last drawing, where they are behind it: they may
    // follow the drawing a moment later while it changes fast.
    words: () => writeWords(drawn),
    // The description, once a drag has ended: what the drawing shows
    // (points() gives the solid's points; plain: without its numbers).
    // Worked out only when what it says may have changed: a held key's end
    // and the panel's catching up ask for the same one.
    describe(s, points, strokes, solidName, plain) {
      if (els.box.hidden) return;
      if (!strokes) {
        described = "";
        return setText(els.description, "");
      }
      const p = points();
      const now = `${keyOf(s, p)} ${solidName} ${plain}`;
      if (now === described) return;
      described = now;
      setText(els.description, paperWords(language, paperDrawing(p, strokes, s.matrix), { points: p, solidName, plain }).description);
    },
    // The next show() draws, changed or not (the view was closed meanwhile).
    forget: () => { key = ""; },
  };
}

// Where the paper view stands: beside the picture, at the top of the
// panel's column with the panel below it, where the panel stands beside
// the picture; else right under the pad, closed at first on a phone's
// width unless the page shows no numbers (an exercise's, where it is the
// student's aid). Returns show(on, open), for the options.
export function placePaper(host, life) {
  const box = host.$("paper");
  const pad = host.$("direction-box");
  const narrow = matchMedia("(max-width: 760px), (max-aspect-ratio: 1/1)");
  box.open = !matchMedia("(max-width: 600px)").matches;
  let on = false;
  const place = () => {
    // In a frame fitted to its window's height, the pad first, at the top of its column.
    const beside = on && !narrow.matches && !host.root.classList.contains("stacked") && !host.root.classList.contains("budget");
    if (beside && box.nextElementSibling !== pad) pad.before(box);
    if (!beside && box.previousElementSibling !== pad) pad.after(box);
    host.body.classList.toggle("paper-beside", beside);
  };
  life.on(narrow, "change", place);
  let first = true;
  // shown: the option; open: whether it opens when first shown, even on a phone.
  return (shown, open) => {
    if (first && shown) {
      box.open = box.open || open;
      first = false;
    }
    on = shown;
    box.hidden = !shown;
    place();
  };
}
