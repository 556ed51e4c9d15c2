// The exercise as a student and a course meet it, in Chromium and Firefox
// ESR, on a phone of 390 x 844, from another origin than the page's, under
// the strict policy: each kind solved by touch and by keys alone, the
// verdict's values as the state had them, one report a task, "show me",
// the goal's shadow in the picture, and the xAPI statements it makes (each
// valid for xapi-validation), sent to a record store stand-in.
import { after, before, describe, it } from "node:test";
import fs from "fs";
import http from "http";
import path from "path";
import xapiValidation from "xapi-validation";
const validate = xapiValidation.default;
import { launch } from "./browser.js";
import { serve, pagePolicy } from "./server.js";
import { english } from "./web.js";
import { PAGE, needPage, assert, ready, settle, open, drag, onPage, pageCopy, call, touch, onScreen, topVertex, shadowOf } from "./page_helpers.js";

needPage();

import { KINDS } from "../../web/exercise/kinds.js";
import { CHOOSING, SETTLE_MS, closeness } from "../../web/exercise/controls.js";

const BROWSERS = ["chromium", "firefox"];
const browsers = {};
let site, store, exerciseSite;

// A record store stand-in on 127.0.0.1: it keeps what it is sent, and
// answers as told (200, or 500, or it is closed).
function recordStore() {
  const got = [];
  let status = 200;
  const server = http.createServer((request, response) => {
    const cors = { "Access-Control-Allow-Origin": "*", "Access-Control-Allow-Headers": "Authorization, Content-Type, X-Experience-API-Version",
                   "Access-Control-Allow-Methods": "POST" };
    if (request.method === "OPTIONS") return response.writeHead(204, cors), response.end();
    let body = "";
    request.on("data", (d) => { body += d; });
    request.on("end", () => {
      got.push({ path: request.url, auth: request.headers.authorization, version: request.headers["x-experience-api-version"],
                 statement: JSON.parse(body), status });
      response.writeHead(status, { ...cors, "Content-Type": "application/json" });
      response.end(status === 200 ? JSON.stringify(["id"]) : "{}");
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${server.address().port}/xapi/`, got, answer: (s) => { status = s; },
    close: () => new Promise((done) => { server.closeAllConnections?.(); server.close(done); }),
  })));
}

// The exercise's folder as a teacher sets it up to embed the page of
// another origin and to send to the record store: both listed, on the
// frame and the exercise, and in its policy.
function exerciseFolder(pageOrigin, storeOrigin) {
  return pageCopy((folder) => {
    const file = path.join(folder, "exercise.html");
    fs.writeFileSync(file, fs.readFileSync(file, "utf8")
      .replace('data-page-origins=""', `data-page-origins="${pageOrigin}"`)
      .replace('data-record-origins=""', `data-record-origins="${storeOrigin}"`)
      .replace("frame-src 'self'", "frame-src 'self' " + pageOrigin).replace("connect-src 'none'", "connect-src " + storeOrigin));
  });
}

before(async () => {
  for (const kind of BROWSERS) browsers[kind] = await launch(kind);
  site = await serve(PAGE, { policy: pagePolicy(PAGE) });
  store = await recordStore();
  const folder = exerciseFolder(new URL(site.url).origin, new URL(store.url).origin);
  exerciseSite = await serve(folder, { policy: fs.readFileSync(path.join(folder, "exercise.html"), "utf8")
    .match(/http-equiv="Content-Security-Policy" content="([^"]+)"/)[1] });
});
after(async () => {
  for (const browser of Object.values(browsers)) await browser.close();
  await site.close();
  await store.close();
  await exerciseSite.close();
});

// An exercise on a phone, its frame, and what it tells the document.
async function exercise(browser, query, { launched = false } = {}) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
  await page.evaluateOnNewDocument(() => {
    window.told = { xapi: [], solved: [] };
    document.addEventListener("xapi", (e) => window.told.xapi.push(e.detail));
    document.addEventListener("solved", (e) => window.told.solved.push(e.detail));
  });
  const launch = launched ? "&endpoint=" + encodeURIComponent(store.url) + "&auth=" + encodeURIComponent("Basic dGVzdDp0ZXN0") +
    "&actor=" + encodeURIComponent(JSON.stringify({ mbox: "mailto:student@example.org", name: "A student" })) : "";
  await page.goto(exerciseSite.url + "exercise.html?page=" + encodeURIComponent(site.url) + "&" + query + launch, { waitUntil: "load" });
  const frame = await (await page.$("#frame")).contentFrame();
  await ready(frame);
  // The task set, and what lies under the frame shown.
  await page.waitForFunction(() => window.veltranoExercise.task && !document.body.classList.contains("settling"), { polling: 50, timeout: 10000 });
  await settle(frame);
  return { page, frame, errors, task: await page.evaluate(() => window.veltranoExercise.task) };
}

// Whether the frame holds its page whole, with no scroll bar of its own,
// and stays so (the page reports its height as it settles, and a layout
// that followed the frame's height would never settle).
async function fits(page, frame) {
  const heights = [];
  for (let k = 0; k < 30; ++k) {
    const inner = await frame.evaluate(() => document.documentElement.scrollHeight);
    const outer = await page.$eval("#frame", (e) => e.clientHeight);
    heights.push(outer);
    if (inner <= outer && heights.length >= 5 && heights.slice(-5).every((h) => h === outer)) return true;
    await new Promise((r) => setTimeout(r, 100));
  }
  return false;
}

const verdict = (page) => page.waitForFunction(() => document.getElementById("verdict").className !== "verdict",
                                               { polling: 50, timeout: 10000 }).then(() => page.$eval("#verdict", (e) => [e.className, e.textContent]));
const state = (frame) => frame.evaluate(() => window.veltrano.getState());

// Where the direction must go for the task.
const target = (kind, task) => KINDS[kind].solution(task);

// By keys alone: Tab into the frame's pad and press the arrows, ten steps with Shift.
async function byKeys(page, frame, [x, y]) {
  await frame.focus("#pad");
  const now = (await state(frame)).direction;
  for (const [n, plus, minus] of [[Math.round((x - now[0]) * 100), "ArrowRight", "ArrowLeft"], [Math.round((y - now[1]) * 100), "ArrowUp", "ArrowDown"]]) {
    const key = n > 0 ? plus : minus;
    await page.keyboard.down("Shift");
    for (let k = 0; k < Math.floor(Math.abs(n) / 10); ++k) await page.keyboard.press(key);
    await page.keyboard.up("Shift");
    for (let k = 0; k < Math.abs(n) % 10; ++k) await page.keyboard.press(key);
  }
}

// By a finger on the picture, which pulls the shadow: from the shadow of
// the solid's top to where it lies under the direction aimed at, as the
// student sees both on the screen.
async function byTouch(page, frame, [x, y]) {
  const s = await state(frame);
  const top = await topVertex(frame);
  const canvas = await frame.$("#canvas");
  await canvas.evaluate((e) => e.scrollIntoView({ block: "nearest", inline: "nearest" }));
  const box = await canvas.boundingBox();  // in the exercise's window, as the finger sees it
  const at = (d) => onScreen(s, box, shadowOf(top, d));
  await touch(page, at(s.direction), at([x, y, 2]));
}

for (const kind of BROWSERS) {
  describe(`in ${kind}`, () => {
    for (const exerciseKind of Object.keys(KINDS)) {
      for (const way of ["touch", "keys"]) {
        it(`solves ${exerciseKind} by ${way === "keys" ? "keys alone" : "touch"}, and the verdict reports the state as it was checked`, async () => {
          const { page, frame, errors, task } = await exercise(browsers[kind], `kind=${exerciseKind}&solid=cube`);
          assert.ok(await fits(page, frame), "the frame holds the page whole");
          if (KINDS[exerciseKind].control === CHOOSING) {
            const button = `#answers button[data-answer="${KINDS[exerciseKind].solution(task)}"]`;
            await page.$eval(button, (e) => e.scrollIntoView({ block: "center" }));  // under the picture: the student scrolls to it
            if (way === "touch") {
              const box = await (await page.$(button)).boundingBox();
              await touch(page, [box.x + box.width / 2, box.y + box.height / 2]);
            } else {
              await page.focus(button);
              await page.keyboard.press("Enter");
            }
          } else {
            if (way === "touch") await byTouch(page, frame, target(exerciseKind, task));
            else await byKeys(page, frame, target(exerciseKind, task));
            // A finger may land a step off: the rest by the pad's keys, as a student would.
            const s = await state(frame);
            const off = closeness(KINDS[exerciseKind].offsets(s, task));
            if (way === "touch") assert.ok(off <= 3, "the finger brought it close: " + s.direction);
            if (off > 1) await byKeys(page, frame, target(exerciseKind, task));
          }
          const [className, text] = await verdict(page);
          assert.equal(className, "verdict solved", text);
          const s = await state(frame);
          if (exerciseKind === "match") assert.ok(text.includes(s.direction.map((v) => String(Number(v.toPrecision(4))).replace("-", "\u2212")).join(", ")), text);
          if (exerciseKind === "entries") assert.ok(text.includes(String(Number(s.matrix[0][2].toPrecision(4))).replace("-", "\u2212")), text);
          const told = await page.evaluate(() => window.told);
          assert.equal(told.solved.length, 1);
          assert.equal(told.solved[0].score, 1);
          assert.ok(told.xapi.length >= 1);
          for (const statement of told.xapi) assert.deepEqual(validate(statement), [], JSON.stringify(statement));
          assert.equal(told.xapi.at(-1).result.success, true);
          assert.deepEqual(errors, []);
          await page.close();
        });
      }
    }
  });
}

