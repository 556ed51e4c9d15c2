// The page and its floor page with the CPU slowed four times, as
// Lighthouse's mobile profile does: 200 keys that each redraw, sent at 60
// a second, on each page at 1280 x 800; and a 300-event drag of the
// projection direction on the page as a phone shows it, 390 x 844 at device
// ratio 3. For each, the main thread's task time per
// event and the 95th percentile of the intervals between animation frames
// (in ms). Prints JSON.
//
//   node web_throttled.js PAGE_URL FLOOR_URL
"use strict";

const path = require("path");
const { launch } = require(path.join(__dirname, "../tests/web/browser"));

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

// 200 keys that redraw and change nothing, one a frame.
async function keys(page) {
  const key = await page.evaluate(() => {
    if (!window.veltrano) return "x";  // the floor page redraws on any key
    const taken = window.veltrano.controls().map((c) => c.keys).join("");
    return [..."abcdefghijklmnopqrstuvwxyz"].find((k) => !taken.includes(k));
  });
  await page.focus("#canvas");
  for (let k = 0; k < 200; ++k) {
    await page.keyboard.press(key);
    await pause(16);
  }
  return 200;
}

// A drag of the direction across the picture, 300 moves of one pixel.
async function drag(page) {
  await page.evaluate(() => window.veltrano.setDragMode("direction"));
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
  const [pageUrl, floorUrl] = process.argv.slice(2);
  const browser = await launch();
  try {
    const result = {
      pageKeys: await measure(browser, pageUrl, LAPTOP, keys),
      floorKeys: await measure(browser, floorUrl, LAPTOP, keys),
      pageDrag: await measure(browser, pageUrl, PHONE, drag),
    };
    console.log(JSON.stringify(result));
  } finally {
    await browser.close();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
