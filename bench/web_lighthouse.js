// Lighthouse's mobile performance score (its mobile profile simulates the
// slow phone and network) for each address given, five runs
// each, with the total blocking time. Where Lighthouse gives no value (the
// floor page, a canvas alone, has no contentful paint to score), the value
// is null and why says which audit gave none and what Lighthouse said.
// Lighthouse comes from bench/'s own lockfile. Prints JSON: each run's figures.
//
//   node web_lighthouse.js URL...
import { launch } from "../tests/web/browser.js";

async function main() {
  const urls = process.argv.slice(2);
  const { default: lighthouse } = await import("lighthouse");
  const browser = await launch();
  const port = Number(new URL(browser.wsEndpoint()).port);
  const result = {};
  try {
    for (const url of urls) {
      const scores = [], blocking = [], why = {};
      for (let k = 0; k < 5; ++k) {
        const { lhr } = await lighthouse(url, { port, output: "json", logLevel: "error", onlyCategories: ["performance"] });
        const score = lhr.categories.performance.score;
        if (typeof score === "number") scores.push(score * 100);
        else why.score = "category performance: no score" + (lhr.runtimeError ? " (" + lhr.runtimeError.message + ")" : "");
        const tbt = lhr.audits["total-blocking-time"];
        if (tbt && typeof tbt.numericValue === "number") blocking.push(tbt.numericValue);
        else why.totalBlockingTime = "audit total-blocking-time: " + (tbt ? tbt.scoreDisplayMode + (tbt.errorMessage ? ", " + tbt.errorMessage : "") : "not run");
      }
      result[url] = { score: scores.length ? scores : null, totalBlockingTime: blocking.length ? blocking : null, why };
    }
  } finally {
    await browser.close();
  }
  console.log(JSON.stringify(result));
}

main().catch((e) => { console.error(e); process.exit(1); });
