// The page as a course page embeds it, in Chromium (and the message API in
// Firefox ESR): window.veltrano with good and bad values, change events,
// calls before ready, the same calls by message from another origin, and
// the embed options.
import { after, before, describe, it } from "node:test";
import fs from "fs";
import os from "os";
import path from "path";
import { launch } from "./browser.js";
import { english } from "./web.js";
import { CAMERA_ROWS } from "../../web/page/camera_moves.js";
import { serve, pagePolicy } from "./server.js";
import { PAGE, needPage, assert, f32, ready, settle, open, state, drag, call, solidCount,
        idleKey } from "./page_helpers.js";

needPage();

let chromium, site, slowSite, course;

// A course page on another origin: the page in a frame, and the client.
function coursePage(query, { width = 900, height = 700 } = {}) {
  return `<!doctype html><title>course</title>
    <script src="${site.url}veltrano-client.js"></script>
    <iframe id="frame" src="${site.url}${query}" width="${width}" height="${height}"></iframe>
    <iframe id="other" src="about:blank"></iframe>
    <script>window.client = veltranoClient(document.getElementById("frame"));</script>`;
}

before(async () => {
  chromium = await launch();
  site = await serve(PAGE, { policy: pagePolicy(PAGE) });
  slowSite = await serve(PAGE, { delays: { "/veltrano.js": 500 } });
  course = await serve(fs.mkdtempSync(path.join(os.tmpdir(), "course-")), { extra: {
    "/course.html": coursePage(""),
    "/locked.html": coursePage("?panel=0&lock=solid,aids,turn,camera&mode=direction"),
    "/small.html": coursePage("?panel=0&controls=0", { width: 560, height: 420 }),
  } });
});
after(async () => {
  await chromium.close();
  await site.close();
  await slowSite.close();
  await course.close();
});

