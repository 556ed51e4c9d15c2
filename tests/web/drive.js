// Drives the page in Debian's headless Chromium through puppeteer-core, as
// a person would, with the browser suites' own helpers (page_helpers.js):
// keys typed into the picture, drags with each button, the drag's mode
// choice, a narrow window. The Python suite that holds the page's pictures
// to the desktop program's speaks to it in these steps. Reads a list of steps as JSON and
// writes, for each named step, the picture (NAME.png) and the program's
// state (NAME.json) into the output folder, and every console message and
// page error into console.json.
//
//   node drive.js URL STEPS.json OUT [chromium|firefox]
//
// A step is one of
//   {"key": "x"}                            a key typed into the picture
//   {"apiKey": "x"}                         a key sent through window.veltrano
//   {"drag": "left"|"middle"|"right", "from": [x, y], "to": [x, y], "steps": n}
//                                           positions in picture pixels
//   {"mode": "orbit"|"direction"|"zoom"}    the drag's mode, chosen on the picture's switch
//   {"setState": {...}}                     fields set through window.veltrano
//   {"viewport": [width, height]}           the window's size
//   {"wait": ms}                            time for smooth scrolling and the like
//   {"shot": NAME}                          the picture and the state
//   {"eachKey": NAME}                       every key row the page lists, each typed
//                                           into a freshly loaded page: NAME.json
//                                           holds, for each, its row, the state
//                                           before and after, and whether the
//                                           picture changed
import fs from "fs";
import path from "path";
import { launch } from "./browser.js";
import { fromScript, ready, whole, settle, drag, pressInPicture } from "./page_helpers.js";

async function main() {
  const [url, stepsFile, out, kind = "chromium"] = process.argv.slice(2);
  const steps = JSON.parse(fs.readFileSync(stepsFile, "utf8"));
  const browser = await launch(kind);
  const messages = [];
  try {
    const page = await browser.newPage();
    page.on("console", (m) => messages.push({ type: m.type(), text: m.text(), script: fromScript(m) }));
    page.on("pageerror", (e) => messages.push({ type: "pageerror", text: e.message }));
    page.on("requestfailed", (r) => messages.push({ type: "requestfailed", text: r.url() }));
    await page.setViewport({ width: 1300, height: 800 });
    await page.goto(url, { waitUntil: "load" });
    await ready(page);
    let canvas = await page.$("#canvas");
    await settle(page);
    for (const step of steps) {
      if (step.key !== undefined) {
        await pressInPicture(page, step.key);
      } else if (step.apiKey !== undefined) {
        await page.evaluate((k) => window.veltrano.key(k), step.apiKey);
      } else if (step.drag) {
        await drag(page, step.drag, step.from, step.to, step.steps || 1);
      } else if (step.setState) {
        await page.evaluate((s) => window.veltrano.setState(s), step.setState);
      } else if (step.mode) {
        await page.click(`#modes label:has(input[value="${step.mode}"])`);
      } else if (step.wait) {
        await new Promise((r) => setTimeout(r, step.wait));
      } else if (step.viewport) {
        await page.setViewport({ width: step.viewport[0], height: step.viewport[1] });
      } else if (step.eachKey) {
        const rows = await page.evaluate(() => window.veltrano.controls().filter((c) => c.keys));
        const results = [];
        for (const row of rows) {
          // A fresh start for each row: the address the last row's state may have been written into, without it.
          await page.evaluate(() => history.replaceState(null, "", location.href.split("#")[0]));
          await page.reload({ waitUntil: "load" });
          await ready(page);
          canvas = await page.$("#canvas");
          // The page whole (its panel and drawing on paper come a frame after the picture) before the key.
          await whole(page);
          await settle(page);
          const before = await page.evaluate(() => window.veltrano.state());
          const pictureBefore = await canvas.screenshot();
          await pressInPicture(page, row.keys[0]);
          await settle(page);
          const after = await page.evaluate(() => window.veltrano.state());
          // A loaded machine may show the frame a little later: look again for up to five seconds.
          let pictureChanged = false;
          for (let tries = 0; tries < 50 && !pictureChanged; ++tries) {
            if (tries) await new Promise((r) => setTimeout(r, 100));
            pictureChanged = !pictureBefore.equals(await canvas.screenshot());
          }
          results.push({ row, before, after, pictureChanged });
        }
        fs.writeFileSync(path.join(out, step.eachKey + ".json"), JSON.stringify(results));
        continue;
      } else if (step.shot) {
        await settle(page);
        await canvas.screenshot({ path: path.join(out, step.shot + ".png") });
        const state = await page.evaluate(() => window.veltrano.state());
        state.canvas = await canvas.boundingBox();
        state.scrollY = await page.evaluate(() => window.scrollY);
        state.panel = await page.evaluate(() => document.getElementById("direction-x").value);
        fs.writeFileSync(path.join(out, step.shot + ".json"), JSON.stringify(state));
        continue;
      }
      await settle(page);
    }
  } finally {
    fs.writeFileSync(path.join(out, "console.json"), JSON.stringify(messages));
    await browser.close();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
