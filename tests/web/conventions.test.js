// The page as a citizen of the web, in Chromium (and the main points in
// Firefox ESR): focus and Tab, keys as typed, drags that start on the
// picture only, touch and pinch, the wheel, no WebGL, and the strict
// security policy, with nothing logged.
import { after, before, describe, it } from "node:test";
import fs from "fs";
import os from "os";
import path from "path";
import { launch } from "./browser.js";
import { serve, pagePolicy } from "./server.js";
import { PAGE, needPage, assert, f32, ready, settle, watchConsole, open, state, onPage, drag, focused, makeLong } from "./page_helpers.js";
import { english } from "./web.js";
import { quoted } from "../../web/words/number_text.js";

needPage();

let chromium, site, strictSite;

// Tab (or Shift+Tab) from where the focus is until it reaches the element with this id.
async function tabTo(page, id, backwards = false) {
  if (backwards) await page.keyboard.down("Shift");
  for (let k = 0; k < 60 && (await focused(page)) !== id; ++k) await page.keyboard.press("Tab");
  if (backwards) await page.keyboard.up("Shift");
  assert.equal(await focused(page), id, "reached by Tab");
}

async function chord(page, modifier, key) {
  await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  await page.keyboard.up(modifier);
}

before(async () => {
  chromium = await launch();
  site = await serve(PAGE);
  strictSite = await serve(PAGE, { policy: pagePolicy(PAGE) });
});

after(async () => {
  await chromium.close();
  await site.close();
  await strictSite.close();
});

