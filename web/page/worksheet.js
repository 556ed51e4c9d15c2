// The worksheet: one A4 or Letter page as SVG, in millimetres, of the
// drawing on paper at a true scale (the largest of 2 cm, 1 cm and 5 mm per
// unit that fits, or smaller steps of the same series where none does),
// with a line for the student's name and the date, the vertices numbered as
// in the vertex table, the solid, the direction, the matrix and the
// receding axis; with a goal, the task on an empty grid, and its answer key
// as a page of its own. Inside the drawing's group every coordinate is the
// scale times one of the program's floats.
import { paperDrawing, pathData, stepOf } from "./paper_drawing.js";
import { paperWords } from "./paper_words.js";
import { projectionEntries } from "./presets.js";

// Page sizes in millimetres, and the regions whose paper is Letter.
export const SHEETS = Object.freeze({ a4: [210, 297], letter: [215.9, 279.4] });
const LETTER_REGIONS = ["US", "CA", "MX", "PH", "CL", "CO", "VE", "GT", "CR", "PR"];
// The scales tried first, in millimetres per unit, largest first.
export const SHEET_SCALES = [20, 10, 5];
const MARGIN = 15;
const FRAME_HEIGHT = 135;

// The sheet the reader's region uses: Letter in the Americas that use it, else A4.
export function sheetOf(languages) {
  const region = /-([A-Za-z]{2})\b/.exec((languages || [])[0] || "");
  return region && LETTER_REGIONS.includes(region[1].toUpperCase()) ? "letter" : "a4";
}

// First-strong isolates resolved to left-to-right or right-to-left ones by
// their first strong letter (none: left to right), for renderers of SVG
// that take a first-strong or nested isolate in right-to-left text as
// right to left.
const resolved = (t) => t.replace(/\u2068([^\u2068\u2069]*)\u2069/g, (all, inside) => {
  const strong = /[A-Za-z\u00c0-\u024f\u0370-\u03ff]|[\u0590-\u08ff\ufb1d-\ufdff\ufe70-\ufeff]/.exec(inside);
  return (strong && !/[A-Za-z\u00c0-\u024f\u0370-\u03ff]/.test(strong[0]) ? "\u2067" : "\u2066") + inside + "\u2069";
}).replace(/\u2066\u2066([^\u2066-\u2069]*)\u2069/g, "\u2066$1");  // one left-to-right isolate right inside another: one
const escaped = (t) => resolved(String(t)).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

// The largest scale whose drawing of span units fits into room millimetres.
export function scaleFor(span, room) {
  const fits = (k) => span[0] * k <= room[0] && span[1] * k <= room[1];
  const first = SHEET_SCALES.find(fits);
  if (first) return first;
  // Below 5 mm per unit: the 1-2-5 series downward, 2, 1, 0.5 ...
  const need = Math.max(span[0] / room[0], span[1] / room[1]);
  return 1 / stepOf(need);
}

