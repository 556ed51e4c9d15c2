// The exercise's feedback where the hand is, tried by scripted students
// in Chromium: one who listens only to the live regions (the page's and
// the exercise's) and works the pad's keys, one who aims by eye on a
// phone with a finger on the pad, one at a laptop with keys, and one at
// 200 % zoom; each kind solved, what each heard and did counted (the
// counts are logged for the record). And the layout around the pad: the
// picture, the pad and the feedback in view together, none over another,
// at each size, held sideways and at 320 CSS px.
import { after, before, describe, it } from "node:test";
import { launch } from "./browser.js";
import { serve } from "./server.js";
import { PAGE, needPage, assert, ready, settle, touch } from "./page_helpers.js";
import { english } from "./web.js";
import { KINDS } from "../../web/exercise/kinds.js";
import { SETTLING, WAYS } from "../../web/exercise/controls.js";
import { PRESETS } from "../../web/page/presets.js";

needPage();

const { words } = english;
let chromium, site;
before(async () => {
  chromium = await launch();
  site = await serve(PAGE);  // one origin: the frame's live region is read as the exercise's is
});
after(() => Promise.all([chromium.close(), site.close()]));

// Every text each live region takes, with when, in each document it opens.
const LISTEN = () => {
  window.heard = [];
  document.addEventListener("DOMContentLoaded", () => {
    const region = document.getElementById("announce");
    if (!region) return;
    const where = window.top === window ? "exercise" : "page";
    new MutationObserver(() => window.heard.push({ at: Date.now(), where, text: region.textContent }))
      .observe(region, { childList: true, characterData: true, subtree: true });
  });
};

async function exercise(kind, { width, height, ratio = 1, mobile = false }) {
  const page = await chromium.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: mobile, hasTouch: mobile });
  await page.evaluateOnNewDocument(LISTEN);
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(`${site.url}exercise.html?kind=${kind}&solid=cube`, { waitUntil: "load" });
  const frame = await (await page.$("#frame")).contentFrame();
  await ready(frame);
  await page.waitForFunction(() => window.veltranoExercise.task && !document.body.classList.contains("settling"), { polling: 50, timeout: 10000 });
  await settle(frame);
  const heard = async () => [...await page.evaluate(() => window.heard), ...await frame.evaluate(() => window.heard)]
    .filter((h) => h.text).sort((a, b) => a.at - b.at);
  return { page, frame, errors, heard, task: await page.evaluate(() => window.veltranoExercise.task) };
}

const solved = (page) => page.evaluate(() => window.veltranoExercise.answered);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The key a student presses for the words heard or read: along x first, then
// y; Shift for "further", one step for "a little"; null once there.
function keyFor(text) {
  for (const w of WAYS) {
    if (!text.includes(words(w))) continue;
    const [, direction, size] = w.split(".");
    return { key: "Arrow" + direction[0].toUpperCase() + direction.slice(1), shift: size === "far" };
  }
  return null;
}

// Tab from the exercise's start until the frame's pad has the focus, as a keyboard user does.
async function tabToPad(page, frame) {
  for (let n = 1; n <= 40; ++n) {
    await page.keyboard.press("Tab");
    if (await frame.evaluate(() => document.activeElement && document.activeElement.id === "pad")) return n;
  }
  throw new Error("Tab never reached the pad");
}

async function press({ key, shift }, page) {
  if (shift) await page.keyboard.down("Shift");
  await page.keyboard.press(key);
  if (shift) await page.keyboard.up("Shift");
}

