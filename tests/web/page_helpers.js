// What the page's browser tests share: opening the page and waiting for
// it, its state, picture pixels as points on the page, and the console.
import assert from "node:assert/strict";
import fs from "fs";
import os from "os";
import path from "path";
import { launch } from "./browser.js";
import { serve, pagePolicy } from "./server.js";

const PAGE = process.env.VELTRANO_WEB_PAGE;

// A suite without a page to test is skipped (CTest's 77), never passed.
function needPage() {
  if (PAGE) return;
  console.log("skipped: VELTRANO_WEB_PAGE names no page; make test builds one and names it");
  process.exit(77);
}

// A 32-bit float, as the program stores its numbers.
const f32 = (x) => Math.fround(x);

// Waits for veltrano.ready in page (or a frame of it, once it holds the
// page); rejects after 30 s.
async function ready(target) {
  await target.waitForFunction(() => window.veltrano, { timeout: 30000, polling: 50 });
  return target.evaluate(() => Promise.race([window.veltrano.ready, new Promise((_, reject) =>
    setTimeout(() => reject(new Error("veltrano.ready did not settle in 30 s")), 30000))]));
}

// The page whole: its panel, which comes a frame or two after the first
// picture, shown, and nothing moving under the test's first gestures.
const whole = (target) => target.waitForFunction(() => !document.getElementById("panel").hidden, { timeout: 30000, polling: 50 });

// Two animation frames: whatever was asked for has been drawn; and the
// panel's words and numbers, which follow fast changes a moment later, caught up.
const settle = (target) => target.evaluate(() => new Promise((r) => {
  const caughtUp = () => (document.querySelector("[data-behind]") ? requestAnimationFrame(caughtUp) : r());
  requestAnimationFrame(() => requestAnimationFrame(caughtUp));
}));

// Whether a console message is a script's: an error, or a message with a
// line of a script. The browser's notes (a GPU stall, say) have neither.
const fromScript = (m) => m.type() === "error" || (m.location() && m.location().lineNumber !== undefined);

// The page's own messages: its scripts' logs and errors, and pages that
// failed to load.
function watchConsole(page) {
  const problems = [];
  page.on("console", (m) => {
    if (fromScript(m)) problems.push(`${m.type()}: ${m.text()}`);
  });
  page.on("pageerror", (e) => problems.push("pageerror: " + e.message));
  page.on("requestfailed", (r) => problems.push("requestfailed: " + r.url()));
  return problems;
}

async function open(browser, url, { width = 1300, height = 800, touch = false } = {}) {
  const page = await browser.newPage();
  const problems = watchConsole(page);
  await page.setViewport({ width, height, hasTouch: touch });
  await page.goto(url, { waitUntil: "load" });
  await ready(page);
  await whole(page);
  await settle(page);
  return { page, problems };
}

const state = (page) => page.evaluate(() => window.veltrano.state());

// The state the page's worked figures start from, whatever the program's
// start: the worked camera (20 from the origin at yaw and pitch -pi/4), the
// icosahedron, the direction straight down z, the axes and the
// demonstration on and every other switch off.
async function worked(page) {
  await page.evaluate(() => {
    const v = window.veltrano;
    const rows = v.controls();
    const switches = Object.fromEntries(rows.filter((c) => c.switch).map((c) => [c.changes, ["axes", "demo"].includes(c.changes) ? 1 : 0]));
    const solid = rows.find((c) => c.solid && c.caption === "icosahedron").solid;
    v.setState({ eye: [10, 14.142136, 10], center: [0, 0, 0], yaw: -0.7853982, pitch: -0.7853982, direction: [0, 0, 2], solid, ...switches });
  });
  await settle(page);
}

// Picture pixel (x, y) as a point on the page, wherever the picture is and
// however it is scaled: the whole CSS pixel nearest the pixel's centre that
// still lies in it (the browsers give whole positions to the page), so that
// a drag of n picture pixels is n of them whenever the picture is at least
// as large as the program's window.
async function onPage(page, [x, y]) {
  const canvas = await page.$("#canvas");
  // The picture scrolled back into view first, as a person does after a button lower down.
  await canvas.evaluate((e) => e.scrollIntoView({ block: "nearest", inline: "nearest" }));
  const box = await canvas.boundingBox();
  const along = (p, edge, size, window) => {
    const scale = size / window;
    let c = Math.round(edge + (p + 0.5) * scale);
    if (Math.floor((c - edge) / scale) < p) c += 1;
    if (Math.floor((c - edge) / scale) > p) c -= 1;
    return c;
  };
  return [along(x, box.x, box.width, 800), along(y, box.y, box.height, 600)];
}

// A drag over the picture of a page, or of a frame in it, from and to
// picture pixels, in steps.
async function drag(target, button, from, to, steps = 1) {
  const { mouse } = target.page ? target.page() : target;
  const [x0, y0] = await onPage(target, from);
  const [x1, y1] = await onPage(target, to);
  await mouse.move(x0, y0);
  await mouse.down({ button });
  await mouse.move(x1, y1, { steps });
  await mouse.up({ button });
  await settle(target);
}

// A key typed into the picture, as a person does once it has focus.
async function pressInPicture(page, key) {
  await page.evaluate(() => document.getElementById("canvas").focus({ preventScroll: true }));
  await page.keyboard.press(key);
}

// The field's text replaced by what is typed, as a person does it.
async function typeInto(page, selector, text) {
  await page.focus(selector);
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyA");
  await page.keyboard.up("Control");
  await page.keyboard.type(text);
}