describe("the exercise's reports", () => {
  it("reports a solved task once, and show me as not a success", async () => {
    const { page, frame, task } = await exercise(browsers.chromium, "kind=match&solid=cube");
    await byKeys(page, frame, target("match", task));
    await verdict(page);
    // Moving on and back after the answer reports nothing more.
    await byKeys(page, frame, [task.goal[0] + 0.5, task.goal[1]]);
    await byKeys(page, frame, task.goal);
    await new Promise((r) => setTimeout(r, SETTLE_MS * 3));
    let told = await page.evaluate(() => window.told);
    assert.deepEqual([told.xapi.length, told.solved.length], [1, 1]);
    // A new exercise, shown: not a success.
    await page.click("#next");
    await page.waitForFunction(() => document.getElementById("verdict").textContent === "", { polling: 50 });
    await page.click("#show");
    const [className] = await verdict(page);
    assert.equal(className, "verdict shown");
    told = await page.evaluate(() => window.told);
    assert.equal(told.xapi.at(-1).result.success, false);
    assert.equal(told.xapi.at(-1).result.score.raw, 0);
    assert.equal(told.solved.at(-1).score, 0);
    assert.deepEqual(target("match", await page.evaluate(() => window.veltranoExercise.task)).map(Math.fround), (await state(frame)).direction);
    await page.close();
  });

  it("sends each statement to the listed record store with the launch's auth", async () => {
    store.got.length = 0;
    store.answer(200);
    const { page } = await exercise(browsers.chromium, "kind=name&solid=cube", { launched: true });
    for (const right of [false, true]) {
      const answer = await page.evaluate(() => window.veltranoExercise.task.answer);
      await page.click(`#answers button[data-answer="${right ? answer : ["orthographic", "cavalier", "cabinet", "general"].find((a) => a !== answer)}"]`);
      await page.waitForFunction((n) => window.told.xapi.length === n, { polling: 50 }, right ? 2 : 1);
    }
    await verdict(page);
    await page.waitForFunction(() => window.told.xapi.length === 2, { polling: 50 });
    await new Promise((r) => setTimeout(r, 500));
    const told = await page.evaluate(() => window.told.xapi);
    assert.deepEqual(store.got.map((g) => g.statement), told, "exactly the statements made");
    assert.ok(store.got.every((g) => g.auth === "Basic dGVzdDp0ZXN0" && g.version === "1.0.3" && g.path === "/xapi/statements"));
    assert.deepEqual(told.map((s) => s.result.success), [false, true]);
    assert.equal(told[0].actor.mbox, "mailto:student@example.org");
    for (const statement of told) assert.deepEqual(validate(statement), []);
    await page.close();
  });

  it("tells the teacher when the launch's record store is not listed, and sends it nothing", async () => {
    const page = await browsers.chromium.newPage();
    await page.evaluateOnNewDocument(() => {
      window.problems = [];
      document.addEventListener("problem", (e) => window.problems.push(e.detail));
    });
    await page.goto(exerciseSite.url + "exercise.html?page=" + encodeURIComponent(site.url) + "&kind=match&endpoint=" +
                    encodeURIComponent("https://elsewhere.invalid/xapi/"), { waitUntil: "load" });
    await page.waitForFunction(() => window.veltranoExercise.task && !document.body.classList.contains("settling"), { polling: 50, timeout: 10000 });
    await page.click("#show");
    const [problem] = await page.evaluate(() => window.problems);
    assert.equal(problem.code, "storeNotListed");
    assert.match(problem.detail, /elsewhere\.invalid/);
    assert.equal(await page.$eval("#note", (e) => e.textContent), english.words("answersMayNotReach"));
    await page.close();
  });

  it("a broken statement does not pass the validation, so that the check can fail", () => {
    assert.notDeepEqual(validate({ verb: { id: "http://adlnet.gov/expapi/verbs/answered" }, object: { id: "http://x/y" },
                                   result: { duration: "45 s" } }), []);
  });
});