// A student at the pad's keys who takes the way to go from what is said
// (listening) or shown beside the pad; each key waits for what it brings.
async function solveByKeys(ex, { listening }) {
  const { page, frame, heard } = ex;
  let keys = await tabToPad(page, frame);
  const shown = () => frame.$eval("#feedback-words", (e) => e.textContent);
  const latest = async () => {
    if (!listening) return shown();
    const page = (await heard()).filter((h) => h.where === "page");
    return page.length ? page.at(-1).text : "";
  };
  let most = 0;  // announcements after one key, at most
  let way = { key: "ArrowRight", shift: false };  // before anything is said: a first step to hear where it is
  while (!(await solved(page)) && keys < 200) {
    const before = (await heard()).length;
    await press(way, page);
    keys += 1;
    const until = Date.now() + 600;
    while (Date.now() < until && (await heard()).length === before && !(await solved(page))) await pause(40);
    await pause(60);
    most = Math.max(most, (await heard()).length - before);
    const text = await latest();
    const next = keyFor(text);
    if (next) way = next;
    else if (text.includes(words("guideThere"))) await page.waitForFunction(() => window.veltranoExercise.answered, { polling: 50, timeout: 3000 });
  }
  return { keys, most };
}

// The length of the receding arrow on the paper view, in grid squares'
// units, as a student measures it by eye: its shaft against the squares.
async function arrowByEye(frame) {
  return frame.evaluate(() => {
    const d = document.querySelector(".paper-arrow").getAttribute("d");
    if (!d) return 0;
    const [a, b] = d.match(/L(-?[\d.e-]+) (-?[\d.e-]+)/).slice(1).map(Number);
    const xs = [...document.querySelector(".paper-grid").getAttribute("d").matchAll(/M(-?[\d.e-]+) /g)].map((m) => Number(m[1]));
    const square = Math.min(...xs.slice(1).map((x, k) => Math.abs(x - xs[k])).filter((v) => v > 0));
    const unit = Number(document.querySelector(".paper-scale").textContent.match(/[\d.]+/)[0]);
    return (Math.hypot(a, b) / square) * unit;
  });
}

// The answer a student gives for an arrow of this length: the preset of that length, else none of these.
const nameFor = (length) => (PRESETS.find((p) => Math.abs(p.ratio - length) < 0.05) || { id: "general" }).id;

// The name kind by eye: the arrow measured, its answer's button scrolled
// to and pressed by choose(box); the verdict a success.
async function nameByEye(ex, choose) {
  const button = await ex.page.$(`#answers button[data-answer="${nameFor(await arrowByEye(ex.frame))}"]`);
  await button.evaluate((b) => b.scrollIntoView({ block: "nearest" }));
  await choose(await button.boundingBox());
  await ex.page.waitForFunction(() => window.veltranoExercise.answered, { polling: 50, timeout: 3000 });
  assert.equal(await ex.page.$eval("#verdict", (e) => e.className), "verdict solved");
}

// Whether each box lies wholly in the window, and no two of them overlap.
async function inViewApart(page, frame, ids) {
  const boxes = [];
  for (const id of ids) {
    const box = await (await frame.$("#" + id)).boundingBox();
    assert.ok(box, id + " shows");
    boxes.push([id, box]);
  }
  const window = await page.evaluate(() => [innerWidth, innerHeight]);
  for (const [id, b] of boxes)
    assert.ok(b.x >= -0.5 && b.y >= -0.5 && b.x + b.width <= window[0] + 0.5 && b.y + b.height <= window[1] + 0.5,
              `${id} in the window ${window}: ${JSON.stringify(b)}`);
  for (const [i, a] of boxes) for (const [j, b] of boxes)
    if (i < j) assert.ok(a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y, `${i} and ${j} apart`);
}

const LAPTOP = { width: 1366, height: 768 };
const PHONE = { width: 390, height: 844, ratio: 3, mobile: true };
const SETTLING_KINDS = Object.keys(KINDS).filter((k) => KINDS[k].control === SETTLING);

