// The numbers of the state as a person reads them, each exact float a
// hover away: the projection matrix, the solid, the camera's distance and
// what is shown.
import { element, setText, setTitle } from "./element.js";

export function makeNumbers($, program, language) {
  const cells = [];  // the matrix's sixteen cells, made once
  const shown = new Map();  // each number's element and the value it shows
  // A number and its exact float as title, worked out only when it changed (most entries stay while the direction moves).
  const number = (e, value) => {
    if (Object.is(shown.get(e), value)) return;
    shown.set(e, value);
    setText(e, language.number(value));
    setTitle(e, language.exact(value));
  };
  return {
    build() {
      $("matrix").tBodies[0].replaceChildren(...[0, 1, 2, 3].map((r) => {
        const row = element("tr");
        const head = element("th", String(r + 1));
        head.scope = "row";
        const four = [0, 1, 2, 3].map(() => element("td", "", "number"));
        cells.push(...four);
        row.append(head, ...four);
        return row;
      }));
    },
    show(s) {
      const solid = program.table.solids[s.solid - 1];
      setText($("solid"), solid ? language.solidName(solid) : String(s.solid));
      number($("distance"), s.distance);
      const on = program.switches.filter((c) => s[c.changes] === 1).map((c) => language.named("caption." + c.caption, c.caption));
      setText($("shown"), on.length ? language.list(on) : language.words("nothingShown"));
      s.matrix.flat().forEach((e, k) => number(cells[k], e));
    },
  };
}
