// The drawing on paper and its worksheet, as a student and a teacher use
// them: the shadow's segments end exactly at M · v for each solid and
// direction, the receding axis's arrow, words and measures, the
// description said once a drag ends, the option, the worksheet's SVG
// (well-formed, drawn by rsvg-convert, in millimetres the scale times the
// program's floats, looking like the paper view) and Print to PDF.
import { after, before, describe, it } from "node:test";
import { execFileSync } from "child_process";
import fs from "fs";
import os from "os";
import path from "path";
import { PAGE, needPage, assert, f32, whole, settle, open, state, pressInPicture, chromiumAndPage } from "./page_helpers.js";
import { serve } from "./server.js";
import { english } from "./web.js";
import { PRESETS } from "../../web/page/presets.js";
import { PAPER_SQUARES } from "../../web/page/paper_drawing.js";
import { SHEET_SCALES, sheetOf } from "../../web/page/worksheet.js";

needPage();

const { words } = english;
let run;
before(async () => { run = await chromiumAndPage(); });
after(() => run.close());

// The directions tried: the classical ones, a negative x, and one far from the plane's normal.
const DIRECTIONS = [...PRESETS.map((p) => [p.id, p.direction]), ["negative x", [-1.3, 0.45, 2]], ["far", [9.5, -7.25, 2]]];

// "(1, −0.5, 3)" as the page writes an exact vector, as numbers.
const vectorOf = (text) => text.replace(/[()]/g, "").split(", ").map((t) => f32(Number(t.replace("\u2212", "-"))));
// A path's "M x y L x y ..." as its points.
const pointsOf = (d) => [...d.matchAll(/[ML](-?[\d.e+-]+) (-?[\d.e+-]+)/g)].map((m) => [Number(m[1]), Number(m[2])]);
const key = ([x, y]) => `${x} ${y}`;

// M · v as the program works it out: each entry (((0 + t1) + t2) + t3) + t4, every step a float.
function image(m, v) {
  const column = [...v, 1];
  return [0, 1].map((r) => column.reduce((sum, c, k) => f32(sum + f32(m[r][k] * c)), 0));
}

// The vertices as the description's table gives them, exactly, and the paper view's parts.
async function paperOf(page) {
  await page.evaluate(() => { document.getElementById("about").open = true; });
  await settle(page);
  return page.evaluate(() => {
    const rows = [...document.querySelectorAll("#vertices tbody tr")];
    const part = (c) => document.querySelector(".paper-svg ." + c);
    return {
      vertices: rows.map((r) => r.cells[1].title),
      onPaper: rows.map((r) => r.cells[3].title),
      shadow: part("paper-shadow").getAttribute("d"), goal: part("paper-goal").getAttribute("d"),
      arrow: part("paper-arrow").getAttribute("d"), dot: Number(part("paper-dot").getAttribute("r")),
      recede: part("paper-recede").textContent, scale: part("paper-scale").textContent,
      view: document.querySelector(".paper-svg").getAttribute("viewBox").split(" ").map(Number),
      measure: document.getElementById("paper-measure").textContent,
      exact: [...document.querySelectorAll("#paper-measure span")].map((s) => [s.textContent, s.title]),
    };
  });
}