describe("a student who listens only to the live regions", () => {
  for (const kind of SETTLING_KINDS) {
    it(`solves ${kind} with the pad's keys in about 100 or fewer, hearing the task first and at most one thing a key`, async () => {
      for (let round = 0; round < 2; ++round) {
        const ex = await exercise(kind, LAPTOP);
        const first = await ex.heard();
        assert.equal(first[0] && first[0].text, await ex.page.$eval("#task", (e) => e.textContent), "the task is said first");
        assert.equal(first.filter((h) => h.where === "page").length, 0, "nothing of the feedback before a step");
        const { keys, most } = await solveByKeys(ex, { listening: true });
        assert.ok(await solved(ex.page), `${kind}: solved`);
        assert.ok(keys <= 100, `${kind}: ${keys} keys`);
        assert.ok(most <= 1, `${kind}: ${most} announcements after one key`);
        const heard = await ex.heard();
        // The verdict once, by the exercise, after the feedback's "there".
        const verdict = await ex.page.$eval("#verdict", (e) => e.textContent);
        assert.deepEqual(heard.filter((h) => h.text === verdict).map((h) => h.where), ["exercise"]);
        if (kind === "entries") assert.ok(heard.some((h) => h.where === "page" && h.text.startsWith("a₁₃ = ")), "the entries are said");
        console.log(`# listening, ${kind}: ${keys} keys, ${heard.length} announcements`);
        assert.deepEqual(ex.errors, []);
        await ex.page.close();
      }
    });
  }

  it("names the projection from what is said of the picture, the task said at each new exercise", async () => {
    const ex = await exercise("name", LAPTOP);
    for (let round = 0; round < 2; ++round) {
      const heard = await ex.heard();
      assert.equal(heard.at(-1).text, await ex.page.$eval("#task", (e) => e.textContent), "the task is said");
      // Two rounds may have the same answer, so only this round's are counted.
      const before = heard.length;
      const seen = await ex.page.$eval("#seen", (e) => e.textContent);
      const length = Number(seen.match(/(\d+(?:\.\d+)?) long\.$/)[1]);
      await ex.page.focus(`#answers button[data-answer="${nameFor(length)}"]`);
      await ex.page.keyboard.press("Enter");
      await ex.page.waitForFunction(() => window.veltranoExercise.answered, { polling: 50, timeout: 3000 });
      await pause(300);
      const verdict = await ex.page.$eval("#verdict", (e) => e.textContent);
      assert.equal((await ex.heard()).slice(before).filter((h) => h.text === verdict).length, 1, "the verdict once");
      assert.ok(verdict.startsWith(words("solvedName", { name: "" }).split(":")[0]), verdict);
      await ex.page.click("#next");
      await ex.page.waitForFunction(() => !window.veltranoExercise.answered, { polling: 50 });
      await pause(300);
    }
    await ex.page.close();
  });
});

