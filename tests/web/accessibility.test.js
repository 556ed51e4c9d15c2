// The page and the exercise as axe-core (npm, the lockfile's version)
// judges them, WCAG 2.2 AA and its best practices: in the page's default
// state, with every part of the panel open, with each embed option, in the
// light and the dark scheme, on a phone, and each kind of exercise.
import { after, before, describe, it } from "node:test";
import fs from "fs";
import { serve } from "./server.js";
import { PAGE, needPage, assert, ready, settle, open, chromiumAndPage } from "./page_helpers.js";

needPage();

import { KINDS } from "../../web/exercise/kinds.js";
import { createRequire } from "module";
import { LANGUAGES } from "../../web/words/codes.js";

const require = createRequire(import.meta.url);

const AXE = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
const TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa", "best-practice"];

let chromium, site, started;
before(async () => ({ chromium, site } = started = await chromiumAndPage()));
after(() => started.close());

// axe-core's violations in the page (or a frame), as "rule: what" lines.
async function violations(target) {
  await target.evaluate(AXE);  // run as the test's own script: the page's policy does not apply
  // Each document on its own: axe does not reach into a frame of an opaque
  // origin, and its style sheets need no fetching again.
  const found = await target.evaluate((tags) => window.axe.run(document, { runOnly: { type: "tag", values: tags },
                                                                           iframes: false, preload: false })
    .then((r) => r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`)), TAGS);
  return found;
}

describe("axe-core", () => {
  const cases = [
    ["the default state", "", {}],
    ["on a phone", "", { width: 390, height: 844, touch: true }],
    ["every part open", "", {}, (page) => page.$$eval("details", (all) => all.forEach((d) => { d.open = true; }))],
    ["the dark scheme", "", {}, (page) => page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }])],
    ["the light scheme", "", {}, (page) => page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "light" }])],
    ["panel=0", "?panel=0", {}],
    ["controls=0", "?controls=0", {}],
    ["every lock", "?lock=solid,aids,turn,camera,direction", {}],
    ["some locks", "?lock=camera,aids", {}],
    ["mode=direction", "?mode=direction", {}],
    ["touch=direct", "?touch=direct", { touch: true }],
    ["size=640x480", "?size=640x480", {}],
    ["a refused option", "?lock=everything", {}],
    // Every language, every part open: its words, its direction, its lang.
    ...LANGUAGES.map((code) => [`lang=${code}`, `?lang=${code}`, {}, (page) => page.$$eval("details", (all) => all.forEach((d) => { d.open = true; }))]),
  ];
  for (const [name, query, view, prepare] of cases) {
    it(`finds nothing with ${name}`, async () => {
      const { page } = await open(chromium, site.url + query, view);
      if (prepare) await prepare(page);
      await settle(page);
      assert.deepEqual(await violations(page), [], name);
      await page.close();
    });
  }

  it("finds nothing in each kind of exercise and the page in its frame, on a phone", async () => {
    const plain = await serve(PAGE);  // each file with the policy its own <meta> states
    for (const kind of Object.keys(KINDS)) {
      const page = await chromium.newPage();
      await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
      await page.goto(plain.url + "exercise.html?kind=" + kind, { waitUntil: "load" });
      const frame = await (await page.$("#frame")).contentFrame();
      await ready(frame);
      await page.waitForFunction(() => window.veltranoExercise.task !== null, { timeout: 10000, polling: 100 });
      await settle(frame);
      assert.deepEqual(await violations(page), [], "the exercise " + kind);
      assert.deepEqual(await violations(frame), [], "the page in its frame, " + kind);
      await page.close();
    }
    await plain.close();
  });
});
