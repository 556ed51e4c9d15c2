// The page as a teaching instrument, in Chromium (and the main points in
// Firefox ESR): a button for every key, the direction by value and the
// classical projections, numbers as a person reads them, reset, the saved
// picture, a link that restores the view, and a layout that fits.
import { after, before, describe, it } from "node:test";
import fs from "fs";
import os from "os";
import path from "path";
import { launch } from "./browser.js";
import { serve } from "./server.js";
import { PAGE, needPage, assert, f32, ready, settle, open, state, drag, onPage, makeLong, solidCount, typeInto } from "./page_helpers.js";
import { plain, english } from "./web.js";
import { PRESETS, projectionEntries } from "../../web/page/presets.js";
import { floatText, typedNumber } from "../../web/words/number_text.js";

const { words, number: peopleText } = english;

needPage();

let chromium, site;
before(async () => {
  chromium = await launch();
  site = await serve(PAGE);
});
after(async () => {
  await chromium.close();
  await site.close();
});

const rows = (page) => page.evaluate(() => window.veltrano.controls().filter((c) => c.keys));
const clickButton = (page, label) => page.click(`#buttons button[data-label="${label}"]`);
const picture = async (page) => (await page.$("#canvas")).screenshot();

// The steps of a middle drag of (dx, dy) pixels, one pixel at a time, as the program forms them.
function dragged(direction, dxs, dys) {
  let [x, y] = direction;
  for (const dx of dxs) x = f32(x + dx / 100);
  for (const dy of dys) y = f32(y - dy / 100);
  return [x, y, 2];
}

describe("buttons", () => {
  // A fresh page after act(page): its state and its picture. One page at a
  // time, since a page in the background gets no animation frames.
  async function after(act) {
    const { page, problems } = await open(chromium, site.url);
    await act(page);
    await settle(page);
    const result = { state: await state(page), picture: await picture(page), problems };
    await page.close();
    return result;
  }

  it("every key row has a button that does what its key does", async () => {
    const first = await open(chromium, site.url);
    const keyRows = await rows(first.page);
    await first.page.close();
    for (const row of keyRows) {
      const pressed = await after((page) => page.keyboard.press(row.keys[0]));
      const clicked = await after((page) => clickButton(page, row.label));
      assert.deepEqual(clicked.state, pressed.state, "button " + row.label);
      assert.ok(clicked.picture.equals(pressed.picture), "picture of " + row.label);
      assert.deepEqual(clicked.problems, []);
    }
  });

  it("switches and solids show whether they are on", async () => {
    const { page } = await open(chromium, site.url);
    const start = await state(page);
    const pressed = (label) => page.$eval(`#buttons button[data-label="${label}"]`, (b) => b.getAttribute("aria-pressed"));
    assert.equal(await pressed("c"), String(start.axes === 1));
    assert.equal(await pressed("x"), String(start.grid === 1));
    assert.equal(await pressed(String(start.solid)), "true");
    const other = start.solid === 1 ? 2 : 1;
    await clickButton(page, "x");
    await clickButton(page, String(other));
    await settle(page);
    assert.equal(await pressed("x"), String(start.grid === 0));
    assert.equal(await pressed(String(other)), "true");
    assert.equal(await pressed(String(start.solid)), "false");
    assert.equal(await pressed("p"), null, "a turn is no switch");
    await page.close();
  });
});