// The drawing's group: grid, axes, shadow (or none, for the task's empty
// grid), numbers at the vertices, and the receding arrow, placed in frame
// [x, y, width, height] (mm, y down).
function drawingSvg(drawing, images, frame, show, words) {
  const [left, right, low, high] = drawing.bounds;
  // A unit's margin on every side.
  const k = scaleFor([right - left + 2, high - low + 2], [frame[2], frame[3]]);
  const ox = frame[0] + frame[2] / 2 - k * (left + right) / 2;
  const oy = frame[1] + frame[3] / 2 + k * (low + high) / 2;
  const at = (x, y) => [k * x, k * y];
  // Grid lines a unit apart, or wider where a unit is under 5 mm.
  const every = k >= 5 ? 1 : stepOf(5 / k);
  const lines = [];
  for (let u = Math.ceil((frame[0] - ox) / k / every) * every; ox + u * k <= frame[0] + frame[2]; u += every)
    lines.push(`M${k * u} ${oy - frame[1] - frame[3]}V${oy - frame[1]}`);
  for (let u = Math.ceil((oy - frame[1] - frame[3]) / k / every) * every; oy - u * k >= frame[1]; u += every)
    lines.push(`M${frame[0] - ox} ${k * u}H${frame[0] + frame[2] - ox}`);
  const axes = `M${frame[0] - ox} 0H${frame[0] + frame[2] - ox}M0 ${oy - frame[1] - frame[3]}V${oy - frame[1]}`;
  const parts = [
    `<rect x="${frame[0]}" y="${frame[1]}" width="${frame[2]}" height="${frame[3]}" fill="#fff" stroke="#000" stroke-width="0.3"/>`,
    `<g id="drawing" transform="translate(${ox} ${oy}) scale(1 -1)" fill="none" stroke-linecap="round" stroke-linejoin="round">`,
    `<path class="grid" d="${lines.join("")}" stroke="#b4b4b4" stroke-width="0.15"/>`,
    `<path class="axes" d="${axes}" stroke="#000" stroke-width="0.35"/>`,
  ];
  if (show.shadow) {
    parts.push(`<path class="shadow" d="${pathData(show.shadow, at)}" stroke="#1f3fbf" stroke-width="0.6"/>`);
    const r = drawing.recede;
    if (r.ratio === 0) parts.push(`<circle class="recede" cx="0" cy="0" r="0.8" fill="#b00000"/>`);
    else parts.push(`<path class="recede" d="M0 0L${k * r.tip[0]} ${k * r.tip[1]}" stroke="#b00000" stroke-width="0.5"/>`);
  }
  parts.push("</g>");
  const label = (x, y, t, anchor = "start") =>
    `<text x="${x}" y="${y}" font-size="3.2" text-anchor="${anchor}">${escaped(t)}</text>`;
  parts.push(label(frame[0] + frame[2] - 1.5, oy - 1.2, "x", "end"), label(ox + 1.2, frame[1] + 4, "y"));
  if (show.shadow) {
    images.forEach((p, n) => parts.push(
      `<text class="vertex" x="${ox + k * p[0] + 0.8}" y="${oy - k * p[1] - 0.8}" font-size="2.8" fill="#333">${n + 1}</text>`));
    const [a, b] = drawing.recede.tip;
    parts.push(`<text x="${ox + k * a + 1}" y="${oy - k * b - 1}" font-size="3" fill="#b00000"${a < 0 ? ' text-anchor="end"' : ""}>${escaped(words.recede)}</text>`);
  }
  return { svg: parts.join(""), k };
}

// Text broken at spaces into lines of about width millimetres, at a font
// size in millimetres (a letter is about half as wide as it is high).
export function wrapped(text, width, size) {
  const most = Math.max(10, Math.floor(width / (size * 0.55)));
  const lines = [""];
  for (const word of text.split(" ")) {
    const last = lines[lines.length - 1];
    if (last && (last + " " + word).length > most) lines.push(word);
    else lines[lines.length - 1] = last ? last + " " + word : word;
  }
  return lines;
}

// A text at x (mm) whose start lies there, in the language's direction.
function textAt(x, y, t, size, rtl, extra = "") {
  return `<text x="${x}" y="${y}" font-size="${size}" text-anchor="start"${rtl ? ' direction="rtl"' : ""}${extra}>${escaped(t)}</text>`;
}

// The words and numbers below the drawing: the scale, the direction, the
// receding axis, the matrix (a column for each entry) and the vertex
// table, each block's numbers left to right, the blocks from the
// language's side.
function factsSvg(facts, top, width, rtl) {
  const edge = rtl ? width - MARGIN : MARGIN;
  const out = [];
  let y = top;
  for (const line of facts.lines.flatMap((t) => wrapped(t, width - 2 * MARGIN, 3.4))) {
    out.push(textAt(edge, y, line, 3.4, rtl));
    y += 5;
  }
  y += 3;
  // A block of cells, `span` millimetres wide, at `from` millimetres from the language's side.
  const block = (from, span, caption, rows, columnAt) => {
    const left = rtl ? width - MARGIN - from - span : MARGIN + from;
    out.push(textAt(rtl ? left + span : left, y, caption, 3.2, rtl, ' font-weight="bold"'));
    rows.forEach((row, r) => row.forEach((t, c) => out.push(
      `<text x="${left + columnAt(c)}" y="${y + 5 + 4.5 * r}" font-size="3" text-anchor="end" direction="ltr">${escaped(t)}</text>`)));
  };
  if (facts.matrix.length) block(0, 60, facts.matrixCaption, facts.matrix, (c) => 14 + 14 * c);
  block(facts.matrix.length ? 72 : 0, 108, facts.tableCaption, facts.rows, (c) => (c ? 10 + 32 * c : 5));
  return out.join("");
}

