// The page as students use it on phones, tablets, laptops and projectors,
// in Chromium (and the direction pad in Firefox ESR): the direction in the
// hand, the drag's mode and its locks, the picture at the screen's pixels,
// the words said after each action, the description of the shadow, states
// that show in forced colours, and touch on the page and in a course's
// frame. (Its layout at each size is layout.test.js's.)
import { after, before, describe, it } from "node:test";
import { launch } from "./browser.js";
import { serve } from "./server.js";
import { needPage, assert, f32, ready, settle, open, state, worked, drag, folderWith, call, chromiumAndPage } from "./page_helpers.js";
import { english } from "./web.js";
import { PAD_RANGE } from "../../web/page/pad.js";
import { floatText } from "../../web/words/number_text.js";

needPage();

const { words, number: peopleText } = english;
const sentence = (...said) => words("saySentence", { parts: said.join("; ") });

let chromium, site, started;
before(async () => ({ chromium, site } = started = await chromiumAndPage()));
after(() => started.close());

// The direction after one-pixel middle drags: dx steps (right positive)
// lower x, dy steps (up positive) raise y, each in double stored as float.
function stepped([x, y], dxs, dys) {
  for (const dx of dxs) x = f32(x - dx / 100);
  for (const dy of dys) y = f32(y + dy / 100);
  return [x, y, 2];
}

// Where the pad's dot for direction (x, y) is on the page.
async function padPoint(page, [x, y]) {
  const r = await (await page.$("#pad")).boundingBox();
  return [r.x + (x / PAD_RANGE + 1) / 2 * r.width, r.y + (1 - y / PAD_RANGE) / 2 * r.height];
}

describe("the direction pad", () => {
  for (const kind of ["chromium", "firefox"]) {
    it(`moves the direction exactly as one-pixel middle drags do, by hand and by keys, in ${kind}`, async () => {
      const browser = kind === "chromium" ? chromium : await launch("firefox");
      try {
        const { page, problems } = await open(browser, site.url);
        const start = (await state(page)).direction;
        // Keys: right three times, up once, Shift+left (ten steps in turn).
        await page.focus("#pad");
        for (const k of ["ArrowRight", "ArrowRight", "ArrowRight", "ArrowUp"]) await page.keyboard.press(k);
        await page.keyboard.down("Shift");
        await page.keyboard.press("ArrowLeft");
        await page.keyboard.up("Shift");
        await settle(page);
        // Right is a middle drag to the left: x grows.
        const keyed = stepped(start, [-1, -1, -1, ...Array(10).fill(1)], [1]);
        assert.deepEqual((await state(page)).direction, keyed);
        // A drag of the dot to (0.5, -0.25): the steps there, each a pixel's.
        const [x0, y0] = await padPoint(page, keyed);
        const [x1, y1] = await padPoint(page, [0.5, -0.25]);
        await page.mouse.move(x0, y0);
        await page.mouse.down();
        await page.mouse.move(x1, y1, { steps: 4 });
        await page.mouse.up();
        await settle(page);
        const s = await state(page);
        assert.ok(Math.abs(s.direction[0] - 0.5) < 0.02 && Math.abs(s.direction[1] + 0.25) < 0.02, String(s.direction));
        const nx = Math.round((s.direction[0] - keyed[0]) / 0.01), ny = Math.round((s.direction[1] - keyed[1]) / 0.01);
        assert.deepEqual(s.direction, stepped(keyed, Array(Math.abs(nx)).fill(-Math.sign(nx)), Array(Math.abs(ny)).fill(Math.sign(ny))));
        assert.match(await page.$eval("#pad", (e) => e.getAttribute("aria-valuetext")),
                     new RegExp("x " + peopleText(s.direction[0]) + ", y " + peopleText(s.direction[1])));
        // Beyond the pad's range: the dot stays at the edge and says so, the direction keeps its value.
        await call(page, (v, r) => v.setState({ direction: [r + 1, 0, 2] }), PAD_RANGE);
        await settle(page);
        assert.equal((await state(page)).direction[0], PAD_RANGE + 1);
        assert.equal(await page.$eval("#pad-note", (e) => e.hidden), false);
        const [dotX, edgeX] = await page.evaluate(() => {
          const dot = document.getElementById("pad-dot").getBoundingClientRect();
          const pad = document.getElementById("pad");
          return [dot.x + dot.width / 2, pad.getBoundingClientRect().x + pad.clientLeft + pad.clientWidth];
        });
        assert.ok(Math.abs(dotX - edgeX) < 0.5, `the dot at the pad's right edge: ${dotX} against ${edgeX}`);
        assert.deepEqual(problems, []);
        await page.close();
      } finally {
        if (kind === "firefox") await browser.close();
      }
    });
  }
});

