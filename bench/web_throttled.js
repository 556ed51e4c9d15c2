// The page and its floor page with the CPU slowed four times, as
// Lighthouse's mobile profile does: 200 keys that each redraw, sent at 60
// a second, on each page at 1280 x 800 (on the page, arrow keys in the
// picture, each a step of the direction, so that the panel, the pad, the
// drawing on paper and the description follow as they do for a student;
// and once more without the drawing on paper, for its own share); and a
// 300-event drag on each as a phone shows it, 390 x 844 at device ratio 3
// (on the page, of the projection direction); compositing in software. The floor's canvas takes the CSS size of the
// page's picture in each, so that both draw buffers of the same size. For
// each, the main thread's task time per event and the 95th percentile of
// the intervals between animation frames (in ms), in interleaved rounds.
// Prints JSON: for each measure, its rounds' figures.
//
//   node web_throttled.js PAGE_URL FLOOR_URL [ROUNDS]
import { launch } from "../tests/web/browser.js";

// Runs in each page before its scripts: the time of every animation frame.
function watchFrames() {
  window.frameTimes = [];
  const tick = (t) => { window.frameTimes.push(t); requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
}

const LAPTOP = { width: 1280, height: 800, deviceScaleFactor: 1 };
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true };

const percentile = (values, p) => { const s = [...values].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The CSS size of the page's picture in this view, as the floor's ?size= takes it.
async function pictureSize(browser, url, view) {
  const page = await browser.newPage();
  await page.setViewport(view);
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.veltrano && document.getElementById("canvas").getBoundingClientRect().width > 0, { timeout: 30000 });
  await pause(300);
  const box = await page.evaluate(() => { const r = document.getElementById("canvas").getBoundingClientRect(); return [r.width, r.height]; });
  await page.close();
  return box.map(Math.round).join("x");
}

async function measure(browser, url, view, run) {
  const page = await browser.newPage();
  await page.setViewport(view);
  await page.evaluateOnNewDocument(watchFrames);
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.frameTimes.length > 10, { timeout: 30000 });
  await pause(300);
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  await session.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  const task = async () => (await session.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = await task();
  const from = await page.evaluate(() => performance.now());
  const events = await run(page);
  const to = await page.evaluate(() => performance.now());
  const spent = (await task()) - before;
  const times = await page.evaluate((from, to) => window.frameTimes.filter((t) => t >= from && t <= to), from, to);
  await session.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await page.close();
  const intervals = times.slice(1).map((t, k) => t - times[k]);
  return { taskPerEvent: (spent * 1000) / events, frameP95: percentile(intervals, 0.95) };
}

// 200 keys that redraw, one a frame: right and left in turn, each a step of
// the page's direction (the floor page redraws on any key).
async function keys(page) {
  await page.focus("#canvas");
  for (let k = 0; k < 200; ++k) {
    await page.keyboard.press(k % 2 ? "ArrowLeft" : "ArrowRight");
    await pause(16);
  }
  return 200;
}

// A drag across the picture, 300 moves of one pixel (on the page, of the direction).
async function drag(page) {
  await page.evaluate(() => window.veltrano && window.veltrano.setDragMode("direction"));
  const box = await (await page.$("#canvas")).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  for (let k = 1; k <= 300; ++k) {
    await page.mouse.move(box.x + box.width / 2 + (k % 100) - 50, box.y + box.height / 2 + (k % 7));
    await pause(8);
  }
  await page.mouse.up();
  return 300;
}

async function main() {
  const [pageUrl, floorUrl, rounds = "5"] = process.argv.slice(2);
  // Compositing in software, as on a machine without a GPU.
  const browser = await launch("chromium", ["--disable-gpu-compositing"]);
  try {
    const floorAs = async (view) => floorUrl + "?size=" + (await pictureSize(browser, pageUrl, view));
    const measures = {
      floorKeys: [await floorAs(LAPTOP), LAPTOP, keys], pageKeys: [pageUrl, LAPTOP, keys],
      pageKeysNoPaper: [pageUrl + "?paper=0", LAPTOP, keys],
      floorDrag: [await floorAs(PHONE), PHONE, drag], pageDrag: [pageUrl, PHONE, drag],
    };
    // A first round warms the browser up: whatever it measures first comes out slower.
    await measure(browser, pageUrl, LAPTOP, keys);
    const result = Object.fromEntries(Object.keys(measures).map((name) => [name, { taskPerEvent: [], frameP95: [] }]));
    for (let k = 0; k < Number(rounds); ++k)  // interleaved, so both see the same machine
      for (const [name, [url, view, run]] of Object.entries(measures)) {
        const figures = await measure(browser, url, view, run);
        for (const field of ["taskPerEvent", "frameP95"]) result[name][field].push(figures[field]);
      }
    console.log(JSON.stringify(result));
  } finally {
    await browser.close();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
