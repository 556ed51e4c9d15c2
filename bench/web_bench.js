// Times the page and the floor page in headless Chromium, in interleaved
// rounds: from navigation to the end of the first frame that draws, each
// load in a fresh browser context, at full speed and with the CPU slowed
// four times; and the time of a frame with everything shown, asked for by
// a key: its animation-frame callback run 100 times in a row, since the
// browser's clock steps by 100 microseconds. Prints JSON: each round's
// load times, and the median frame of each, in ms.
//
//   node web_bench.js PAGE_URL FLOOR_URL [ROUNDS] [FRAMES]
import { launch } from "../tests/web/browser.js";

// Runs in the page before its scripts: notes when the first animation-frame
// callback that draws ends, and how long each drawing callback takes, run
// window.benchRepeat times (once at first).
function instrument() {
  window.benchFrames = [];
  window.benchRepeat = 1;
  let drew = false;
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype])
    for (const name of ["drawArrays", "drawElements"]) {
      const real = proto[name];
      proto[name] = function () { drew = true; return real.apply(this, arguments); };
    }
  const realRaf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => realRaf((t) => {
    drew = false;
    const repeat = window.benchRepeat;
    const start = performance.now();
    for (let k = 0; k < repeat; ++k) callback(t);
    const end = performance.now();
    if (!drew) return;
    if (window.benchFirstFrame === undefined) window.benchFirstFrame = end;
    window.benchFrames.push((end - start) / repeat);
  });
}

const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

// A load in a context of its own (nothing cached), the CPU slowed slowdown times.
async function load(browser, url, slowdown = 1) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.close = () => context.close();
  const session = await page.createCDPSession();
  await session.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
  await page.evaluateOnNewDocument(instrument);
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.benchFirstFrame !== undefined, { timeout: 30000 });
  const first = await page.evaluate(() => window.benchFirstFrame);
  return { page, first };
}

// A letter that no row of the page's controls answers to.
function idleKey(page) {
  return page.evaluate(() => {
    const taken = window.veltrano.controls().map((c) => c.keys).join("");
    return [..."abcdefghijklmnopqrstuvwxyz"].find((k) => !taken.includes(k));
  });
}

// The median frame over count frames, each asked for by a key with no action.
async function frames(page, count, prepare, key) {
  await page.evaluate(prepare);
  await page.evaluate(() => { window.benchFrames = []; window.benchRepeat = 100; });
  for (let k = 0; k < count; ++k) {
    await page.keyboard.press(key);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
  }
  return median(await page.evaluate(() => window.benchFrames));
}

async function main() {
  const [pageUrl, floorUrl, rounds = "9", frameCount = "200"] = process.argv.slice(2);
  const browser = await launch();
  const result = { pageLoad: [], floorLoad: [], pageLoadSlowed: [], floorLoadSlowed: [] };
  try {
    // A first load of each warms the browser up: whatever comes first comes out slower.
    for (const url of [floorUrl, pageUrl]) await (await load(browser, url)).page.close();
    for (let k = 0; k < Number(rounds); ++k) {  // interleaved, so both see the same machine
      for (const [url, key, slowdown] of [[floorUrl, "floorLoad", 1], [pageUrl, "pageLoad", 1],
                                          [floorUrl, "floorLoadSlowed", 4], [pageUrl, "pageLoadSlowed", 4]]) {
        const { page, first } = await load(browser, url, slowdown);
        result[key].push(first);
        await page.close();
      }
    }
    // One page at a time: a page in the background gets no animation frames.
    // Everything shown: each switch of the page's controls that is off, on.
    const everything = () => {
      for (const c of window.veltrano.controls())
        if ((c.group === "shown" || c.group === "demo") && window.veltrano.state()[c.changes] === 0) window.veltrano.key(c.keys[0]);
    };
    let key;
    for (const [url, name, prepare] of [[pageUrl, "pageFrame", everything], [floorUrl, "floorFrame", () => {}]]) {
      const { page } = await load(browser, url);
      await page.bringToFront();
      if (!key) key = await idleKey(page);
      result[name] = await frames(page, Number(frameCount), prepare, key);
      await page.close();
    }
  } finally {
    await browser.close();
  }
  console.log(JSON.stringify(result));
}

main().catch((e) => { console.error(e); process.exit(1); });