describe("keeping up with the hand", () => {
  it("the pad's dot follows every key's frame, the numbers at most ten times a second, caught up once the keys stop", async () => {
    const { page, problems } = await open(chromium, site.url);
    await worked(page);
    await page.evaluate(() => {
      const [dot, matrix] = ["pad-dot", "matrix"].map((id) => document.getElementById(id));
      window.moves = { dot: 0, numbers: [] };
      new MutationObserver(() => ++window.moves.dot).observe(dot, { attributes: true, attributeFilter: ["style"] });
      // The time a cell's text is written, not when an observer hears of it (after all else the task does).
      for (const [proto, name] of [[CharacterData.prototype, "data"], [Node.prototype, "textContent"]]) {
        const { get, set } = Object.getOwnPropertyDescriptor(proto, name);
        Object.defineProperty(proto, name, { get, set(value) { if (matrix.contains(this)) window.moves.numbers.push(performance.now()); set.call(this, value); } });
      }
    });
    await page.focus("#canvas");
    const keys = 30;
    const from = await page.evaluate(() => performance.now());
    for (let k = 0; k < keys; ++k) {
      await page.keyboard.press("ArrowLeft");
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
    }
    const to = await page.evaluate(() => performance.now());
    await settle(page);
    const { dot, numbers } = await page.evaluate(() => window.moves);
    assert.ok(dot >= keys * 0.8, `the dot moved ${dot} times for ${keys} keys`);
    // The matrix's cells change together, once a showing: the showings are a tenth of a second
    // apart, however fast or slow the keys came (a busy machine sends them slower).
    const shown = numbers.filter((t, k) => k === 0 || t - numbers[k - 1] > 20);
    assert.ok(shown.length >= 2 && shown.length <= 2 + (to - from) / 100 && shown.length < keys, `the numbers shown ${shown.length} times in ${to - from} ms`);
    shown.slice(1).forEach((t, k) => assert.ok(t - shown[k] >= 95, `${t - shown[k]} ms between showings`));
    const s = await state(page);
    assert.equal(await page.$eval("#matrix tbody tr td", (e) => e.textContent), peopleText(s.matrix[0][0]));
    assert.equal(await page.$eval("#matrix tbody tr td:nth-of-type(3)", (e) => e.textContent), peopleText(s.matrix[0][2]));
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe("the drag's mode", () => {
  it("is switched on the picture's corner, and under a lock offers only what it allows", async () => {
    const { page } = await open(chromium, site.url);
    const offered = () => page.$$eval("#modes label", (all) => all.filter((l) => !l.hidden).map((l) => l.querySelector("input").value));
    assert.deepEqual(await offered(), ["orbit", "direction", "zoom"]);
    await page.click('#modes label:has(input[value="direction"])');
    const start = await state(page);
    await drag(page, "left", [300, 300], [310, 300]);
    assert.equal((await state(page)).direction[0], f32(start.direction[0] - 0.1));
    await page.close();
    const cases = [["?lock=camera", [], "direction"], ["?lock=direction", ["orbit", "zoom"], "orbit"],
                   ["?lock=direction&mode=zoom", ["orbit", "zoom"], "zoom"], ["?lock=camera&mode=orbit", [], "direction"]];
    for (const [query, modes, mode] of cases) {
      const locked = await open(chromium, site.url + query);
      const shown = await locked.page.$eval("#modes", (e) => !e.hidden);
      assert.deepEqual(shown ? await locked.page.$$eval("#modes label", (all) => all.filter((l) => !l.hidden).map((l) => l.querySelector("input").value)) : [],
                       modes, query);
      const before = await state(locked.page);
      await drag(locked.page, "left", [300, 300], [310, 290]);
      const s = await state(locked.page);
      if (mode === "direction") assert.notDeepEqual(s.direction, before.direction, query);
      if (mode === "orbit") assert.notEqual(s.yaw, before.yaw, query);
      if (mode === "zoom") assert.notEqual(s.distance, before.distance, query);
      await locked.page.close();
    }
  });
});

describe("the picture", () => {
  it("is drawn at the screen's device pixels, its lines as wide in CSS pixels", async () => {
    for (const ratio of [1, 1.5, 2, 2.625, 3]) {
      const page = await chromium.newPage();
      await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: ratio });
      await page.goto(site.url, { waitUntil: "load" });
      await ready(page);
      await settle(page);
      const [css, buffer] = await page.$eval("#canvas", (c) => { const r = c.getBoundingClientRect(); return [[r.width, r.height], [c.width, c.height]]; });
      assert.deepEqual(buffer, [Math.round(css[0] * ratio), Math.round(css[1] * ratio)], "ratio " + ratio);
      await page.close();
    }
  });

  it("grows with the window at 4:3, and size= fixes it in CSS pixels", async () => {
    const { page } = await open(chromium, site.url, { width: 1920, height: 1080 });
    const big = await (await page.$("#canvas")).boundingBox();
    assert.ok(big.width * big.height > 0.45 * 1920 * 1080, `${big.width} x ${big.height}`);
    assert.ok(Math.abs(big.width / big.height - 4 / 3) < 0.01);
    await page.close();
    const fixed = await open(chromium, site.url + "?size=640x480", { width: 1920, height: 1080 });
    const box = await (await fixed.page.$("#canvas")).boundingBox();
    assert.deepEqual([box.width, box.height], [640, 480]);
    await fixed.page.close();
  });
});

describe("the words said", () => {
  it("after each kind of action say once what it changed, and nothing while a drag goes on", async () => {
    const { page, problems } = await open(chromium, site.url + "?size=800x600");
    await worked(page);
    const said = () => page.$eval("#announce", (e) => e.textContent);
    const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(r)))));
    const start = await state(page);
    const rows = await page.evaluate(() => window.veltrano.controls());
    const caption = (label) => rows.find((r) => r.label === label).caption;
    const table = [
      ["key 1", () => page.keyboard.press("1"), sentence(words("saySolid", { solid: "cube" }))],
      ["key x", () => page.keyboard.press("x"), sentence(words("saySwitchOn", { caption: caption("x") }))],
      ["key x again", () => page.keyboard.press("x"), sentence(words("saySwitchOff", { caption: caption("x") }))],
      ["key p", () => page.keyboard.press("p"), sentence(words("sayTurn", { way: caption("p") }))],
      ["key q", () => page.keyboard.press("q"), sentence(words("sayPan", { center: "0.1, 0, 0" }))],
      ["a left drag", () => drag(page, "left", [400, 300], [380, 300]), sentence(words("sayOrbit", { distance: peopleText(start.distance) }))],
      ["a right drag up", () => drag(page, "right", [400, 300], [400, 290]),
       sentence(words("sayNearer", { distance: peopleText(f32(start.distance * 0.9)) }))],
      ["a middle drag", () => drag(page, "middle", [400, 300], [410, 300]),
       sentence(words("sayDirection", { direction: [f32(start.direction[0] - 0.1), start.direction[1], 2].map(peopleText).join(", ") }))],
      ["the cavalier preset", () => page.click(`xpath/.//button[normalize-space()="${words("preset.cavalier")}"]`),
       sentence(words("sayDirectionNamed", { direction: [Math.SQRT2, Math.SQRT2, 2].map((v) => peopleText(f32(v))).join(", "), name: words("preset.cavalier") }))],
      ["reset", () => page.click("#reset"), words("sayReset")],
    ];
    // What an action says comes after its frame, or with the panel's words if they are a
    // moment behind (a tenth of a second at most): awaited so long, then still the same.
    // (words: what is to be said, or null: anything).
    const saidSoon = (words) => page.waitForFunction((w) => { const t = document.getElementById("announce").textContent; return w === null ? t !== "" : t === w; },
                                                     { timeout: 2000, polling: "raf" }, words).catch(() => {});
    for (const [action, act, words] of table) {
      await page.evaluate(() => { document.getElementById("announce").textContent = ""; });
      await act();
      await saidSoon(words);
      await frames();
      assert.equal(await said(), words, action);
    }
    // During a drag: nothing, however long; once when it ends.
    await page.evaluate(() => { document.getElementById("announce").textContent = ""; });
    await page.$eval("#canvas", (e) => e.scrollIntoView({ block: "nearest" }));
    const box = await (await page.$("#canvas")).boundingBox();
    await page.mouse.move(box.x + 400, box.y + 300);
    await page.mouse.down({ button: "middle" });
    for (let k = 1; k <= 10; ++k) {
      await page.mouse.move(box.x + 400 + 3 * k, box.y + 300);
      await frames();
      assert.equal(await said(), "", "step " + k);
    }
    await page.mouse.up({ button: "middle" });
    await saidSoon(null);
    assert.match(await said(), /\(/);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe("the words said, once an action", () => {
  it("say a held key once, as it is let go; the pad's steps by its value alone, written once and rounded as shown", async () => {
    const { page, problems } = await open(chromium, site.url);
    await worked(page);
    const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(r, 50)))));
    await page.evaluate(() => {
      const [region, pad] = ["announce", "pad"].map((id) => document.getElementById(id));
      window.log = [];
      new MutationObserver(() => window.log.push(["said", region.textContent])).observe(region, { childList: true, subtree: true, characterData: true });
      new MutationObserver((all) => all.forEach((m) => window.log.push([m.attributeName, pad.getAttribute(m.attributeName)])))
        .observe(pad, { attributes: true, attributeFilter: ["aria-valuenow", "aria-valuetext"] });
    });
    const log = () => page.evaluate(() => window.log.splice(0));
    const start = (await state(page)).direction;
    for (const [where, key, step] of [["#canvas", "ArrowLeft", [1, 0]], ["#pad", "ArrowRight", [-1, 0]]]) {
      await page.focus(where);
      await log();
      for (let k = 0; k < 20; ++k) {
        await page.keyboard.down(key);  // the first down, then the key's repeats
        await frames();
      }
      assert.deepEqual(await log(), [], `${where}: nothing while ${key} is held`);
      await page.keyboard.up(key);
      await frames();
      await settle(page);
      const heard = await log();
      const { direction } = await state(page);
      if (where === "#canvas") {
        assert.deepEqual(direction, stepped(start, Array(20).fill(-step[0]), []));
        assert.deepEqual(heard.filter(([what]) => what === "said"), [["said", sentence(words("sayDirection", { direction: direction.map(peopleText).join(", ") }))]], where);
      } else {
        // The pad's value says it: the live region, nothing.
        assert.deepEqual(heard.map(([what]) => what).sort(), ["aria-valuenow", "aria-valuetext"], where);
        assert.equal(heard.find(([what]) => what === "aria-valuenow")[1], String(Number(direction[0].toPrecision(4))));
      }
    }
    // A preset already set, and Save picture, say what happened.
    const cavalier = `xpath/.//button[normalize-space()="${words("preset.cavalier")}"]`;
    await page.click(cavalier);
    await frames();
    await log();
    await page.click(cavalier);
    await frames();
    assert.deepEqual(await log(), [["said", words("presetInUse", { answer: words("answer.cavalier") })]]);
    await page.click("#save");
    await page.waitForFunction((text) => document.getElementById("announce").textContent === text, { timeout: 5000 }, words("pictureDownloaded"));
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe("the description", () => {
  it("names the projection and lists every solid's vertices beside M * v from the state", async () => {
    const { page } = await open(chromium, site.url);
    const solids = await page.evaluate(() => window.veltrano.controls().filter((c) => c.group === "solid").length);
    await page.click("#about summary");
    await call(page, (v) => v.setState({ direction: [1, 0.5, 2] }));
    for (let s = 1; s <= solids; ++s) {
      await call(page, (v, s) => v.setState({ solid: s }), s);
      await settle(page);
      const { matrix } = await state(page);
      const rows = await page.$$eval("#vertices tbody tr", (all) => all.map((r) => [...r.children].map((c) => c.title || c.textContent)));
      assert.ok(rows.length >= 4, "solid " + s);
      for (const [, v, image] of rows) {
        const [x, y, z] = v.slice(1, -1).split(", ").map(Number);
        const expected = [0, 1, 2].map((r) => f32(f32(f32(f32(matrix[r][0] * x) + f32(matrix[r][1] * y)) + f32(matrix[r][2] * z)) + matrix[r][3]));
        assert.deepEqual(image.slice(1, -1).split(", ").map(Number).map(f32), expected, `solid ${s}, vertex ${v}`);
      }
    }
    const text = await page.$eval("#description", (e) => e.textContent);
    assert.match(text, new RegExp(peopleText(Math.hypot(0.5, 0.25))));
    assert.match(await page.$eval("#picture-summary", (e) => e.textContent), /\S/);
    await page.close();
  });
});

describe("states and focus", () => {
  it("with more contrast, every colour drawn is 3 : 1 or more against black; without, the desktop's", async () => {
    // The picture's colours and how many pixels each takes, from its own pixels.
    const colours = async (page) => {
      const png = await (await page.$("#canvas")).screenshot({ encoding: "base64" });
      return page.evaluate(async (data) => {
        const image = new Image();
        image.src = "data:image/png;base64," + data;
        await image.decode();
        const c = new OffscreenCanvas(image.width, image.height).getContext("2d");
        c.drawImage(image, 0, 0);
        const px = c.getImageData(0, 0, image.width, image.height).data;
        const count = new Map();
        for (let k = 0; k < px.length; k += 4) {
          const key = `${px[k]},${px[k + 1]},${px[k + 2]}`;
          count.set(key, (count.get(key) || 0) + 1);
        }
        return [...count].filter(([key, n]) => key !== "0,0,0" && n >= 100).map(([key]) => key.split(",").map(Number));
      }, png);
    };
    const luminance = (rgb) => rgb.map((v) => v / 255).map((v) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
      .reduce((t, v, k) => t + v * [0.2126, 0.7152, 0.0722][k], 0);
    const ratio = (rgb) => (luminance(rgb) + 0.05) / 0.05;
    const query = "?size=800x600&grid=1&rays=1&direction=0.6,0.4,2";
    for (const [how, url, emulate] of [["contrast=more", query + "&contrast=more", null], ["prefers-contrast: more", query, "more"]]) {
      const { page } = await open(chromium, site.url + url);
      if (emulate) await (await page.createCDPSession()).send("Emulation.setEmulatedMedia", { features: [{ name: "prefers-contrast", value: emulate }] });
      await settle(page);
      const seen = await colours(page);
      assert.ok(seen.length >= 4, `${how}: the picture's colours ${JSON.stringify(seen)}`);
      for (const rgb of seen) assert.ok(ratio(rgb) >= 3, `${how}: ${rgb} is ${ratio(rgb).toFixed(2)} : 1`);
      assert.ok(!seen.some((c) => c.join() === "0,0,255"), `${how}: no pure blue`);
      await page.close();
    }
    // The default keeps the desktop's colours, the shadow's blue among them, 2.4 : 1.
    const { page } = await open(chromium, site.url + query);
    const blue = (await colours(page)).find((c) => c.join() === "0,0,255");
    assert.ok(blue && ratio(blue) < 3, "the shadow's blue as the desktop draws it");
    await page.close();
  });

  it("pressed and unpressed buttons differ under forced colours", async () => {
    const { page } = await open(chromium, site.url);
    await worked(page);
    const session = await page.createCDPSession();
    await session.send("Emulation.setEmulatedMedia", { features: [{ name: "forced-colors", value: "active" }] });
    assert.equal(await page.evaluate(() => matchMedia("(forced-colors: active)").matches), true);
    const look = (label) => page.$eval(`#buttons button[data-label="${label}"]`, (b) => {
      const s = getComputedStyle(b);
      return [s.outlineStyle, s.outlineWidth, s.borderTopWidth].join(" ");
    });
    assert.notEqual(await look("c"), await look("x"), "axes on, grid off");
    // The pad's crosshair keeps the text's colour, opaque, against the pad's face.
    const [axis, face] = await page.evaluate(() => [getComputedStyle(document.querySelector(".pad-x")),
                                                     getComputedStyle(document.getElementById("pad"))].map((s) => s.backgroundColor));
    assert.notEqual(axis, face, "the crosshair shows on the pad");
    assert.notEqual(axis, "rgba(0, 0, 0, 0)");
    await page.close();
  });

  it("shows the picture's focus ring for the keyboard only, never after a touch", async () => {
    const { page } = await open(chromium, site.url, { touch: true });
    const ring = () => page.$eval("#canvas", (c) => getComputedStyle(c).outlineStyle);
    assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
    assert.equal(await ring(), "none", "at load");
    const box = await (await page.$("#canvas")).boundingBox();
    await page.touchscreen.tap(box.x + 100, box.y + 100);
    assert.equal(await ring(), "none", "after a touch");
    await page.keyboard.press("Tab");
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
    assert.notEqual(await ring(), "none", "from the keyboard");
    await page.close();
  });
});

describe("touch in a course's frame", () => {
  it("a swipe over the picture scrolls the course page and leaves the state, and says how to work it", async () => {
    const course = await serve(folderWith({ "course.html": `<!doctype html><title>course</title><link rel="icon" href="data:,">
      <p style="height:300px">Read this first.</p>
      <iframe id="frame" src="${site.url}?mode=direction" width="370" height="1600"></iframe>
      <div style="height:2000px"></div>` }));
    const page = await chromium.newPage();
    await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
    await page.goto(course.url + "course.html", { waitUntil: "load" });
    const frame = await (await page.$("#frame")).contentFrame();
    await ready(frame);
    await settle(frame);
    const start = await frame.evaluate(() => window.veltrano.getState());
    const box = await (await frame.$("#canvas")).boundingBox();
    // One finger up the picture, as a hand swipes to read on.
    const session = await page.createCDPSession();
    const x = Math.round(box.x + box.width / 2), y0 = Math.round(box.y + box.height - 20), y1 = Math.round(box.y + 20);
    await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y: y0 }] });
    for (let k = 1; k <= 10; ++k) {
      await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y: y0 + (y1 - y0) * k / 10 }] });
      await new Promise((r) => setTimeout(r, 16));
    }
    await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await new Promise((r) => setTimeout(r, 500));
    assert.ok(await page.evaluate(() => window.scrollY) > 100, "the course page scrolled");
    assert.deepEqual(await frame.evaluate(() => window.veltrano.getState()), start, "the picture was not worked");
    assert.equal(await frame.$eval("#touch-hint", (e) => e.hidden), false, "and it said how to work it");
    await page.close();
    await course.close();
  });
});
