// Lighthouse's mobile performance score (its mobile profile simulates the
// slow phone and network) for each address given, the median of five runs
// each, with the total blocking time. Lighthouse comes from bench/'s own
// lockfile. Prints JSON.
//
//   node web_lighthouse.js URL...
"use strict";

const path = require("path");
const { launch } = require(path.join(__dirname, "../tests/web/browser"));

const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

async function main() {
  const urls = process.argv.slice(2);
  const { default: lighthouse } = await import("lighthouse");
  const browser = await launch();
  const port = Number(new URL(browser.wsEndpoint()).port);
  const result = {};
  try {
    for (const url of urls) {
      const scores = [], blocking = [];
      for (let k = 0; k < 5; ++k) {
        const run = await lighthouse(url, { port, output: "json", logLevel: "error", onlyCategories: ["performance"] });
        scores.push(run.lhr.categories.performance.score * 100);
        blocking.push(run.lhr.audits["total-blocking-time"].numericValue);
      }
      result[url] = { score: median(scores), totalBlockingTime: median(blocking) };
    }
  } finally {
    await browser.close();
  }
  console.log(JSON.stringify(result));
}

main().catch((e) => { console.error(e); process.exit(1); });