describe("a student who aims by eye", () => {
  it("on a phone, pulls the pad's dot with a finger as the words beside it say, the feedback in view at each touch", async () => {
    for (const kind of SETTLING_KINDS) {
      const ex = await exercise(kind, PHONE);
      const { page, frame } = ex;
      // The student scrolls until the pad is in view.
      await page.evaluate(() => window.scrollBy(0, document.getElementById("frame").getBoundingClientRect().top));
      let touches = 0;
      while (!(await solved(page)) && touches < 60) {
        await inViewApart(page, frame, ["pad", "feedback", "canvas"]);
        const next = keyFor(await frame.$eval("#feedback-words", (e) => e.textContent));
        const dot = await (await frame.$("#pad-dot")).boundingBox();
        const [x, y] = [dot.x + dot.width / 2, dot.y + dot.height / 2];
        const by = next && next.shift ? 12 : 3;  // a pull for "further", a nudge for "a little"
        const [dx, dy] = !next ? [0, 0] : { ArrowRight: [by, 0], ArrowLeft: [-by, 0], ArrowUp: [0, -by], ArrowDown: [0, by] }[next.key];
        if (next) {
          await touch(page, [x, y], [x + dx, y + dy], 4);
          touches += 1;
        }
        await pause(next ? 400 : 700);
      }
      assert.ok(await solved(page), `${kind} solved by touch`);
      assert.equal((await page.$eval("#verdict", (e) => e.className)), "verdict solved");
      console.log(`# by eye on a phone, ${kind}: ${touches} touches`);
      assert.deepEqual(ex.errors, []);
      await page.close();
    }
    // The name kind: the arrow on paper against the squares, then a tap on the answer, scrolled to.
    const ex = await exercise("name", PHONE);
    await nameByEye(ex, (box) => touch(ex.page, [box.x + box.width / 2, box.y + box.height / 2]));
    await ex.page.close();
  });

  it("at a laptop, solves each kind with the keys, picture, pad and feedback in view together", async () => {
    for (const kind of SETTLING_KINDS) {
      const ex = await exercise(kind, LAPTOP);
      const { keys } = await solveByKeys(ex, { listening: false });
      await inViewApart(ex.page, ex.frame, ["canvas", "pad", "feedback"]);
      assert.ok(await solved(ex.page));
      console.log(`# by eye at a laptop, ${kind}: ${keys} keys`);
      await ex.page.close();
    }
    // The name kind: the arrow on paper measured against the squares, the answers in view beside it, without scrolling.
    const ex = await exercise("name", LAPTOP);
    await nameByEye(ex, async (box) => {
      assert.ok(box.y + box.height <= LAPTOP.height, "the answers in view: " + box.y);
      await ex.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    });
    await ex.page.close();
  });

  it("at 200 % zoom, Tabs to the pad and has the picture, the pad and the feedback in view, and solves each kind", async () => {
    const ZOOMED = { width: 683, height: 384, ratio: 2 };
    for (const kind of SETTLING_KINDS) {
      const ex = await exercise(kind, ZOOMED);
      await tabToPad(ex.page, ex.frame);
      await pause(200);
      await inViewApart(ex.page, ex.frame, ["canvas", "pad", "feedback"]);
      const { keys } = await solveByKeys(ex, { listening: false });
      assert.ok(await solved(ex.page));
      console.log(`# at 200 % zoom, ${kind}: ${keys} keys`);
      await ex.page.close();
    }
    const ex = await exercise("name", ZOOMED);
    await nameByEye(ex, async () => {
      await ex.page.focus(`#answers button[data-answer="${nameFor(await arrowByEye(ex.frame))}"]`);
      await ex.page.keyboard.press("Enter");
    });
    await ex.page.close();
  });
});

describe("the feedback beside the pad", () => {
  const SIZES = [["laptop", LAPTOP], ["laptop 1280 x 800", { width: 1280, height: 800 }], ["desktop 1920 x 1080", { width: 1920, height: 1080 }],
                 ["tablet upright", { width: 768, height: 1024, ratio: 2, mobile: true }], ["phone", PHONE],
                 ["phone held sideways", { width: 844, height: 390, ratio: 3, mobile: true }], ["200 % zoom", { width: 683, height: 384, ratio: 2 }],
                 ["320 CSS px", { width: 320, height: 640, ratio: 2, mobile: true }]];
  it("is in view with the picture and the pad, none over another, at each size, once the frame is scrolled to", async () => {
    for (const kind of SETTLING_KINDS) {
      for (const [name, size] of SIZES) {
        const ex = await exercise(kind, size);
        const top = await ex.page.$eval("#frame", (e) => e.getBoundingClientRect().top);
        if (top > size.height / 4) await ex.page.evaluate((y) => window.scrollBy(0, y), top);
        await inViewApart(ex.page, ex.frame, ["canvas", "pad", "feedback"]);
        // Nothing wider than the window: it reflows.
        assert.ok(await ex.page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), `${kind}, ${name}: no scrolling sideways`);
        assert.ok(await ex.frame.evaluate(() => document.documentElement.scrollWidth <= innerWidth), `${kind}, ${name}: its page too`);
        await ex.page.close();
      }
    }
  });
});
