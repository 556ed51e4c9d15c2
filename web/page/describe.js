// What the picture shows, in words a screen reader reaches and a sighted
// student can open: the projection named as textbooks name it, with its
// receding axis's length ratio and angle, how far each point's shadow moves
// per unit of height, and the selected solid's vertices beside their
// shadows, v and M * v, as the program works them out, and where each
// shadow lies on paper, (x, y).
import { setText, setTitle } from "./element.js";
import { classify } from "./presets.js";

// The projection of a state in one sentence of the language.
export function projectionWords(language, s) {
  const c = classify([s.matrix[0][2], s.matrix[1][2]]);
  return language.words("describe." + c.id, { ratio: language.number(c.ratio), angle: language.number(c.angle),
                                              offset: language.vector(c.per) });
}

// els: {description, summary, vertices (the table), about (its <details>)}.
export function makeDescription(els, language) {
  let rows = [];     // the vertex table's rows, kept to change only their text
  let last = null;   // what show() was last given, for the table once it is opened

  function table(points) {
    const count = points.count;
    const body = els.vertices.tBodies[0];
    while (rows.length > count) rows.pop().row.remove();
    while (rows.length < count) {
      const row = document.createElement("tr");
      const cells = [document.createElement("th"), document.createElement("td"), document.createElement("td"), document.createElement("td")];
      cells[0].scope = "row";
      row.append(...cells);
      body.append(row);
      rows.push({ row, cells });
    }
    rows.forEach(({ cells }, n) => {
      const onPaper = points.images[n].slice(0, 2);
      const texts = [String(n + 1), language.vector(points.vertices[n]), language.vector(points.images[n]), language.vector(onPaper)];
      cells.forEach((cell, k) => setText(cell, texts[k]));
      setTitle(cells[1], language.exactVector(points.vertices[n]));
      setTitle(cells[2], language.exactVector(points.images[n]));
      setTitle(cells[3], language.exactVector(onPaper));
    });
  }
  els.about.addEventListener("toggle", () => { if (els.about.open && last) table(last[2]()); });

  return {
    // The description and the summary; the table only while it is open
    // (points() works its rows out), and at once when it is opened.
    show(s, solidName, points) {
      last = [s, solidName, points];
      const words = projectionWords(language, s);
      setText(els.description, words);
      setText(els.summary, language.words("pictureSummary", { solid: solidName, projection: words }));
      if (els.about.open) table(points());
    },
  };
}
