// The camera and the drags through it, in Chromium, as students use them:
// with drag=shadow a finger on the picture pulls the shadow of the solid's
// top one CSS pixel for one at several yaws and pitches (the shadow's
// place on screen computed here from the state, as gluLookAt and
// gluPerspective place it), the plane seen edge-on falls back to the pad's
// way and says so, and the paper view's arrow tip follows the finger; a
// student with keys only turns the camera, zooms and sets each view, with
// the buttons, the keys and view() alike; the name kind judged by seeing.
import { after, before, describe, it } from "node:test";
import { PAGE, needPage, assert, f32, ready, settle, open, state, call, touch, drag, chromiumAndPage, onScreen, topVertex, shadowOf } from "./page_helpers.js";
import { english } from "./web.js";
import { serve } from "./server.js";
import { CAMERA_ROWS, ORBIT_STEP, ZOOM_STEP } from "../../web/page/camera_moves.js";
import { DIRECTION_TOLERANCE } from "../../web/exercise/controls.js";

needPage();

const { words } = english;
let chromium, site, started;
before(async () => ({ chromium, site } = started = await chromiumAndPage()));
after(() => started.close());

describe("a drag that pulls the shadow (drag=shadow)", () => {
  it("moves the shadow of the solid's top with the finger, a pixel for a pixel, at several cameras", async () => {
    const { page, problems } = await open(chromium, site.url + "?drag=shadow&mode=direction&size=800x600&touch=direct", { touch: true });
    const box = await (await page.$("#canvas")).boundingBox();
    for (const [yaw, pitch] of [[-Math.PI / 4, -Math.PI / 4], [-Math.PI / 2, 0], [-1.2, -0.9], [0.6, 0.4], [-2.6, -0.3]]) {
      await call(page, (v, c) => v.setState({ solid: 1, direction: [0.2, -0.1, 2], yaw: c[0], pitch: c[1] }), [yaw, pitch]);
      await settle(page);
      const top = await topVertex(page);
      const before = await state(page);
      const from = onScreen(before, box, shadowOf(top, before.direction));
      for (const [dx, dy] of [[30, 0], [0, -25], [-20, 15]]) {
        const s0 = await state(page);
        const start = onScreen(s0, box, shadowOf(top, s0.direction));
        await touch(page, start, [start[0] + dx, start[1] + dy], 6);
        await settle(page);
        const s1 = await state(page);
        const end = onScreen(s1, box, shadowOf(top, s1.direction));
        assert.ok(Math.hypot(end[0] - start[0] - dx, end[1] - start[1] - dy) < 1.5,
                  `at yaw ${yaw}, pitch ${pitch}: the shadow moved ${end[0] - start[0]}, ${end[1] - start[1]} for ${dx}, ${dy}`);
      }
      assert.notDeepEqual(from, onScreen(await state(page), box, shadowOf(top, (await state(page)).direction)));
      assert.equal(await page.$eval("#drag-hint", (e) => e.hidden), true, "no hint where the plane is seen");
      // A student pulls the shadow onto the goal's, as seen: one touch brings it within the exercise's tolerance.
      const goal = [f32(before.direction[0] - 0.7), f32(before.direction[1] + 0.45), 2];
      const now = await state(page);
      await touch(page, onScreen(now, box, shadowOf(top, now.direction)), onScreen(now, box, shadowOf(top, goal)), 8);
      await settle(page);
      const { direction } = await state(page);
      assert.ok(Math.abs(direction[0] - goal[0]) <= DIRECTION_TOLERANCE && Math.abs(direction[1] - goal[1]) <= DIRECTION_TOLERANCE,
                `at yaw ${yaw}, pitch ${pitch}: one touch put the direction at ${direction}, the goal's ${goal}`);
    }
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("seen edge-on, moves the direction as the pad does and says to turn the camera; the arrows step as the pad's", async () => {
    const { page } = await open(chromium, site.url + "?drag=shadow&mode=direction&size=800x600");
    await call(page, (v) => v.setState({ direction: [0, 0, 2], yaw: 0, pitch: 0 }));  // the side view: the plane z = 0 edge-on
    await settle(page);
    await drag(page, "left", [400, 300], [410, 296], 2);
    assert.deepEqual((await state(page)).direction, [f32(0.1), f32(0.04), 2], "the pad's way: right raises x, up raises y");
    assert.equal(await page.$eval("#drag-hint", (e) => e.hidden ? "" : e.textContent), words("turnCamera"));
    await page.focus("#canvas");
    for (const key of ["ArrowRight", "ArrowUp"]) await page.keyboard.press(key);
    await settle(page);
    assert.deepEqual((await state(page)).direction, [f32(f32(0.1) + 0.01), f32(f32(0.04) + 0.01), 2]);
    await page.close();
  });

  it("on the paper view, puts the receding arrow's tip under the finger exactly", async () => {
    const { page } = await open(chromium, site.url + "?drag=shadow&mode=direction");
    await page.$eval("#paper", (e) => { e.open = true; e.scrollIntoView(); });
    await settle(page);
    const svg = await page.$(".paper-svg");
    const box = await svg.boundingBox();
    const at = [box.x + box.width * 0.62, box.y + box.height * 0.4];
    await page.mouse.move(at[0], at[1]);
    await page.mouse.down();
    await page.mouse.move(at[0] + 12, at[1] + 7, { steps: 3 });
    await page.mouse.up();
    await settle(page);
    // The tip, (a13, a23) = d / 2, lies where the finger let go, as the drawing maps it.
    const tip = await page.evaluate(() => {
      const path = document.querySelector(".paper-arrow").getAttribute("d");
      const [a, b] = path.match(/L(-?[\d.e-]+) (-?[\d.e-]+)/).slice(1).map(Number);
      const m = document.querySelector(".paper-arrow").getScreenCTM();
      return [m.a * a + m.c * b + m.e, m.b * a + m.d * b + m.f];
    });
    assert.ok(Math.hypot(tip[0] - at[0] - 12, tip[1] - at[1] - 7) < 0.5, `the tip at ${tip}, the finger at ${[at[0] + 12, at[1] + 7]}`);
    await page.close();
  });

  it("without the option, leaves the drags and the arrows as they were", async () => {
    const { page } = await open(chromium, site.url + "?mode=direction&size=800x600");
    const start = (await state(page)).direction;
    await drag(page, "left", [400, 300], [410, 300], 2);
    assert.deepEqual((await state(page)).direction, [f32(start[0] - 0.1), start[1], 2], "a drag right lowers x, as the middle drag");
    await page.close();
  });
});

describe("the camera without a drag", () => {
  it("turns, zooms and takes each view by its buttons, its keys and view(), said once each, and not under the camera's lock", async () => {
    const { page, problems } = await open(chromium, site.url);
    const start = await state(page);
    const said = () => page.$eval("#announce", (e) => e.textContent);
    const button = (row) => `#camera-buttons button[data-label="${row.label}"]`;
    await page.click("#camera-summary");  // the camera's buttons open from the line that lists their keys
    assert.equal(await page.$eval("#camera-summary", (e) => e.textContent), words("cameraSummary", { keys: CAMERA_ROWS.map((r) => r.label).join(" ") }));
    const by = { button: (row) => page.click(button(row)), key: async (row) => { await page.focus("#canvas"); await page.keyboard.press(row.label); },
                 api: (row) => call(page, (v, name) => v.view(name), row.move) };
    for (const [way, act] of Object.entries(by)) {
      await call(page, (v, s) => v.setState({ eye: s.eye, center: s.center }), start);
      await settle(page);
      for (const row of CAMERA_ROWS) {
        const before = await state(page);
        await page.evaluate(() => { document.getElementById("announce").textContent = ""; });
        await act(row);
        await settle(page);
        const after = await state(page);
        const what = `${row.move} by ${way}`;
        if (row.move === "left" || row.move === "right") assert.equal(after.yaw, f32(before.yaw + (row.move === "left" ? -ORBIT_STEP : ORBIT_STEP)), what);
        if (row.move === "nearer") assert.ok(Math.abs(after.distance - before.distance * (1 - ZOOM_STEP)) < 1e-4, what);
        if (row.move === "front") assert.deepEqual([after.yaw, after.pitch], [f32(-Math.PI / 2), 0], what);
        if (row.move === "start") assert.deepEqual([after.eye, after.center], [start.eye, start.center], what);
        if (way !== "api") assert.notEqual(await said(), "", `${what} is said`);
        else assert.equal(await said(), "", `${what}, the API's, is not said`);
      }
    }
    // The picture lists its keys; under the camera's lock its buttons go and its keys do nothing, while view() still can.
    assert.ok((await page.$eval("#canvas", (e) => e.getAttribute("aria-keyshortcuts"))).split(" ").includes("f"));
    await call(page, (v) => v.setOptions({ lock: ["camera"] }));
    const locked = await state(page);
    assert.equal(await page.$eval(button(CAMERA_ROWS[0]), (b) => b.offsetParent), null);
    await page.focus("#canvas");
    for (const row of CAMERA_ROWS) await page.keyboard.press(row.label);
    await settle(page);
    assert.deepEqual(await state(page), locked);
    assert.ok(!(await page.$eval("#canvas", (e) => e.getAttribute("aria-keyshortcuts"))).split(" ").includes("f"));
    await call(page, (v) => v.view("front"));
    assert.equal((await state(page)).pitch, 0);
    // A name it does not know is refused, naming the field.
    assert.match((await call(page, (v) => v.view("back"))).error, /^TypeError: view/);
    // The keys in the list of all controls.
    const listed = await page.$$eval("#controls th", (all) => all.map((e) => e.textContent));
    for (const row of CAMERA_ROWS) assert.ok(listed.includes(row.label), row.label);
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("says when the camera can come no nearer", async () => {
    const { page } = await open(chromium, site.url);
    await call(page, (v) => v.setState({ eye: [0, 0, 5.2], center: [0, 0, 0] }));
    await settle(page);
    await page.focus("#canvas");
    await page.keyboard.press("+");
    await settle(page);
    assert.equal(await page.$eval("#announce", (e) => e.textContent), words("cameraLimit", { way: words("caption.nearer") }));
    assert.ok((await state(page)).distance > 5);
    await page.close();
  });
});

describe("the name kind", () => {
  it("opens face-on to the plane, with the drawing on paper, and its words speak of the edge that goes straight back", async () => {
    const plain = await serve(PAGE);  // the exercise under its own policy
    const page = await chromium.newPage();
    await page.setViewport({ width: 1366, height: 768 });
    await page.goto(plain.url + "exercise.html?kind=name&solid=cube", { waitUntil: "load" });
    const frame = await (await page.$("#frame")).contentFrame();
    await ready(frame);
    await page.waitForFunction(() => window.veltranoExercise.task, { polling: 50, timeout: 10000 });
    await settle(frame);
    const s = await frame.evaluate(() => window.veltrano.getState());
    assert.deepEqual([s.yaw, s.pitch], [f32(-Math.PI / 2), 0], "face-on");
    assert.equal(await frame.$eval("#paper", (e) => e.open && !e.hidden), true);
    assert.ok((await page.$eval("#how", (e) => e.textContent)).includes("the edge that goes straight back, away from the plane"));
    await page.close();
    await plain.close();
  });
});