describe("the drawing on paper", () => {
  it("ends every segment of the shadow and the goal's outline at M · v, for each solid and direction, and fits them in its squares", async () => {
    const { page, problems } = await open(run.chromium, run.site.url);
    const solids = await page.evaluate(() => window.veltrano.controls().filter((c) => c.solid).length);
    for (let solid = 1; solid <= solids; ++solid)
      for (const [name, direction] of DIRECTIONS) {
        await page.evaluate((s) => window.veltrano.setState(s), { solid, direction, goal: [0.4, -0.3, 2] });
        await settle(page);
        const s = await state(page);
        const paper = await paperOf(page);
        const vertices = paper.vertices.map(vectorOf);
        const shadow = new Set(vertices.map((v) => key(image(s.matrix, v))));
        const at = `solid ${solid}, ${name}`;
        assert.deepEqual(new Set(pointsOf(paper.shadow).map(key)), shadow, at);
        const goal = [[1, 0, 0, 0], [0, 1, 0, 0]].map((row, r) => row.map((e, c) => (c === 2 ? f32(s.goal[r] / s.goal[2]) : e)));
        assert.deepEqual(new Set(pointsOf(paper.goal).map(key)), new Set(vertices.map((v) => key(image(goal, v)))), at + ", goal");
        assert.deepEqual(paper.onPaper.map(vectorOf).map(key), vertices.map((v) => key(image(s.matrix, v))), at + ", the table's column");
        // The whole drawing inside the view, on a 1-2-5 step of squares.
        const [x0, top, size] = paper.view;
        const unit = size / PAPER_SQUARES;
        assert.match(String(unit), /^[125]0*$/, at);
        assert.equal(paper.scale, words("paperScale", { unit: String(unit) }));
        const all = [...pointsOf(paper.shadow), ...pointsOf(paper.goal), [0, 0], [s.matrix[0][2], s.matrix[1][2]]];
        for (const [x, y] of all)
          assert.ok(x > x0 && x < x0 + size && -y > top && -y < top + size, `${at}: (${x}, ${y}) outside ${paper.view}`);
        const extent = Math.max(...[0, 1].map((k) => Math.max(...all.map((p) => p[k])) - Math.min(...all.map((p) => p[k]))));
        const smaller = String(unit)[0] === "5" ? (unit * 2) / 5 : unit / 2;
        assert.ok(unit === 1 || extent > (PAPER_SQUARES - 2) * smaller, `${at}: ${unit} a square, where ${smaller} would hold ${extent}`);
      }
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("keeps its squares still while a student steps the direction back and forth, and fits them again once the drawing leaves them", async () => {
    const { page } = await open(run.chromium, run.site.url);
    const view = () => page.$eval(".paper-svg", (e) => e.getAttribute("viewBox"));
    const start = await view();
    const seen = new Set();
    for (const key of ["ArrowRight", "ArrowLeft", "ArrowRight", "ArrowLeft", "ArrowUp", "ArrowDown", "ArrowUp", "ArrowDown"]) {
      await pressInPicture(page, key);
      await settle(page);
      seen.add(await view());
    }
    assert.deepEqual([...seen], [start], "one grid for the fine steps");
    // Far off to one side: the drawing no longer fits the squares it had, which follow it.
    await page.evaluate(() => window.veltrano.setState({ direction: [9.5, -7.25, 2] }));
    await settle(page);
    assert.notEqual(await view(), start);
    await page.close();
  });

  it("draws the receding axis as the shadow of a unit segment along z, with its ratio and angle, exact on hover", async () => {
    const { page } = await open(run.chromium, run.site.url);
    const expected = { orthographic: words("paperPoint"), cavalier: "1 at 45°", cabinet: "0.5 at 45°" };
    for (const p of PRESETS) {
      await page.evaluate((direction) => window.veltrano.setState({ direction }), p.direction);
      await settle(page);
      const [s, paper] = [await state(page), await paperOf(page)];
      assert.equal(paper.recede, expected[p.id], p.id);
      const tip = [s.matrix[0][2], s.matrix[1][2]];
      if (p.ratio === 0) {
        assert.ok(paper.dot > 0 && paper.arrow === "", "a dot, no arrow");
        assert.equal(paper.measure, words("paperMeasurePoint"));
      } else {
        assert.deepEqual(pointsOf(paper.arrow)[1], tip, "the arrow ends at entries (1, 3) and (2, 3)");
        assert.equal(paper.dot, 0);
        const exact = [Math.hypot(...tip), (Math.atan2(tip[1], tip[0]) * 180) / Math.PI];
        assert.deepEqual(paper.exact.map((e) => f32(Number(e[1]))), exact.map(f32), "exact on hover");
        assert.deepEqual(paper.exact.map((e) => e[0]), [String(p.ratio), "45"], "four digits");
      }
    }
    await page.close();
  });

  it("says what it shows once a drag ends, never during it, follows the solid turned, and its grid switches off", async () => {
    const { page } = await open(run.chromium, run.site.url);
    const cabinet = PRESETS.find((p) => p.id === "cabinet").direction;
    await page.evaluate((direction) => window.veltrano.setState({ solid: 1, direction }), cabinet);
    await settle(page);
    const description = () => page.$eval("#paper-description", (e) => e.textContent);
    assert.match(await description(), /the cube's shadow: a square and its copy moved by 1 at 45°, half its edge of 2/);
    assert.equal(await page.$eval("#paper-view", (e) => [e.getAttribute("role"), e.getAttribute("aria-describedby")].join()), "img,paper-description");
    const before = await description();
    const drawn = (await paperOf(page)).shadow;
    const box = await (await page.$("#canvas")).boundingBox();
    await page.mouse.move(box.x + 300, box.y + 300);
    await page.mouse.down({ button: "middle" });
    for (let k = 1; k <= 8; ++k) {
      await page.mouse.move(box.x + 300 + 4 * k, box.y + 300);
      await settle(page);
      assert.equal(await description(), before, "unchanged during the drag, step " + k);
    }
    const during = (await paperOf(page)).shadow;
    await page.mouse.up({ button: "middle" });
    await settle(page);
    assert.notEqual(await description(), before, "said once it ends");
    assert.notEqual(during, drawn, "the drawing itself followed the drag");
    await page.click("#paper-grid");
    assert.equal(await page.$eval(".paper-grid", (e) => [e.getAttribute("d"), document.getElementById("paper-grid").getAttribute("aria-pressed")].join()), ",false");
    // Turning the solid is no change of the state, yet its shadow and the words follow.
    const [unturned, said] = [(await paperOf(page)).shadow, await description()];
    const turn = await page.evaluate(() => window.veltrano.controls().find((c) => c.group === "turn").keys[0]);
    await pressInPicture(page, turn);
    await settle(page);
    assert.notEqual((await paperOf(page)).shadow, unturned, "the turned solid's shadow");
    assert.notEqual(await description(), said);
    assert.doesNotMatch(await description(), /a square and its copy/, "no longer two squares");
    await page.close();
  });

  it("is hidden by paper=0 and shown by setOptions, which refuses a bad value and changes nothing", async () => {
    const { page } = await open(run.chromium, run.site.url + "?paper=0");
    const shown = () => page.$eval("#paper", (e) => !e.hidden && e.offsetParent !== null);
    assert.equal(await shown(), false);
    await page.evaluate(() => window.veltrano.setOptions({ paper: 1 }));
    assert.equal(await shown(), true);
    const refused = await page.evaluate(() => { try { window.veltrano.setOptions({ paper: "yes" }); } catch (e) { return [e.name, e.code, e.field]; } });
    assert.deepEqual(refused, ["TypeError", "optionIs01", "paper"]);
    assert.equal(await shown(), true);
    await page.close();
  });
});

// Runs a program on an SVG file; returns its output.
const tool = (name, ...args) => execFileSync(name, args, { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });

describe("the worksheet", () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "worksheet-"));
  const file = (name, text) => { const f = path.join(dir, name); fs.writeFileSync(f, text); return f; };

  it("is well-formed SVG on A4 or Letter, drawn by rsvg-convert, its drawing the scale times the program's floats", async () => {
    const { page } = await open(run.chromium, run.site.url);
    for (const [name, direction, scale] of [["cabinet", PRESETS[2].direction, SHEET_SCALES[0]], ["far", [9.5, -7.25, 2], SHEET_SCALES[2]],
                                            ["farther", [60, -45, 2], null]]) {
      await page.evaluate((direction) => window.veltrano.setState({ solid: 1, direction, goal: null }), direction);
      await settle(page);
      const s = await state(page);
      const vertices = (await paperOf(page)).vertices.map(vectorOf);
      for (const size of ["a4", "letter"]) {
        const svg = await page.evaluate((size) => window.veltrano.worksheet({ size }), size);
        const sheet = file(`${name}-${size}.svg`, svg);
        tool("xmllint", "--noout", sheet);
        const png = path.join(dir, `${name}-${size}.png`);
        tool("rsvg-convert", "-d", "50", "-p", "50", "-o", png, sheet);
        assert.ok(fs.statSync(png).size > 1000, "drawn");
        assert.match(svg, size === "a4" ? /width="210mm" height="297mm"/ : /width="215.9mm" height="279.4mm"/);
        const k = Number(/Scale: 1 unit = ([\d.]+) mm/.exec(svg)[1]);
        if (scale) assert.equal(k, scale, "the largest scale that fits");
        else assert.ok(k < SHEET_SCALES.at(-1), "smaller than 5 mm per unit, stated");
        const drawn = new Set(pointsOf(/class="shadow" d="([^"]+)"/.exec(svg)[1]).map(key));
        assert.deepEqual(drawn, new Set(vertices.map((v) => key(image(s.matrix, v).map((c) => k * c)))), `${name} on ${size}`);
        for (const text of [words("sheetNameDate"), "cube", words("matrixCaption")]) assert.ok(svg.includes(text), text);
      }
    }
    await page.close();
  });

  it("gives the task on an empty grid and its answer key with a goal, and refuses what it cannot make", async () => {
    const { page } = await open(run.chromium, run.site.url);
    await page.evaluate(() => window.veltrano.setState({ solid: 1, goal: [-0.6, 0.8, 2] }));
    await settle(page);
    const [task, answer] = await page.evaluate(() => [window.veltrano.worksheet(), window.veltrano.worksheet({ key: true })]);
    assert.doesNotMatch(task, /class="shadow"/, "the task's grid is empty");
    assert.match(task, /Draw the shadow of the cube/);
    assert.match(answer, /class="shadow"/);
    tool("xmllint", "--noout", file("task.svg", task), file("answer.svg", answer));
    await page.evaluate(() => window.veltrano.setState({ goal: null }));
    const refusals = await page.evaluate(() => [{ key: true }, { size: "a3" }, { key: 1 }, "a4", { size: "a4", pages: 2 }].map((o) => {
      try { window.veltrano.worksheet(o); } catch (e) { return [e.name, e.code]; }
    }));
    assert.deepEqual(refusals, [["Error", "noAnswerKey"], ...Array(4).fill(["TypeError", "worksheetIs"])]);
    await page.close();
  });

  it("looks like the paper view: the same shadow, drawn by rsvg-convert", async () => {
    const { page } = await open(run.chromium, run.site.url);
    await page.evaluate((direction) => window.veltrano.setState({ solid: 1, direction, goal: null }), [-1.3, 0.45, 2]);
    await settle(page);
    await page.click("#paper-grid");  // the grid off: only the drawing's lines
    const view = await (await page.$(".paper-svg")).screenshot({ encoding: "base64" });
    const png = path.join(dir, "look.png");
    tool("rsvg-convert", "-d", "96", "-p", "96", "-o", png, file("look.svg", await page.evaluate(() => window.veltrano.worksheet())));
    // Each picture's blue, cropped to its box, as a grid of 16 x 16 cells inked or not.
    const cells = (data) => page.evaluate(async (data) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const c = new OffscreenCanvas(image.width, image.height);
      const g = c.getContext("2d");
      g.drawImage(image, 0, 0);
      const { data: px } = g.getImageData(0, 0, c.width, c.height);
      const blue = [];
      for (let y = 0; y < c.height; ++y) for (let x = 0; x < c.width; ++x) {
        const [r, gr, b] = [px[4 * (y * c.width + x)], px[4 * (y * c.width + x) + 1], px[4 * (y * c.width + x) + 2]];
        if (b > 140 && r < 110 && gr < 130) blue.push([x, y]);
      }
      const [x0, x1] = [Math.min(...blue.map((p) => p[0])), Math.max(...blue.map((p) => p[0]))];
      const [y0, y1] = [Math.min(...blue.map((p) => p[1])), Math.max(...blue.map((p) => p[1]))];
      const grid = new Set(blue.map(([x, y]) => `${Math.min(15, Math.floor((16 * (x - x0)) / (x1 - x0 + 1)))},${Math.min(15, Math.floor((16 * (y - y0)) / (y1 - y0 + 1)))}`));
      return { grid: [...grid], aspect: (x1 - x0) / (y1 - y0) };
    }, data);
    const [a, b] = [await cells(view), await cells(fs.readFileSync(png).toString("base64"))];
    assert.ok(Math.abs(a.aspect - b.aspect) < 0.06, `the same proportions: ${a.aspect} and ${b.aspect}`);
    const both = a.grid.filter((c) => b.grid.includes(c)).length;
    assert.ok(both / new Set([...a.grid, ...b.grid]).size > 0.8, `the same lines: ${both} of ${a.grid.length} and ${b.grid.length} cells`);
    await page.close();
  });

  it("prints one page, two with the answer key, alone; in a sandboxed frame it shows the sheets to save and says so", async () => {
    const { page, problems } = await open(run.chromium, run.site.url);
    await page.evaluate(() => { window.printed = 0; window.print = () => { window.printed += 1; }; });
    for (const [goal, pages] of [[null, 1], [[-0.6, 0.8, 2], 2]]) {
      await page.evaluate((goal) => window.veltrano.setState({ solid: 1, goal }), goal);
      await settle(page);
      const printed = await page.evaluate(() => window.printed);
      await page.click("#worksheet");
      await page.waitForFunction((n) => window.printed > n, { polling: 50, timeout: 5000 }, printed);
      const pdf = path.join(dir, `print-${pages}.pdf`);
      fs.writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
      const info = tool("pdfinfo", pdf);
      assert.match(info, new RegExp(`Pages:\\s+${pages}\\n`), info);
      const sheet = sheetOf(await page.evaluate(() => navigator.languages));
      assert.match(info, sheet === "a4" ? /Page size:\s+595.\d+ x 841.\d+ pts \(A4\)/ : /Page size:\s+612 x 792 pts \(letter\)/);
      await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
    }
    assert.equal(await page.$eval("#sheets", (e) => e.childElementCount), 0, "the sheets go once printed");
    // A course's sandboxed frame, which may not print: the sheets shown, each with its link.
    const host = await run.chromium.newPage();
    await host.setContent(`<iframe src="${run.site.url}" sandbox="allow-scripts" width="1200" height="900"></iframe>`);
    const frame = await (await host.waitForSelector("iframe")).contentFrame();
    await whole(frame);
    await frame.click("#worksheet");
    const shown = await frame.$eval("#sheets", (e) => [!e.hidden, e.querySelectorAll("img").length, e.querySelector("a").download,
                                                        e.querySelector("p").textContent]);
    assert.deepEqual(shown, [true, 1, "veltrano-worksheet.svg", words("sheetHow")]);
    assert.equal(await frame.$eval("#announce", (e) => e.textContent), words("sheetShown"));
    assert.deepEqual(problems, []);
    await Promise.all([page.close(), host.close()]);
  });
});

