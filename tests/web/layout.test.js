// The page's layout at the sizes students meet it (a phone either way up,
// a tablet, laptops, a projector, and 200 % zoom), in English and in
// Arabic, with each of two sets of fonts (a fresh Debian's DejaVu, and
// Liberation with Noto's Arabic), and in a language whose words are twice
// as long: nothing cut sideways, nothing over anything else, the picture
// (and, where the window is tall enough, the pad) above the fold, and no
// button left alone on a line of its group.
import { after, before, describe, it } from "node:test";
import fs from "fs";
import path from "path";
import { launch, FONT_SETS } from "./browser.js";
import { serve, pagePolicy } from "./server.js";
import { PAGE, needPage, assert, ready, whole, settle, pageCopy } from "./page_helpers.js";
import ENGLISH from "../../web/words/en.js";

needPage();

const SIZES = [[390, 844, true], [844, 390, true], [820, 1180, true], [1024, 768], [1280, 800], [1366, 650], [1920, 1080]];

// English's catalogue as the page loads it, every sentence twice over
// (placeholders and the language's own keys kept).
function doubledEnglish() {
  const doubled = Object.fromEntries(Object.entries(ENGLISH).map(([k, v]) => [k, /^(language|number|list|sentence)\./.test(k) ? v :
    v.split(/(\{\w+\})/).map((p) => (p.startsWith("{") ? p : p + p)).join("")]));
  return `document.currentScript.dispatchEvent(new CustomEvent("words",{detail:${JSON.stringify(doubled)}}));\n`;
}

let site, pseudo;
before(async () => {
  site = await serve(PAGE, { policy: pagePolicy(PAGE) });
  // A language whose every sentence is English's twice over, in a copy of the page.
  pseudo = await serve(pageCopy((folder) => {
    fs.writeFileSync(path.join(folder, "words", "en.js"), doubledEnglish());
  }), { policy: pagePolicy(PAGE) });
});
after(async () => {
  await site.close();
  await pseudo.close();
});

// Everything the student needs lies in the viewport or wholly below it,
// nothing overlaps, and every line of a group of buttons holds two or more.
async function checked(browser, url, width, height, ratio = 1, touch = false) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: touch, isMobile: touch });
  await page.goto(url, { waitUntil: "load" });
  await ready(page);
  await whole(page);
  // The drawing on paper open, as a student opens it on a phone.
  await page.evaluate(() => { document.getElementById("paper").open = true; });
  await settle(page);
  const at = `${url.split("?")[1] || "en"} at ${width} x ${height}`;
  const boxes = await page.evaluate(() => [...document.querySelectorAll("h1, #modes label, #canvas, #pad, #direction-set, .presets button, #buttons button, #matrix, #state, .view button, #paper summary, #paper-view, #paper-measure, .paper-row button")]
    .filter((e) => e.offsetParent || e.id === "canvas")
    .map((e) => { const r = e.getBoundingClientRect(); return [e.id || e.textContent.trim().slice(0, 20), r.left, r.top, r.right, r.bottom]; }));
  for (const [name, left, top, right] of boxes) assert.ok(left >= -0.5 && right <= width + 0.5, `${name} cut sideways, ${at}`);
  for (let i = 0; i < boxes.length; ++i)
    for (let j = i + 1; j < boxes.length; ++j) {
      const a = boxes[i], b = boxes[j];
      const overlap = Math.min(a[3], b[3]) - Math.max(a[1], b[1]) > 1 && Math.min(a[4], b[4]) - Math.max(a[2], b[2]) > 1;
      assert.ok(!overlap, `${a[0]} over ${b[0]}, ${at}`);
    }
  // The picture, and where the window is tall enough the pad too, above the fold.
  for (const id of height >= 600 ? ["#canvas", "#pad"] : ["#canvas"]) {
    const r = await (await page.$(id)).boundingBox();
    assert.ok(r.y + r.height <= height + 0.5, `${id} below the fold, ${at}`);
  }
  // No button alone on a line of a row of several: buttons share a line
  // when the middle of one lies within the height of the other.
  const lone = await page.evaluate(() => [...document.querySelectorAll(".group-keys, .presets, .view")].filter((row) => {
    const boxes = [...row.querySelectorAll("button")].filter((c) => c.offsetParent).map((c) => c.getBoundingClientRect());
    const lines = [];
    for (const b of boxes) {
      const line = lines.find((l) => (b.top + b.bottom) / 2 >= l[0].top && (b.top + b.bottom) / 2 <= l[0].bottom);
      if (line) line.push(b);
      else lines.push([b]);
    }
    return boxes.length > 1 && lines.some((l) => l.length === 1);
  }).map((row) => row.textContent.trim().slice(0, 40)));
  assert.deepEqual(lone, [], `lone buttons, ${at}`);
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), `no sideways scrolling, ${at}`);
  await page.close();
}

for (const fonts of Object.keys(FONT_SETS)) {
  describe(`with the fonts ${fonts}`, () => {
    let chromium;
    before(async () => { chromium = await launch("chromium", [], { fonts }); });
    after(() => chromium.close());

    for (const lang of ["en", "ar"]) {
      describe(`in ${lang}`, () => {
        for (const [width, height, touch] of SIZES)
          it(`has nothing cut or overlapping at ${width} x ${height}`, () => checked(chromium, `${site.url}?lang=${lang}`, width, height, 1, !!touch));
        it("has nothing cut or overlapping at 1024 x 768 zoomed to 200 %", () => checked(chromium, `${site.url}?lang=${lang}`, 512, 384, 2));
      });
    }
    describe("in a language whose words are twice as long", () => {
      for (const [width, height, touch] of SIZES)
        it(`has nothing cut or overlapping at ${width} x ${height}`, () => checked(chromium, pseudo.url + "?lang=en", width, height, 1, !!touch));
    });
  });
}

// Each assignment to a canvas's width or height remakes its buffer: the
// picture's is sized once, at the size it keeps, before its context is
// made, at every size (the drag-mode bar's room decided before the first
// layout, where the window's height bounds the picture).
describe("the picture's buffer", () => {
  let chromium;
  before(async () => { chromium = await launch(); });
  after(() => chromium.close());

  it("is sized once, at the size it keeps, before its context is made", async () => {
    for (const [width, height, touch] of [...SIZES, [1366, 768]]) {
      const page = await chromium.newPage();
      await page.setViewport({ width, height, deviceScaleFactor: touch ? 3 : 1, hasTouch: !!touch, isMobile: !!touch });
      await page.evaluateOnNewDocument(() => {
        window.canvasLog = [];
        const proto = HTMLCanvasElement.prototype;
        for (const side of ["width", "height"]) {
          const d = Object.getOwnPropertyDescriptor(proto, side);
          Object.defineProperty(proto, side, { ...d, set(v) { window.canvasLog.push(`${side} ${v}`); d.set.call(this, v); } });
        }
        const getContext = proto.getContext;
        proto.getContext = function (...args) { window.canvasLog.push("context"); return getContext.apply(this, args); };
      });
      await page.goto(site.url, { waitUntil: "load" });
      await ready(page);
      await whole(page);
      await settle(page);
      const { log, kept } = await page.evaluate(() => {
        const c = document.getElementById("canvas");
        return { log: window.canvasLog.filter((e, k, all) => e !== "context" || all.indexOf(e) === k), kept: [c.width, c.height] };
      });
      assert.deepEqual(log, [`width ${kept[0]}`, `height ${kept[1]}`, "context"], `at ${width} x ${height}`);
      await page.close();
    }
  });
});