describe("window.veltrano", () => {
  it("getState has the link's fields and the read-only matrix and distance", async () => {
    const { page } = await open(chromium, site.url);
    const s = (await call(page, (v) => v.getState())).result;
    for (const field of ["solid", "direction", "matrix", "distance", "eye", "center", "yaw", "pitch",
                         "marker", "grid", "axes", "rays", "demo"]) assert.ok(field in s, field);
    assert.ok(Math.abs(s.distance - Math.hypot(...s.eye.map((e, i) => e - s.center[i]))) < 1e-5);
    assert.deepEqual(s.matrix[0].slice(2, 3), [s.direction[0] / s.direction[2]]);
    await page.close();
  });

  it("setState sets each field exactly and refuses a bad value whole, naming it", async () => {
    const { page, problems } = await open(chromium, site.url);
    const start = await state(page);
    const solids = await solidCount(page);
    const refused = [
      [{ pitch: 2 }, "RangeError: pitch"], [{ pitch: "0" }, "TypeError: pitch"],
      [{ eye: [1, 1, 1] }, "RangeError: eye"], [{ eye: [60, 0, 0] }, "RangeError: eye"],
      [{ eye: [10, 0], center: [0, 0, 0] }, "TypeError: eye"], [{ solid: solids + 1 }, "RangeError: solid"],
      [{ solid: 0 }, "RangeError: solid"], [{ solid: "2" }, "TypeError: solid"], [{ solid: 1.5 }, "TypeError: solid"],
      [{ direction: [1, 0.5, 3] }, "RangeError: direction"], [{ direction: "1,0.5,2" }, "TypeError: direction"],
      [{ grid: 2 }, "TypeError: grid"], [{ matrix: start.matrix }, "TypeError: matrix"],
      [{ distance: 10 }, "TypeError: distance"], [{ nothing: 1 }, "TypeError: nothing"],
      [{ solid: 1, yaw: NaN }, "TypeError: yaw"],  // one good field with a bad one: neither
      [null, "TypeError"], [[1, 2], "TypeError"],
    ];
    for (const [partial, error] of refused) {
      const { error: thrown } = await call(page, (v, p) => v.setState(p), partial);
      assert.ok(thrown && thrown.startsWith(error), JSON.stringify(partial) + " threw " + thrown);
      await settle(page);
      assert.deepEqual(await state(page), start, "nothing changed after " + JSON.stringify(partial));
    }
    await call(page, (v) => v.setState({ solid: 3, direction: [0.3, -1e-3, 2], grid: 1, rays: 1 }));
    await settle(page);
    let s = await state(page);
    assert.deepEqual([s.solid, s.direction, s.grid, s.rays], [3, [f32(0.3), f32(-1e-3), 2], 1, 1]);
    // A camera from another session, restored to the bit.
    const other = await open(chromium, site.url);
    await drag(other.page, "left", [400, 300], [327, 344], 5);
    await drag(other.page, "right", [400, 300], [400, 287], 2);
    await other.page.keyboard.press("a");
    await settle(other.page);
    const camera = await state(other.page);
    await other.page.close();
    await page.bringToFront();
    await call(page, (v, c) => v.setState({ eye: c.eye, center: c.center, yaw: c.yaw, pitch: c.pitch }), camera);
    await settle(page);
    s = await state(page);
    assert.deepEqual([s.eye, s.center, s.yaw, s.pitch, s.distance],
                     [camera.eye, camera.center, camera.yaw, camera.pitch, camera.distance]);
    // The angles alone: the eye as the orbit places it, at the distance it has.
    await call(page, (v) => v.setState({ yaw: 0, pitch: 0 }));
    await settle(page);
    s = await state(page);
    assert.equal(s.distance, camera.distance);
    assert.deepEqual(s.eye, [f32(s.center[0] + camera.distance), s.center[1], s.center[2]]);
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("key takes one character up to U+00FF or a byte, and nothing else", async () => {
    const { page } = await open(chromium, site.url);
    const start = await state(page);
    for (const bad of [null, {}, true, 305, "ı", "xyz", "", -1, 256, 1.5]) {
      const { error } = await call(page, (v, k) => v.key(k), bad);
      assert.match(String(error), /^TypeError: key/, JSON.stringify(bad));
    }
    const { error: none } = await call(page, (v) => v.key());
    assert.match(String(none), /^TypeError/);
    await settle(page);
    assert.deepEqual(await state(page), start);
    await call(page, (v) => { v.key("x"); v.key(105); });  // grid, then rays by their byte
    await settle(page);
    const s = await state(page);
    assert.deepEqual([s.grid, s.rays], [1 - start.grid, 1 - start.rays]);
    await page.close();
  });

  it("setDragMode takes the three modes only; reset and picture work", async () => {
    const { page } = await open(chromium, site.url);
    const fresh = await state(page);
    for (const bad of ["toString", "__proto__", "constructor", 1, null, "Orbit"]) {
      const { error } = await call(page, (v, m) => v.setDragMode(m), bad);
      assert.match(String(error), /^TypeError/, JSON.stringify(bad));
    }
    assert.equal(await page.$eval("#modes input:checked", (e) => e.value), "orbit");
    await call(page, (v) => v.setDragMode("direction"));
    await drag(page, "left", [300, 300], [310, 300]);
    assert.equal((await state(page)).direction[0], f32(fresh.direction[0] - 0.1));
    await call(page, (v) => v.reset());
    await settle(page);
    assert.deepEqual(await state(page), fresh);
    const png = await call(page, async (v) => {
      const blob = await v.picture();
      const bitmap = await createImageBitmap(blob);
      return [blob.type, bitmap.width, bitmap.height];
    });
    assert.deepEqual(png.result, ["image/png", 800, 600]);
    await page.close();
  });

  it("setFeedback shows a meter, words and a verdict beside the pad, says the words only after a step, and refuses anything else whole", async () => {
    const { page, problems } = await open(chromium, site.url);
    const shown = () => page.evaluate(() => ["feedback", "feedback-gauge", "feedback-meter", "feedback-words", "feedback-verdict"]
      .map((id) => document.getElementById(id)).map((e) => (e.hidden ? null : e.value !== undefined ? e.value : e.textContent)));
    const said = () => page.$eval("#announce", (e) => e.textContent);
    const wait = () => new Promise((r) => setTimeout(r, 400));
    assert.equal((await shown())[0], null, "none at first");
    await call(page, (v) => v.setFeedback({ level: 0.25, words: "Move the dot a little up." }));
    await wait();
    assert.deepEqual((await shown()).slice(2), [0.25, "Move the dot a little up.", ""]);
    assert.equal(await said(), "", "not said: the student has not acted");
    // After the student's step, the words are said once, and the same words again are not.
    await page.focus("#pad");
    await page.keyboard.press("ArrowUp");
    await call(page, (v) => v.setFeedback({ level: 0.5, words: "There!" }));
    await wait();
    assert.equal(await said(), "There!");
    await page.evaluate(() => { document.getElementById("announce").textContent = ""; });
    await page.keyboard.press("ArrowUp");
    await call(page, (v) => v.setFeedback({ level: 0.5, words: "There!", verdict: "Solved.", solved: true }));
    await wait();
    assert.equal(await said(), "", "the same words, and a verdict, are not said again");
    const kept = await shown();
    for (const [bad, field] of [[{ level: 2 }, "level"], [{ level: "1" }, "level"], [{ words: 5 }, "words"], [{ verdict: "x".repeat(401) }, "verdict"],
                                [{ solved: 1 }, "solved"], [{ words: "a", other: 1 }, "other"], [[], "feedback"], ["There!", "feedback"], [0, "feedback"]]) {
      const { error } = await call(page, (v, f) => v.setFeedback(f), bad);
      assert.ok(error && error.startsWith("TypeError: ") && error.endsWith(field), `${JSON.stringify(bad)}: ${error}`);
      assert.deepEqual(await shown(), kept, "nothing changed after " + JSON.stringify(bad));
    }
    await call(page, (v) => v.setFeedback(null));
    assert.equal((await shown())[0], null, "null takes it away");
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("change events come once after each frame whose state changed, listeners before ready too", async () => {
    const page = await chromium.newPage();
    await page.setViewport({ width: 1300, height: 800 });
    // Calls before ready, while the program's script is still coming: on
    // works, the rest say to wait.
    await page.evaluateOnNewDocument(() => {
      window.events = [];
      const early = setInterval(() => {
        if (!window.veltrano) return;
        clearInterval(early);
        window.veltrano.on("change", (s) => window.events.push(s));
        try {
          window.veltrano.getState();
        } catch (e) {
          window.early = e.message;
        }
      }, 1);
    });
    await page.goto(slowSite.url, { waitUntil: "load" });
    await ready(page);
    await settle(page);
    assert.match(await page.evaluate(() => window.early), /wait for veltrano\.ready/);
    assert.equal(await page.evaluate(() => window.events.length), 1, "the state at start");
    await page.keyboard.press("x");
    await settle(page);
    await page.keyboard.press(await idleKey(page));  // a key with no action: a frame, but no change
    await settle(page);
    await call(page, (v) => v.setState({ solid: 1, rays: 1 }));  // two fields, one frame
    await settle(page);
    const events = await page.evaluate(() => window.events);
    assert.equal(events.length, 3);
    assert.equal(events[1].grid, 1 - events[0].grid);
    assert.deepEqual([events[2].solid, events[2].rays], [1, 1]);
    await call(page, (v) => { v.off("change", () => {}); });
    const { error } = await call(page, (v) => v.on("click", () => {}));
    assert.match(String(error), /^TypeError/);
    await page.close();
  });
});

describe("by message from another origin", () => {
  it("the client's calls, their errors, subscribed changes, and malformed messages answered", async () => {
    const page = await chromium.newPage();
    const problems = [];
    page.on("pageerror", (e) => problems.push(e.message));
    await page.goto(course.url + "course.html", { waitUntil: "load" });
    assert.equal(await page.evaluate(() => window.client.ready.then(() => "ready")), "ready");
    const s = await page.evaluate(() => window.client.getState());
    const frame = await (await page.$("#frame")).contentFrame();
    assert.deepEqual(s, await frame.evaluate(() => window.veltrano.getState()));
    assert.equal(await page.evaluate(() => window.client.setState({ pitch: 9 }).catch((e) => e.name + ": " + e.message)),
                 "RangeError: pitch: is within ±1.5607964");
    await page.evaluate(() => { window.seen = []; window.client.on("change", (s) => window.seen.push(s.grid)); });
    const [off, on] = [s.grid, 1 - s.grid];
    await page.evaluate((on) => window.client.setState({ grid: on }), on);
    await page.waitForFunction((want) => window.seen.join() === want, { timeout: 5000, polling: 100 }, `${off},${on}`);
    await page.evaluate(() => window.client.key("x"));  // a frame later: a change of its own
    await page.waitForFunction((want) => window.seen.join() === want, { timeout: 5000, polling: 100 }, `${off},${on},${off}`);
    assert.equal(await page.evaluate(() => window.client.key("xyz").catch((e) => e.name)), "TypeError");
    const blob = await page.evaluate(async () => (await window.client.picture()).type);
    assert.equal(blob, "image/png");
    // Malformed requests get error replies; a message without veltrano: 1, or
    // from a window that is not the page's parent, gets none.
    const replies = await page.evaluate(async () => {
      const frame = document.getElementById("frame").contentWindow;
      const origin = new URL(document.getElementById("frame").src).origin;
      const got = [];
      window.addEventListener("message", (e) => { if (e.data && e.data.id >= 100) got.push(e.data); });
      frame.postMessage({ veltrano: 1, id: 101, call: 42 }, origin);
      frame.postMessage({ veltrano: 1, id: 102, call: "getState", args: "x" }, origin);
      frame.postMessage({ veltrano: 1, id: 103, call: "nope" }, origin);
      frame.postMessage({ veltrano: 1, id: 104, call: "setState", args: [{ solid: 9 }] }, origin);
      frame.postMessage({ id: 105, call: "getState" }, origin);
      frame.postMessage("getState", origin);
      // From a sibling frame of the course's, which is not the page's parent.
      const sibling = document.getElementById("other").contentWindow;
      sibling.Function("target", "origin", "target.postMessage({ veltrano: 1, id: 106, call: 'getState' }, origin)")(frame, origin);
      await new Promise((r) => setTimeout(r, 1000));
      return got.map((m) => [m.id, m.error ? m.error.name : "result"]).sort();
    });
    assert.deepEqual(replies, [[101, "TypeError"], [102, "TypeError"], [103, "TypeError"], [104, "RangeError"]]);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe("embed options", () => {
  async function framed(query, options) {
    const { page, problems } = await open(chromium, site.url + query, options);
    return { page, problems };
  }

  it("panel=0 hides the numbers and controls=0 the buttons", async () => {
    const { page } = await framed("?panel=0&controls=0");
    const visible = (selector) => page.$eval(selector, (e) => e.offsetParent !== null);
    assert.equal(await visible("#numbers"), false);
    assert.equal(await visible("#direction-set"), false);
    assert.equal(await visible("#buttons"), false);
    assert.equal(await visible("#canvas"), true);
    await drag(page, "middle", [300, 300], [320, 300]);
    assert.doesNotMatch(await page.$eval("#announce", (e) => e.textContent), /Direction/, "no numbers said");
    await page.close();
  });

  it("a lock makes the user's input to its things do nothing, while the API still can", async () => {
    const { page, problems } = await framed("?lock=solid,aids,turn,camera");
    const start = await state(page);
    for (const k of ["1", "x", "p", "a", "e"]) await page.keyboard.press(k);
    await drag(page, "right", [400, 300], [400, 280], 2);  // zoom
    await page.$$eval("#buttons button", (all) => all.forEach((b) => b.click()));  // even the ones not shown
    await settle(page);
    assert.deepEqual(await state(page), start);
    // Locked groups are not shown, and a line says what the teacher set.
    assert.equal(await page.$eval('#buttons button[data-label="x"]', (b) => b.offsetParent), null);
    const set = await page.$eval("#set-by-teacher", (e) => e.textContent);
    assert.ok(set.startsWith(english.words("setByTeacher", { things: "" }).slice(0, -1)) && set.includes(english.words("group.solid")) &&
              set.includes(english.words("setCamera")), set);
    // The picture lists the keys that still work: the rows of what is not locked, and the direction's arrows.
    const shortcuts = (p) => p.$eval("#canvas", (e) => e.getAttribute("aria-keyshortcuts"));
    const rows = (await call(page, (v) => v.controls())).result;
    const free = (locks) => [...rows, ...CAMERA_ROWS].filter((r) => r.keys && !locks.includes(r.lock)).map((r) => r.label);
    assert.equal(await shortcuts(page), [...free(["solid", "aids", "turn", "camera"]), "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"].join(" "));
    // The camera locked, a primary drag moves the direction, the one mode left.
    assert.equal(await page.$eval("#modes", (e) => e.hidden), true);
    await drag(page, "left", [300, 300], [310, 300]);
    assert.equal((await state(page)).direction[0], f32(start.direction[0] - 0.1));
    await drag(page, "middle", [300, 300], [310, 300]);    // the direction is not locked
    assert.equal((await state(page)).direction[0], f32(f32(start.direction[0] - 0.1) - 0.1));
    await call(page, (v) => v.setState({ solid: 1, grid: 1 }));
    await settle(page);
    const s = await state(page);
    assert.deepEqual([s.solid, s.grid], [1, 1]);
    assert.deepEqual(problems, []);
    await page.close();

    const direction = await framed("?lock=direction");
    const unlocked = await state(direction.page);
    await drag(direction.page, "middle", [300, 300], [310, 300]);
    await direction.page.focus("#canvas");
    await direction.page.keyboard.press("ArrowLeft");
    await direction.page.$$eval("#presets button", (all) => all.forEach((b) => b.click()));
    await settle(direction.page);
    assert.deepEqual((await state(direction.page)).direction, unlocked.direction);
    assert.equal(await shortcuts(direction.page), free(["direction"]).join(" "), "no arrows with the direction locked");
    await direction.page.close();
  });

  it("mode= sets the drag mode; a bad option is refused alone with a note, the good locks kept", async () => {
    const { page } = await framed("?mode=Direction&lock=Solid,nothing,turn&panel=2");
    assert.equal(await page.$eval("#modes input:checked", (e) => e.value), "direction");
    const before = (await state(page)).direction;
    await drag(page, "left", [300, 300], [310, 300]);
    assert.equal((await state(page)).direction[0], f32(before[0] - 0.1));
    const notes = await page.$eval("#notes", (e) => e.textContent);
    assert.match(notes, /lock=nothing: is no lock/);
    assert.match(notes, /panel=2/);
    assert.doesNotMatch(notes, /Solid|lock=turn/);
    const start = await state(page);
    for (const k of ["1", "p"]) await page.keyboard.press(k);  // locked, whatever the case they were named in
    await settle(page);
    assert.equal((await state(page)).solid, start.solid);
    await page.keyboard.press("x");  // not locked
    await settle(page);
    assert.equal((await state(page)).grid, 1 - start.grid);
    await page.close();
  });

  it("in a frame of 560 x 420 the whole picture shows", async () => {
    const page = await chromium.newPage();
    await page.setViewport({ width: 800, height: 600 });
    await page.goto(course.url + "small.html", { waitUntil: "load" });
    const frame = await (await page.$("#frame")).contentFrame();
    await ready(frame);
    const box = await frame.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight];
    });
    const [left, top, right, bottom, width, height] = box;
    assert.ok(left >= 0 && top >= 0 && right <= width && bottom <= height, JSON.stringify(box));
    assert.ok(right - left >= 500, "and as large as it goes: " + (right - left));
    await page.close();
  });
});

describe("in Firefox ESR", () => {
  it("the message API from another origin", async () => {
    const firefox = await launch("firefox");
    try {
      const page = await firefox.newPage();
      await page.goto(course.url + "course.html", { waitUntil: "load" });
      assert.equal(await page.evaluate(() => window.client.ready.then(() => "ready")), "ready");
      await page.evaluate(() => window.client.setState({ direction: [0.25, -0.5, 2] }));
      const s = await page.evaluate(() => window.client.getState());
      assert.deepEqual(s.direction, [0.25, -0.5, 2]);
      assert.equal(await page.evaluate(() => window.client.setState({ solid: 9 }).catch((e) => e.name)), "RangeError");
      await page.close();
    } finally {
      await firefox.close();
    }
  });
});