describe("in the exercise", () => {
  let plain;  // the folder as a plain server gives it, the exercise's frame of the same origin
  before(async () => { plain = await serve(PAGE); });
  after(() => plain.close());
  // The exercise's page in its frame, once its task is set.
  async function framed(kind) {
    const page = await run.chromium.newPage();
    await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
    await page.goto(plain.url + `exercise.html?kind=${kind}&solid=cube`, { waitUntil: "load" });
    const frame = await (await page.$("#frame")).contentFrame();
    await frame.waitForFunction(() => window.veltrano && !document.getElementById("panel").hidden, { polling: 50, timeout: 30000 });
    await page.waitForFunction(() => !document.body.classList.contains("settling"), { polling: 50, timeout: 10000 });
    return { page, frame };
  }
  const shown = (frame, query) => frame.$eval(query, (e) => e.getClientRects().length > 0 && getComputedStyle(e).display !== "none");

  it("the match kind draws the goal's outline on paper, open even on a phone", async () => {
    const { page, frame } = await framed("match");
    assert.equal(await frame.$eval("#paper", (e) => !e.hidden && e.open), true);
    const s = await frame.evaluate(() => window.veltrano.state());
    assert.ok(s.goal, "a goal is set");
    assert.notEqual(await frame.$eval(".paper-goal", (e) => e.getAttribute("d")), "", "its outline drawn");
    await page.close();
  });

  it("the name kind points at the receding arrow without giving its numbers", async () => {
    const { page, frame } = await framed("name");
    for (const query of ["#paper-view", ".paper-arrow, .paper-dot"]) assert.equal(await shown(frame, query), true, query);
    for (const query of ["#paper-measure", ".paper-recede", "#worksheet"]) assert.equal(await shown(frame, query), false, query);
    const unit = await frame.$eval(".paper-scale", (e) => e.textContent.split("=").pop().trim());
    assert.equal(await frame.$eval("#paper-description", (e) => e.textContent), words("paperDescribe.plain", { solid: "cube", unit }));
    assert.match(await page.$eval("body", (e) => e.textContent), new RegExp(words("howName").slice(0, 40).replace(/[.*+?^${}()|[\]\\]/g, "\\$&")));
    await page.close();
  });
});