describe("the direction by value", () => {
  it("with fields=entries, the fields take the matrix's entries and the direction follows", async () => {
    const { page, problems } = await open(chromium, site.url + "?fields=entries");
    assert.equal(await page.$eval("#direction-legend", (e) => e.textContent), english.words("entriesLabel"));
    await typeInto(page, "#direction-x", "0.25");
    await page.keyboard.press("Tab");
    await typeInto(page, "#direction-y", "-0.35");
    await page.keyboard.press("Tab");
    await settle(page);
    const s = await state(page);
    assert.deepEqual([s.matrix[0][2], s.matrix[1][2]], [0.25, f32(-0.35)], "the entries typed");
    assert.deepEqual(s.direction, [0.5, f32(2 * f32(-0.35)), 2]);
    assert.equal(await page.$eval("#direction-y", (e) => e.value), "\u22120.35");
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("a typed value is stored as the float nearest it, as a drag's step is", async () => {
    const { page, problems } = await open(chromium, site.url);
    await typeInto(page, "#direction-x", "-0.07");
    await page.keyboard.press("Tab");
    await typeInto(page, "#direction-y", "0.3");
    await page.keyboard.press("Enter");
    await page.keyboard.press("Tab");
    await settle(page);
    const s = await state(page);
    assert.deepEqual(s.direction, [f32(0 - 7 / 100), f32(0.3), 2]);
    assert.equal(await page.$eval("#direction-y", (e) => e.value), "0.3");
    assert.equal(s.matrix[1][2], f32(f32(0.3) / 2));
    assert.equal(await page.$eval("#matrix tbody tr:nth-child(2) td:nth-child(4)", (e) => e.textContent), "0.15");
    // Not a number: refused, and the direction stays.
    await typeInto(page, "#direction-x", "e");
    await page.keyboard.press("Tab");
    assert.deepEqual((await state(page)).direction, s.direction);
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("the arrow keys in the picture are one-pixel middle drags, and the page does not scroll", async () => {
    const { page, problems } = await open(chromium, site.url, { width: 1300, height: 400 });
    const start = (await state(page)).direction;
    await makeLong(page);
    await page.evaluate(() => { window.scrollTo(0, 0); document.getElementById("canvas").focus({ preventScroll: true }); });
    for (const k of ["ArrowRight", "ArrowRight", "ArrowRight", "ArrowDown", "ArrowDown", "ArrowLeft", "ArrowUp"])
      await page.keyboard.press(k);
    await settle(page);
    // right, right, right, left: x steps -1, -1, -1, +1 pixels; down, down, up: y steps.
    assert.deepEqual((await state(page)).direction, dragged(start, [-1, -1, -1, 1], [-1, -1, 1]));
    assert.equal(await page.evaluate(() => window.scrollY), 0);
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("every preset gives its exact entries and says its name, and the classical ones are the textbooks'", async () => {
    const { page } = await open(chromium, site.url);
    for (const p of [...PRESETS].reverse()) {  // the last first, so that each click changes the direction
      const name = words("preset." + p.id);
      const [button] = await page.$$(`xpath/.//button[normalize-space()="${name}"]`);
      await button.click();
      await settle(page);
      const s = await state(page);
      assert.deepEqual([s.matrix[0][2], s.matrix[1][2]], plain(projectionEntries(p.direction)), name);
      assert.match(await page.$eval("#projection-name", (e) => e.textContent), new RegExp(name));
    }
    const entry = (id) => projectionEntries(PRESETS.find((p) => p.id === id).direction)[0];
    assert.deepEqual([entry("orthographic"), entry("cavalier"), entry("cabinet")], [0, f32(Math.SQRT1_2), f32(Math.SQRT2 / 4)]);
    await drag(page, "middle", [300, 300], [301, 300]);
    assert.equal(await page.$eval("#projection-name", (e) => e.textContent), "", "named only when exactly one");
    await page.close();
  });
});

describe("numbers", () => {
  it("show four digits at most with the exact float a hover or a focus away, in a matrix that keeps its shape", async () => {
    const { page } = await open(chromium, site.url);
    await page.evaluate(() => window.veltrano.setState({ direction: [0, 0, 2] }));  // to go negative
    for (let k = 0; k < 10; ++k) await drag(page, "middle", [300, 300], [303, 298]);  // three right, two up, ten times
    const s = await state(page);
    assert.equal(s.direction[0], dragged([0, 0], Array(10).fill(-3), [])[0]);
    const field = await page.$eval("#direction-x", (e) => [e.value, e.title]);
    assert.deepEqual(field, [peopleText(s.direction[0]), english.exact(s.direction[0])]);
    assert.ok(field[0].startsWith("\u2212") && field[0].length <= 6, field[0]);
    await page.focus("#direction-x");  // edited, the field holds the exact float
    assert.equal(await page.$eval("#direction-x", (e) => e.value), english.exact(s.direction[0]));
    assert.equal(f32(typedNumber(english.exact(s.direction[0]))), s.direction[0], "and it reads back as the float");
    const cells = await page.$$eval("#matrix tbody td", (all) => all.map((e) => [e.textContent, e.title, e.getBoundingClientRect().width]));
    assert.equal(cells.length, 16);
    assert.deepEqual(cells[2].slice(0, 2), [peopleText(s.matrix[0][2]), english.exact(s.matrix[0][2])]);
    assert.ok(cells.every(([, , w]) => Math.abs(w - cells[0][2]) < 1), "columns of one width: " + cells.map((c) => c[2]));
    assert.equal(await page.$eval("#distance", (e) => e.textContent), peopleText(s.distance));
    assert.equal(await page.$$eval("#matrix thead th[scope=col]", (e) => e.length), 4);
    assert.equal(await page.$$eval("#matrix tbody th[scope=row]", (e) => e.length), 4);
    await page.close();
  });

  it("a typed value takes a minus sign, a decimal comma or a point", async () => {
    const { page } = await open(chromium, site.url);
    for (const [text, value] of [["\u22120,25", -0.25], ["0.5", 0.5], ["-1,5", -1.5], ["\u2212.75", -0.75]]) {
      await typeInto(page, "#direction-x", text);
      await page.keyboard.press("Tab");
      await settle(page);
      assert.equal((await state(page)).direction[0], value, text);
    }
    await page.close();
  });
});

describe("the view", () => {
  it("reset gives what a fresh load gives", async () => {
    const fresh = await open(chromium, site.url);
    const freshState = await state(fresh.page), freshPicture = await picture(fresh.page);
    await fresh.page.close();
    const { page } = await open(chromium, site.url);
    for (const k of ["1", "x", "i", "p", "a", "z"]) await page.keyboard.press(k);
    await drag(page, "middle", [300, 300], [350, 280], 3);
    await drag(page, "left", [300, 300], [260, 330], 3);
    await page.click("#reset");
    await settle(page);
    await settle(page);
    assert.deepEqual(await state(page), freshState);
    assert.ok((await picture(page)).equals(freshPicture));
    await page.close();
  });

  it("the saved picture is the frame at 800 x 600 as the desktop draws it, whatever the picture's size, named veltrano.png", async () => {
    const { page, problems } = await open(chromium, site.url);
    assert.notEqual(await page.$eval("#canvas", (c) => c.width), 800, "the picture on screen has another size");
    await page.keyboard.press("x");
    await page.keyboard.press("i");
    await settle(page);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "saved-"));
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
    await page.click("#save");
    const file = path.join(folder, "veltrano.png");
    for (let k = 0; k < 100 && !fs.existsSync(file); ++k) await new Promise((r) => setTimeout(r, 100));
    const saved = fs.readFileSync(file);
    // The same frame shown at the desktop's size.
    const desktop = await open(chromium, site.url + "?size=800x600");
    await desktop.page.keyboard.press("x");
    await desktop.page.keyboard.press("i");
    await settle(desktop.page);
    const shown = await picture(desktop.page);
    await desktop.page.close();
    // Both decoded by the browser, pixel for pixel.
    const blank = await chromium.newPage();  // no policy there, to decode in
    const decode = (png) => blank.evaluate(async (b64) => {
      const bitmap = await createImageBitmap(await (await fetch("data:image/png;base64," + b64)).blob());
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = c.getContext("2d");
      g.drawImage(bitmap, 0, 0);
      const data = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
      let hash = 0;
      for (let k = 0; k < data.length; ++k) if (k % 4 !== 3) hash = (hash * 31 + data[k]) | 0;
      return [bitmap.width, bitmap.height, hash];
    }, png.toString("base64"));
    const [w, h, savedHash] = await decode(saved);
    assert.deepEqual([w, h], [800, 600]);
    assert.equal(savedHash, (await decode(shown))[2]);
    assert.deepEqual(problems, []);
    await blank.close();
    assert.equal(await page.$eval("#canvas", (c) => c.width) !== 800, true, "and the picture on screen as it was");
    await page.close();
  });

  it("a link made after drags and keys opens in exactly that state, and the same picture", async () => {
    const { page } = await open(chromium, site.url);
    const entries = await page.evaluate(() => window.history.length);
    for (const k of ["1", "x", "i", "z", "q", "w"]) await page.keyboard.press(k);
    await drag(page, "middle", [300, 300], [347, 271], 4);
    await drag(page, "left", [400, 300], [323, 344], 5);
    await drag(page, "right", [400, 300], [400, 287], 2);
    await settle(page);
    await page.waitForFunction(() => location.hash.includes("eye="), { timeout: 5000, polling: 100 });
    await new Promise((r) => setTimeout(r, 700));  // the address follows within half a second
    const link = await page.evaluate(() => location.href);
    const before = await state(page);
    const shown = await picture(page);
    assert.equal(await page.evaluate(() => window.history.length), entries, "no history entries");
    await page.close();
    const copy = await open(chromium, link);
    assert.deepEqual(await state(copy.page), before);
    await settle(copy.page);
    assert.ok((await picture(copy.page)).equals(shown));
    assert.deepEqual(copy.problems, []);
    await copy.page.close();
  });

  it("the address follows a slow drag once the hand has stopped half a second, once, not while it moves", async () => {
    const { page, problems } = await open(chromium, site.url);
    await new Promise((r) => setTimeout(r, 700));  // the start's state written first
    await page.evaluate(() => {
      window.addressWrites = [];
      const real = history.replaceState.bind(history);
      history.replaceState = (...args) => { window.addressWrites.push([performance.now(), args[2]]); real(...args); };
    });
    const [x, y] = await onPage(page, [300, 300]);
    await page.mouse.move(x, y);
    await page.mouse.down({ button: "middle" });
    const began = await page.evaluate(() => performance.now());
    for (let k = 1; k <= 40; ++k) {  // two seconds and more, a pixel every 50 ms
      await page.mouse.move(x + k, y);
      await new Promise((r) => setTimeout(r, 50));
    }
    await page.mouse.up({ button: "middle" });
    const ended = await page.evaluate(() => performance.now());
    await settle(page);
    await new Promise((r) => setTimeout(r, 800));
    const writes = await page.evaluate(() => window.addressWrites);
    assert.ok(ended - began > 2000, "the drag lasted");
    assert.deepEqual(writes.filter(([t]) => t < ended).map(([, link]) => link), [], "none while the hand moved");
    assert.equal(writes.length, 1, "one, once it stopped");
    assert.ok(writes[0][1].includes("#direction=" + (await state(page)).direction.map(floatText).join(",")), writes[0][1]);
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("full screen shows the picture alone at 4:3, and copy link copies the view's link", async () => {
    const { page, problems } = await open(chromium, site.url, { width: 1200, height: 700 });
    const start = await state(page);
    await page.click("#fullscreen");
    await page.waitForFunction(() => document.fullscreenElement && document.fullscreenElement.id === "picture",
                               { timeout: 5000, polling: 100 });
    await settle(page);
    const [w, h, vw, vh] = await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return [r.width, r.height, innerWidth, innerHeight];
    });
    assert.ok(Math.abs(w / h - 4 / 3) < 0.01 && w <= vw + 0.5 && h <= vh + 0.5, `${w} x ${h} in ${vw} x ${vh}`);
    assert.ok(Math.abs(w - vw) < 1 || Math.abs(h - vh) < 1, "as large as the screen allows");
    assert.equal(await page.evaluate(() => document.activeElement.id), "canvas", "the keys go on to the picture");
    await page.evaluate(() => document.exitFullscreen());
    await page.keyboard.press("x");
    await settle(page);
    await chromium.defaultBrowserContext().overridePermissions(site.url.replace(/\/$/, ""),
                                                               ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    await page.click("#copy-link");
    await page.waitForFunction(() => document.getElementById("announce").textContent.includes("copied"), { timeout: 5000, polling: 100 });
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.ok(copied.includes(`#direction=${start.direction.map(floatText).join(",")}&solid=${start.solid}&`), copied);
    assert.match(copied, new RegExp(`&grid=${1 - start.grid}&`));
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("a link's values that cannot be taken are refused one by one, and the rest are taken", async () => {
    const first = await open(chromium, site.url);
    const fresh = await state(first.page);
    const solids = await solidCount(first.page);
    await first.page.close();
    const { page, problems } = await open(chromium, site.url + `#solid=${solids + 1}` +
      "&pitch=2&eye=1,1,1&direction=1,0.5,3&grid=1&yaw=abc&rays=1&center=0.1,0,0&marker=2&utm=x");
    const s = await state(page);
    assert.equal(s.grid, 1);
    assert.equal(s.rays, 1);
    assert.deepEqual(s.center, [f32(0.1), 0, 0]);  // the centre moved; the eye follows at its distance
    assert.equal(s.solid, fresh.solid);
    assert.equal(s.pitch, fresh.pitch);
    assert.equal(s.yaw, fresh.yaw);
    assert.equal(s.marker, 0);
    assert.deepEqual(s.direction, fresh.direction);
    const notes = await page.$eval("#notes", (e) => e.textContent);
    for (const field of ["solid", "pitch", "eye", "direction", "yaw", "marker"]) assert.match(notes, new RegExp(field + ":"));
    assert.doesNotMatch(notes, /grid|utm/);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe("layout", () => {
  // Everything the student needs lies inside the viewport, nothing beyond it sideways.
  async function inView(page, width, height, which) {
    const boxes = await page.evaluate((which) => [...document.querySelectorAll(which)]
      .map((e) => { const r = e.getBoundingClientRect(); return [e.id || e.textContent, r.left, r.top, r.right, r.bottom]; }), which);
    for (const [name, left, top, right, bottom] of boxes) {
      assert.ok(left >= 0 && top >= 0 && right <= width + 0.5 && bottom <= height + 0.5,
                `${name} at ${[left, top, right, bottom].map(Math.round)} in ${width} x ${height}`);
    }
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), "no sideways scrolling");
  }

  // Without the paper view the whole panel fits beside the picture; with
  // it, the paper view and the pad under it do, and the rest follows below.
  for (const [width, height] of [[1366, 650], [1280, 600], [1024, 768]]) {
    it(`the picture, the buttons and the numbers all show at ${width} x ${height}, the paper view and the pad with it`, async () => {
      const { page } = await open(chromium, site.url + "?paper=0", { width, height });
      await inView(page, width, height, "#canvas, #buttons button, #direction-set, #matrix, #state");
      const canvas = await (await page.$("#canvas")).boundingBox();
      assert.ok(canvas.width >= 600, "the picture takes the room it has: " + canvas.width);
      await page.goto(site.url + "?paper=1");
      await ready(page);
      await inView(page, width, height, "#canvas, #paper-view, #pad, #direction-set");
      assert.equal((await (await page.$("#canvas")).boundingBox()).width, canvas.width, "the picture keeps its size");
      await page.close();
    });
  }

  for (const [device, width, height] of [["phone", 390, 844], ["tablet", 768, 1024]]) {
    it(`on a ${device}, the buttons come right under the picture, each 44 pixels at least`, async () => {
      const { page } = await open(chromium, site.url, { width, height, touch: true });
      const canvas = await (await page.$("#canvas")).boundingBox();
      assert.ok(canvas.width >= width - 30, "the picture across the screen");
      const buttons = await page.$$eval("#panel button, #panel select, #panel input:not([hidden])",
        (all) => all.filter((e) => e.offsetParent).map((e) => { const r = e.getBoundingClientRect(); return [r.top, r.width, r.height]; }));
      assert.ok(buttons[0][0] - (canvas.y + canvas.height) < 40, "the first button right under the picture");
      for (const [, w, h] of buttons) assert.ok(w >= 44 && h >= 44, `a target of ${w} x ${h}`);
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
      await page.close();
    });
  }
});

describe("in Firefox ESR", () => {
  let firefox;
  before(async () => { firefox = await launch("firefox"); });
  after(async () => { await firefox.close(); });

  it("buttons, a preset, typed values and a link that restores the view", async () => {
    const { page, problems } = await open(firefox, site.url);
    const start = await state(page);
    await clickButton(page, "x");
    await clickButton(page, "3");
    const [cabinet] = await page.$$(`xpath/.//button[normalize-space()="${words("preset.cabinet")}"]`);
    await cabinet.click();
    await settle(page);
    let s = await state(page);
    assert.equal(s.grid, 1 - start.grid);
    assert.equal(s.solid, 3);
    assert.equal(s.matrix[0][2], f32(Math.SQRT2 / 4));
    await typeInto(page, "#direction-x", "0.3");
    await page.keyboard.press("Tab");
    await drag(page, "left", [400, 300], [350, 320], 3);
    await new Promise((r) => setTimeout(r, 700));
    s = await state(page);
    assert.equal(s.direction[0], f32(0.3));
    const copy = await open(firefox, await page.evaluate(() => location.href));
    assert.deepEqual(await state(copy.page), s);
    assert.deepEqual(problems, []);
    assert.deepEqual(copy.problems, []);
    await copy.page.close();
    await page.close();
  });
});