describe("focus and keys", () => {
  it("Tab and Shift+Tab leave the picture and reach the drag's mode", async () => {
    const { page, problems } = await open(chromium, site.url);
    assert.equal(await focused(page), "canvas", "the top-level page's picture takes the keys at load");
    await page.keyboard.press("Tab");
    assert.notEqual(await focused(page), "canvas");
    await page.keyboard.press("z");  // typed into a button, not the picture
    assert.equal((await state(page)).marker, 0);
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    assert.equal(await focused(page), "canvas");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    assert.notEqual(await focused(page), "canvas");
    await tabTo(page, "mode-orbit");
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("keys act as the characters typed: shifted digits and combinations do nothing", async () => {
    const { page, problems } = await open(chromium, site.url);
    const start = await state(page);
    await chord(page, "Shift", "Digit1");    // "!"
    await chord(page, "Shift", "Digit3");    // "#"
    await chord(page, "Control", "Digit1");
    await chord(page, "Alt", "KeyX");
    await settle(page);
    assert.deepEqual(await state(page), start);
    await page.keyboard.press("Digit1");
    await page.keyboard.press("Z");             // a capital acts as its letter
    await settle(page);
    const now = await state(page);
    assert.equal(now.solid, 1);
    assert.equal(now.marker, 1);
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("keys the program takes do not scroll the page; others act as on any page", async () => {
    const { page } = await open(chromium, site.url, { width: 1300, height: 300 });
    await makeLong(page);
    await page.evaluate(() => { window.scrollTo(0, 0); document.getElementById("canvas").focus({ preventScroll: true }); });
    await page.keyboard.press("Space");
    await page.keyboard.press("x");
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(await page.evaluate(() => window.scrollY), 0);
    await page.keyboard.press("PageDown");
    await page.waitForFunction(() => window.scrollY > 0, { timeout: 5000, polling: 100 });
    await page.close();
  });

  it("a page that embeds it keeps its focus, its keys and its scrolling at load", async () => {
    const host = await serve(fs.mkdtempSync(path.join(os.tmpdir(), "host-")), { extra: { "/host.html":
      `<!doctype html><title>course</title><input id="field" autofocus><button id="next">next</button>
       <div style="height:1500px"></div><iframe id="frame" src="${site.url}" width="1000" height="800"></iframe>
       <div style="height:1500px"></div>` } });
    const page = await chromium.newPage();
    await page.setViewport({ width: 1200, height: 700 });
    await page.goto(host.url + "host.html", { waitUntil: "load" });
    const frame = await (await page.$("#frame")).contentFrame();
    await ready(frame);  // far below the fold, where it gets no animation frames
    assert.equal(await focused(page), "field");
    assert.equal(await frame.evaluate(() => document.hasFocus()), false);
    await page.keyboard.press("Tab");
    assert.equal(await focused(page), "next", "Tab from the host's field goes to its next control");
    await page.keyboard.press("End");
    await page.waitForFunction(() => window.scrollY > 1000, { timeout: 5000, polling: 100 });
    await page.close();
    await host.close();
  });
});

describe("drags", () => {
  it("a drag that starts outside the picture does nothing; one from the picture follows it out", async () => {
    const { page, problems } = await open(chromium, site.url);
    const fresh = await state(page);
    const panel = await (await page.$("#numbers")).boundingBox();
    await page.mouse.move(panel.x + 20, panel.y + 20);
    await page.mouse.down({ button: "middle" });
    await page.mouse.move(panel.x + 200, panel.y + 100, { steps: 4 });
    await page.mouse.up({ button: "middle" });
    await page.mouse.move(panel.x + 30, panel.y + 30);
    await page.mouse.down();
    await page.mouse.move(panel.x + 150, panel.y + 200, { steps: 4 });
    await page.mouse.up();
    await settle(page);
    const start = await state(page);
    assert.deepEqual(start, fresh);

    // Middle press at picture pixel 700; the pointer leaves the picture at
    // its right edge and goes on 250 pixels beyond it.
    await drag(page, "middle", [700, 300], [1050, 250], 5);
    const moved = await state(page);
    assert.equal(moved.direction[0], f32(start.direction[0] - 350 / 100));
    assert.equal(moved.direction[1], f32(start.direction[1] - 50 / 100));
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("the context menu and middle-click autoscroll stay off on the picture only", async () => {
    const { page } = await open(chromium, site.url);
    const prevented = (selector) => page.evaluate((s) => {
      const e = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      document.querySelector(s).dispatchEvent(e);
      return e.defaultPrevented;
    }, selector);
    assert.equal(await prevented("#canvas"), true);
    assert.equal(await prevented("#panel"), false);
    await page.close();
  });
});

describe("touch", () => {
  // One finger, or two, through the browser's own touch input; a finger
  // left out of a move is lifted. One session a page keeps the touches.
  const sessions = new WeakMap();
  async function touch(page, type, points) {
    if (!sessions.has(page)) sessions.set(page, await page.createCDPSession());
    await sessions.get(page).send("Input.dispatchTouchEvent", {
      type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 1, radiusY: 1, force: 1 })) });
  }

  it("a one-pixel move of a finger moves the direction by exactly one step", async () => {
    const { page, problems } = await open(chromium, site.url, { touch: true });
    const start = (await state(page)).direction;
    await page.evaluate(() => window.veltrano.setDragMode("direction"));
    const a = await onPage(page, [400, 300]);
    const b = await onPage(page, [401, 300]);
    await touch(page, "touchStart", [a]);
    await touch(page, "touchMove", [b]);
    await touch(page, "touchEnd", []);
    await settle(page);
    assert.deepEqual((await state(page)).direction, [f32(start[0] - 0.01), start[1], 2]);
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("two fingers pinch to zoom as a right drag by the change in their distance, and never orbit", async () => {
    const { page, problems } = await open(chromium, site.url + "?size=800x600", { touch: true });  // the program's window, one to one
    const start = await state(page);
    // Spreading from 100 to 150 picture pixels apart in five moves: five zooms by 10, nearer.
    for (let k = 0; k <= 5; ++k) {
      const spread = 50 + 5 * k;
      const points = [await onPage(page, [400 - spread, 300]), await onPage(page, [400 + spread, 300])];
      await touch(page, k === 0 ? "touchStart" : "touchMove", points);
      await settle(page);  // one move a frame, so that the browser coalesces none
    }
    await touch(page, "touchEnd", []);
    await settle(page);
    const zoomed = await state(page);
    assert.deepEqual([zoomed.yaw, zoomed.pitch], [start.yaw, start.pitch]);
    assert.deepEqual(zoomed.direction, start.direction);
    // The eye moves 10 % of the way to the centre five times, each in double, stored as float.
    let eye = start.eye;
    for (let k = 0; k < 5; ++k) eye = eye.map((e, i) => f32(e - (e - start.center[i]) * 10 / 100));
    assert.deepEqual(zoomed.eye, eye);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe("wheel", () => {
  it("the wheel over the picture changes nothing, logs nothing, and the page still scrolls", async () => {
    const { page, problems } = await open(chromium, site.url, { width: 1300, height: 400 });
    await makeLong(page);
    const start = await state(page);
    const [x, y] = await onPage(page, [400, 150]);
    await page.mouse.move(x, y);
    for (let k = 0; k < 20; ++k) await page.mouse.wheel({ deltaY: 40 });
    await page.waitForFunction(() => window.scrollY > 0, { timeout: 5000, polling: 100 });
    await settle(page);
    assert.deepEqual(await state(page), start);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe("a lost WebGL context", () => {
  it("shows a note while lost and, restored, the same picture as before", async () => {
    const { page, problems } = await open(chromium, site.url);
    await page.keyboard.press("x");
    await page.keyboard.press("i");
    await drag(page, "middle", [300, 300], [340, 320], 2);
    await settle(page);
    const canvas = await page.$("#canvas");
    const before = await canvas.screenshot();
    await page.evaluate(() => {
      window.lose = document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context");
      window.lose.loseContext();
    });
    await page.waitForSelector(".picture-lost", { timeout: 5000 });
    await page.keyboard.press("z");  // the state goes on changing while the picture is away
    await page.keyboard.press("z");
    await page.evaluate(() => window.lose.restoreContext());
    await page.waitForFunction(() => !document.querySelector(".picture-lost"), { timeout: 5000, polling: 100 });
    await settle(page);
    await settle(page);
    assert.ok(before.equals(await canvas.screenshot()), "the picture after the context came back");
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe("without WebGL", () => {
  it("a message stands where the picture would be and ready rejects with the reason", async () => {
    const browser = await launch("chromium", ["--disable-webgl", "--disable-3d-apis"]);
    const page = await browser.newPage();
    const problems = watchConsole(page);
    await page.goto(site.url, { waitUntil: "load" });
    const reason = await page.evaluate(() => window.veltrano.ready.then(() => "resolved", (e) => e.message));
    assert.match(reason, /WebGL/);
    const message = await page.$eval(".no-picture", (e) => e.textContent);
    assert.match(message, /WebGL/);
    assert.equal(await page.$("#canvas"), null);
    assert.deepEqual(problems, []);
    await browser.close();
  });
});

describe("a program that breaks as it starts", () => {
  it("is said at once, with its reason, and ready rejects with it", async () => {
    const page = await chromium.newPage();
    const problems = watchConsole(page);
    await page.evaluateOnNewDocument(() => {
      HTMLCanvasElement.prototype.getContext = () => { throw new Error("broken on purpose"); };
    });
    const asked = Date.now();
    await page.goto(site.url, { waitUntil: "load" });
    const reason = await page.evaluate(() => window.veltrano.ready.then(() => "resolved", (e) => e.message));
    assert.ok(Date.now() - asked < 10000, "said long before the wait for a start that never comes ends");
    assert.equal(reason, english.words("programStopped", { reason: quoted("broken on purpose") }));
    assert.equal(await page.$eval(".no-picture", (e) => e.textContent), reason);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe("under the strict security policy", () => {
  it("runs, draws and takes input with an empty console", async () => {
    const { page, problems } = await open(chromium, strictSite.url);
    const header = await page.evaluate(async () => (await fetch(location.href)).headers.get("content-security-policy"));
    assert.match(header, /require-trusted-types-for 'script'/);
    const start = await state(page);
    await page.keyboard.press("x");
    await drag(page, "middle", [300, 300], [310, 300]);
    const s = await state(page);
    assert.equal(s.grid, 1 - start.grid);
    assert.equal(s.direction[0], f32(start.direction[0] - 0.1));
    assert.ok(await page.evaluate(() => document.querySelectorAll("#matrix tbody td").length === 16));
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe("in Firefox ESR", () => {
  let firefox;
  before(async () => { firefox = await launch("firefox"); });
  after(async () => { await firefox.close(); });

  it("keys as typed, Tab out of the picture, and a middle drag's exact numbers", async () => {
    const { page, problems } = await open(firefox, strictSite.url, { width: 1300, height: 800 });
    assert.equal(await focused(page), "canvas");
    const start = await state(page);
    await chord(page, "Shift", "Digit1");
    await page.keyboard.press("i");
    await tabTo(page, "mode-orbit", true);  // the picture's own switch, just before it
    await drag(page, "middle", [300, 300], [307, 295]);
    const s = await state(page);
    assert.equal(s.rays, 1 - start.rays);
    assert.equal(s.solid, start.solid, "! is no 1");
    assert.deepEqual(s.direction, [f32(start.direction[0] - 0.07), f32(start.direction[1] - 0.05), 2]);
    assert.deepEqual(problems, []);
    await page.close();
  });
});