// A page longer than the window, as a course page's is, so that scrolling shows.
const makeLong = (page) => page.evaluate(() => {
  const more = document.createElement("div");
  more.style.height = "2000px";
  document.body.append(more);
});

// Runs f(veltrano, ...args) in the page (or a frame) and returns its
// result, or the name and message of what it threw.
const call = (target, f, ...args) => target.evaluate(async (source, args) => {
  try {
    return { result: await (0, eval)(source)(window.veltrano, ...args) };
  } catch (e) {
    return { error: e.name + ": " + e.message };
  }
}, f.toString(), args);

// A copy of the built page in a folder of its own, changed by change(folder).
function pageCopy(change = () => {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "page-"));
  fs.cpSync(PAGE, folder, { recursive: true });
  change(folder);
  return folder;
}

// A folder of its own holding the given files: {"name.html": "text"}.
function folderWith(files = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "site-"));
  for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), text);
  return folder;
}

// The page's folder with an exercise that may frame the page at url, as a
// teacher hosting the exercise elsewhere sets it up: the origin listed on
// the frame and in the policy.
function exerciseListing(url) {
  const origin = new URL(url).origin;
  return pageCopy((folder) => {
    const file = path.join(folder, "exercise.html");
    fs.writeFileSync(file, fs.readFileSync(file, "utf8").replace('data-page-origins=""', `data-page-origins="${origin}"`)
      .replace("frame-src 'self'", "frame-src 'self' " + origin));
  });
}

// What the page's program lists, read from it rather than written again:
// how many solids it has (an invalid one is the count plus one), and a
// letter that no control answers to.
const solidCount = (target) => target.evaluate(() => window.veltrano.controls().filter((c) => c.group === "solid").length);
const idleKey = (target) => target.evaluate(() => {
  const taken = window.veltrano.controls().map((c) => c.keys).join("");
  return [..."abcdefghijklmnopqrstuvwxyz"].find((k) => !taken.includes(k));
});

const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

// One finger on the page's screen, from [x0, y0] to [x1, y1] in CSS px of
// the page's viewport, in steps (none: a tap): Chromium's touch events by
// its protocol, Firefox's by WebDriver BiDi (whose touch takes no angle).
async function touch(page, [x0, y0], [x1, y1] = [x0, y0], steps = 8) {
  const path = Array.from({ length: steps }, (_, k) => [x0 + (x1 - x0) * (k + 1) / steps, y0 + (y1 - y0) * (k + 1) / steps])
    .filter(() => x0 !== x1 || y0 !== y1);
  const context = page.mainFrame().browsingContext;
  if (context) {
    return context.performActions([{ type: "pointer", id: "finger", parameters: { pointerType: "touch" }, actions: [
      { type: "pointerMove", x: Math.round(x0), y: Math.round(y0) }, { type: "pointerDown", button: 0 },
      ...path.map(([x, y]) => ({ type: "pointerMove", x: Math.round(x), y: Math.round(y) })), { type: "pointerUp", button: 0 }] }]);
  }
  const session = await page.createCDPSession();
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: x0, y: y0 }] });
  for (const [x, y] of path) await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y }] });
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await session.detach();
}

// The picture's projection as the program sets it (a 50 degree field at
// 4:3) and the camera's view (up is y): world point p to CSS px in box.
function onScreen(s, box, p) {
  const sub = (a, b) => a.map((v, k) => v - b[k]);
  const dot = (a, b) => a.reduce((t, v, k) => t + v * b[k], 0);
  const cross = (a, b) => [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];
  const unit = (a) => a.map((v) => v / Math.hypot(...a));
  const forward = unit(sub(s.center, s.eye));
  const side = unit(cross(forward, [0, 1, 0]));
  const up = cross(side, forward);
  const d = sub(p, s.eye);
  const [x, y, z] = [dot(d, side), dot(d, up), dot(d, forward)];
  const f = 1 / Math.tan((25 * Math.PI) / 180);
  return [box.x + ((f / (4 / 3)) * (x / z) + 1) / 2 * box.width, box.y + (1 - f * (y / z)) / 2 * box.height];
}

// The solid's highest vertex, from the description's vertex table (opened, as it fills then).
async function topVertex(page) {
  await page.$eval("#about", (e) => { e.open = true; });
  await page.waitForFunction(() => document.querySelectorAll("#vertices tbody tr").length > 0, { polling: 50 });
  const rows = await page.$$eval("#vertices tbody tr", (all) => all.map((r) => r.children[1].title || r.children[1].textContent));
  return rows.map((v) => v.slice(1, -1).split(", ").map(Number)).reduce((a, b) => (b[2] > a[2] ? b : a));
}

// The shadow of vertex v under the state's direction: v + (v's height / 2) d, on the plane.
const shadowOf = (v, d) => [v[0] + (v[2] / 2) * d[0], v[1] + (v[2] / 2) * d[1], 0];

// Chromium and the built page served under its own policy, as most
// suites start; close() ends both.
async function chromiumAndPage() {
  const chromium = await launch();
  const site = await serve(PAGE, { policy: pagePolicy(PAGE) });
  return { chromium, site, close: () => Promise.all([chromium.close(), site.close()]) };
}

export { PAGE, needPage, assert, f32, ready, whole, settle, fromScript, watchConsole, open, state, worked, onPage, drag, focused,
         makeLong, call, pageCopy, folderWith, exerciseListing, solidCount, idleKey, pressInPicture, typeInto, touch, chromiumAndPage,
         onScreen, topVertex, shadowOf };