// One page, as SVG text.
function page(size, head, body) {
  const [w, h] = SHEETS[size];
  return `<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="${w}mm" height="${h}mm" viewBox="0 0 ${w} ${h}"`
    + ` font-family="DejaVu Sans, Liberation Sans, Arial, sans-serif" data-sheet="${size}">`
    + `<rect width="${w}" height="${h}" fill="#fff"/>${head}${body}</svg>\n`;
}

// The worksheet's pages for state s: [sheet] or, with a goal, [task, key].
// about: {points, strokes, solidName, size ("a4" or "letter")}.
export function worksheetPages(language, s, about) {
  const { points, strokes, solidName, size } = about;
  const [w] = SHEETS[size];
  const rtl = language.dir === "rtl";
  const frame = [MARGIN, 40, w - 2 * MARGIN, FRAME_HEIGHT];
  const title = (t, y, fontSize) => textAt(rtl ? w - MARGIN : MARGIN, y, t, fontSize, rtl);
  // The heading in up to three lines, the line for a name and the date under it.
  const head = (t) => {
    const lines = wrapped(t, w - 2 * MARGIN, 4.4).slice(0, 3);
    return lines.map((line, n) => title(line, 16 + 5.5 * n, 4.4)).join("") + title(language.words("sheetNameDate"), 16 + 5.5 * lines.length + 4, 3.6);
  };
  const sheet = (images, matrix, direction, withShadow, heading, extra) => {
    const drawing = paperDrawing({ ...points, images, goal: null }, strokes, matrix);
    const words = paperWords(language, drawing);
    const made = drawingSvg(drawing, images, frame, { shadow: withShadow ? drawing.shadow : null }, words);
    const facts = factsOf(language, { matrix, direction, words, point: drawing.recede.ratio === 0, scale: made.k,
                                      images: withShadow ? images : null, points, solidName, extra });
    return page(size, head(heading), made.svg + factsSvg(facts, frame[1] + frame[3] + 8, w, rtl));
  };
  if (!points.goal) return [sheet(points.images, s.matrix, s.direction, true, language.words("sheetTitle", { solid: solidName }))];
  const entries = projectionEntries(s.goal);
  const goalMatrix = s.matrix.map((row, r) => row.map((e, c) => (c === 2 && r < 2 ? entries[r] : e)));
  const task = language.words("sheetTask", { solid: solidName, direction: language.vector(s.goal) });
  return [sheet(points.goal, goalMatrix, s.goal, false, task, true),
          sheet(points.goal, goalMatrix, s.goal, true, language.words("sheetKey", { task }))];
}

// The lines of facts a sheet states.
function factsOf(language, { matrix, direction, words, point, scale, images, points, solidName, extra }) {
  const lines = [language.words("sheetSolid", { solid: solidName }), language.words("sheetDirection", { direction: language.vector(direction) })];
  if (images) lines.push(point ? language.words("paperMeasurePoint") : language.words("sheetRecede", { recede: words.recede }));
  lines.push(language.words("sheetScale", { scale: language.number(scale) }));
  if (extra) lines.push(language.words("sheetDrawHere"));
  return {
    lines,
    matrixCaption: language.words("matrixCaption"),
    matrix: images ? matrix.map((row) => row.map((e) => language.number(e))) : [],
    tableCaption: language.words(images ? "verticesCaption" : "sheetVertices"),
    rows: points.vertices.map((v, n) => [String(n + 1), language.vector(v), ...(images ? [language.vector(images[n])] : [])]),
  };
}