describe("the exercise as it loads", () => {
  it("moves nothing the student sees, in it or in its frame, for each kind and the page alone (no layout shift)", async () => {
    const plain = await serve(PAGE);  // the page of the same origin, so that its frame's shifts are seen too
    try {
      for (const exerciseKind of [...Object.keys(KINDS), null]) {  // null: the page alone
        const page = await browsers.chromium.newPage();
        await page.setViewport({ width: 412, height: 823, hasTouch: true, isMobile: true });
        // Nothing is pressed while it loads, so every shift counts (the browser may mark one as after input all the same).
        await page.evaluateOnNewDocument(() => {
          window.shifts = [];
          new PerformanceObserver((list) => { for (const e of list.getEntries()) window.shifts.push(e.value); })
            .observe({ type: "layout-shift", buffered: true });
        });
        // As slow as a cheap phone, where the words come after the first paint.
        await (await page.createCDPSession()).send("Emulation.setCPUThrottlingRate", { rate: 4 });
        if (!exerciseKind) {
          await page.goto(plain.url, { waitUntil: "load" });
          await ready(page);
          await settle(page);
          assert.deepEqual(await page.evaluate(() => window.shifts), [], "the page alone");
          await page.close();
          continue;
        }
        await page.goto(plain.url + "exercise.html?kind=" + exerciseKind, { waitUntil: "load" });
        const frame = await (await page.$("#frame")).contentFrame();
        await ready(frame);
        await page.waitForFunction(() => !document.body.classList.contains("settling"), { polling: 50, timeout: 10000 });
        assert.deepEqual([await page.evaluate(() => window.shifts), await frame.evaluate(() => window.shifts)], [[], []], exerciseKind);
        await page.close();
      }
    } finally {
      await plain.close();
    }
  });
});

describe("the goal's shadow", () => {
  it("is drawn only while a goal is set; without one the picture is as before", async () => {
    const { page } = await open(browsers.chromium, site.url + "?size=800x600");
    const picture = () => page.$("#canvas").then((c) => c.screenshot());
    const before = await picture();
    await call(page, (v) => v.setState({ goal: [1, -0.5, 2] }));
    await settle(page);
    assert.deepEqual((await call(page, (v) => v.getState().goal)).result, [1, -0.5, 2]);
    assert.ok(!(await picture()).equals(before), "the goal's outline shows");
    await call(page, (v) => v.setState({ goal: null }));
    await settle(page);
    assert.ok((await picture()).equals(before), "as before without a goal");
    await page.close();
  });
});
