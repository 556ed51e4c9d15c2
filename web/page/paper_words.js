// The paper view's words in the page's language: its scale, the receding
// axis beside its arrow ("0.5 at 45°", or "a point"), the measures under it
// (each number to four digits, exact on hover), and what a screen reader
// hears of the drawing.

// What the description names: a layer's figure, and how far its copy lies
// beside it, by the receding axis's ratio. Their words are
// "paperFigure.<figure>" and "paperPart.<part>.<figure>".
export const FIGURES = Object.freeze(["square", "base"]);
export const PARTS = Object.freeze(["half", "whole", "other"]);

// The words of a drawing; with {points, solidName, plain}, its description
// too. The measures are parts, each {text} or {number, exact}, for the
// view to write as text and spans.
export function paperWords(language, drawing, about) {
  const { recede, unit } = drawing;
  const point = recede.ratio === 0;
  const words = {
    scale: language.words("paperScale", { unit: language.number(unit) }),
    recede: point ? language.words("paperPoint")
                  : language.words("paperRecede", { ratio: language.number(recede.ratio), angle: language.number(recede.angle) }),
    measure: point ? [{ text: language.words("paperMeasurePoint") }] : measureParts(language, recede),
  };
  if (about) words.description = descriptionOf(language, recede, { ...about, unit, recede: words.recede });
  return words;
}

// "The z axis on paper: length ratio 0.5, angle 45°": text, and each number with its exact value.
function measureParts(language, { ratio, angle }) {
  const marks = { ratio: "\u0001", angle: "\u0002" };
  const text = language.words("paperMeasure", marks);
  return text.split(/([\u0001\u0002])/).filter((t) => t).map((t) => {
    if (t !== marks.ratio && t !== marks.angle) return { text: t };
    const value = t === marks.ratio ? ratio : angle;
    return { number: language.number(value), exact: language.exact(value) };
  });
}

// The distinct heights of the points, lowest first.
const heightsOf = (vertices) => [...new Set(vertices.map((v) => v[2]))].sort((a, b) => a - b);

// Whether four points, in x and y, make a square: four equal sides and equal diagonals.
function isSquare(ps) {
  if (ps.length !== 4) return false;
  const d = [];
  for (let i = 0; i < 4; ++i) for (let j = i + 1; j < 4; ++j) d.push(Math.hypot(ps[i][0] - ps[j][0], ps[i][1] - ps[j][1]));
  d.sort((a, b) => a - b);
  return d[0] > 0 && d[3] - d[0] < 1e-6 && d[5] - d[4] < 1e-6 && Math.abs(d[4] - d[0] * Math.SQRT2) < 1e-5;
}

// A solid of two layers (a base and its copy higher up, as an unturned
// cube is) by its parts; any other by its vertex table; without numbers
// (plain, for a page that hides them), the arrow to measure on the grid.
function descriptionOf(language, recede, { points, solidName, plain, unit, recede: recedeWords }) {
  if (plain) return language.words("paperDescribe.plain", { solid: solidName, unit: language.number(unit) });
  const heights = heightsOf(points.vertices);
  const base = points.vertices.filter((v) => v[2] === heights[0]);
  const place = { solid: solidName, recede: recedeWords };
  if (heights.length !== 2 || base.length * 2 !== points.count) return language.words("paperDescribe.solid", place);
  const height = heights[1] - heights[0];
  const shape = isSquare(base) ? FIGURES[0] : FIGURES[1];
  const figure = language.words("paperFigure." + shape);
  if (recede.ratio === 0) return language.words("paperDescribe.point", { ...place, figure });
  const kind = PARTS[Math.abs(recede.ratio - 0.5) < 1e-6 ? 0 : Math.abs(recede.ratio - 1) < 1e-6 ? 1 : 2];
  const part = language.words(`paperPart.${kind}.${shape}`, { ratio: language.number(recede.ratio), edge: language.number(height) });
  return language.words("paperDescribe.layers", {
    ...place, figure, part, length: language.number(recede.ratio * height), angle: language.number(recede.angle),
  });
}
