// Writes, for a native teacher of each language to read again, what the
// page and the exercise show and say in it: the page and each exercise
// kind at 390 and 1280 CSS px as pictures, and a sheet of the live
// region's sentences (each button of the page pressed once, each preset
// chosen) and of the exercise's (each kind's task and hints, the verdicts
// for every answer, a set's counts from 1 to 3).
// node word_sheets.js <the page's folder> <the folder to write>
import fs from "fs";
import path from "path";
import { launch } from "./browser.js";
import { serve } from "./server.js";
import { CATALOGUES } from "../../web/words/catalogues.js";
import { makeLanguage } from "../../web/words/language.js";
import { KINDS } from "../../web/exercise/kinds.js";
import { PRESETS } from "../../web/page/presets.js";

const [folder, out] = process.argv.slice(2);
const WIDTHS = { phone: [390, 844], laptop: [1280, 800] };
// The direction the page is shown at: of no classical name, a minus in it.
const DIRECTION = "#direction=0.5,-0.3,2";
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// Invisible marks shown as what they are, so that a reader sees where isolates stand.
const visible = (text) => text.replace(/[\u2066-\u2069]/g, "");

// The live region after each button of the page and each preset, in order.
async function pageSentences(page) {
  const said = [];
  const heard = async (label) => {
    await sleep(250);
    said.push(`- ${label}: ${visible(await page.$eval("#announce", (e) => e.textContent))}`);
  };
  for (const selector of ["#buttons button", "#presets button"]) {
    const count = await page.$$eval(selector, (all) => all.length);
    for (let k = 0; k < count; ++k) {
      // The button's caption, without its key.
      const label = await page.$$eval(selector, (all, n) => {
        const copy = all[n].cloneNode(true);
        for (const key of copy.querySelectorAll("kbd")) key.remove();
        return copy.textContent.trim();
      }, k);
      await page.$$eval(selector, (all, n) => all[n].click(), k);
      await heard(visible(label));
    }
  }
  return said;
}

// The exercise's sentences of every kind, as its rows and catalogue make them.
function exerciseSentences(language) {
  const lines = [];
  let seed = 7;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  for (const [kind, row] of Object.entries(KINDS)) {
    const task = { ...row.make(random), solid: 1 };
    const solid = language.solidName("cube");
    lines.push(`### ${language.words(row.words.kind)}`, "");
    lines.push(`- ${visible(language.words(row.words.task, { solid, ...row.taskValues(task, language) }))}`);
    lines.push(`- ${visible(language.words(row.words.how))}`);
    if (row.words.seen) lines.push(`- ${visible(language.words(row.words.seen, row.seenValues(task, language)))}`);
    const said = (key, values) => lines.push(`- ${visible(language.words(key, values))}`);
    if (row.choices) {
      // Each answer right, then given where another was right.
      const answers = row.choices(task);
      answers.forEach((id, k) => {
        const right = { ...task, answer: id }, wrong = { ...task, answer: answers[(k + 1) % answers.length] };
        for (const key of [row.words.solved, row.words.shown]) said(key, row.verdictValues(right, id, language));
        for (const key of [row.words.wrong, row.words.wrongEnded]) said(key, row.verdictValues(wrong, id, language));
      });
    } else {
      const d = row.solution(task);
      const state = { direction: d, matrix: [[1, 0, Math.fround(d[0] / d[2]), 0], [0, 1, Math.fround(d[1] / d[2]), 0]] };
      for (const key of [row.words.solved, row.words.shown]) said(key, row.verdictValues(task, state, language));
    }
    lines.push("");
  }
  lines.push(`### ${language.words("h5p.tasks")}`, "");
  for (const [tasks, solved] of [[1, 0], [1, 1], [3, 2]]) {
    lines.push(`- ${visible(language.words("setProgress", { task: tasks, tasks, solved, needed: tasks }))}`);
    lines.push(`- ${visible(language.words("setOver", { tasks, solved, status: language.words(solved === tasks ? "status.passed" : "status.failed") }))}`);
  }
  return lines;
}

// The drawing on paper's words for the cube in each classical projection
// and one of no name, and the worksheet's (its task with a goal) as lines.
async function paperSentences(page) {
  const lines = [];
  for (const direction of [...PRESETS.map((p) => p.direction), [-0.6, 0.8, 2]]) {
    await page.evaluate((direction) => window.veltrano.setState({ solid: 1, direction, goal: null }), direction);
    await sleep(200);
    lines.push(...(await page.evaluate(() => [".paper-recede", "#paper-measure", "#paper-description"]
      .map((q) => document.querySelector(q).textContent))).map((t) => "- " + t));
  }
  await page.evaluate(() => window.veltrano.setState({ goal: [-0.6, 0.8, 2] }));
  await sleep(200);
  const sheet = await page.evaluate(() => window.veltrano.worksheet({ key: true }));
  const texts = [...sheet.matchAll(/<text[^>]*>([^<]+)<\/text>/g)].map((m) => m[1]).filter((t) => /[^\d\s.,()−-]/.test(t) && t.length > 2 && !t.startsWith("("));
  lines.push("", ...texts.map((t) => "- " + t.replace(/&amp;/g, "&").replace(/&lt;/g, "<").replace(/&gt;/g, ">")));
  return lines;
}

async function sheet(browser, site, code) {
  const language = makeLanguage(code);
  const pictures = [];
  for (const [size, [width, height]] of Object.entries(WIDTHS)) {
    for (const [name, address] of [["page", `index.html?lang=${code}${DIRECTION}`],
                                   ...Object.keys(KINDS).map((k) => [`exercise-${k}`, `exercise.html?kind=${k}&solid=cube&lang=${code}`])]) {
      const page = await browser.newPage();
      await page.setViewport({ width, height });
      await page.goto(site.url + address, { waitUntil: "load" });
      await sleep(2500);  // the picture drawn, the exercise's frame settled
      const file = `${code}-${name}-${size}.png`;
      await page.screenshot({ path: path.join(out, file) });
      pictures.push(`![${name}, ${width} px](${file})`);
      await page.close();
    }
  }
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(site.url + `index.html?lang=${code}${DIRECTION}`, { waitUntil: "load" });
  await sleep(1500);
  const said = await pageSentences(page);
  const paper = await paperSentences(page);
  await page.close();
  const text = [`# ${language.words("language.name")} (${code})`, "", ...pictures, "", "## The page's live region", "", ...said, "",
                "## The drawing on paper and the worksheet", "", ...paper, "",
                "## The exercise", "", ...exerciseSentences(language)].join("\n");
  fs.writeFileSync(path.join(out, code + ".md"), text + "\n");
}

fs.mkdirSync(out, { recursive: true });
const browser = await launch();
const site = await serve(folder);
for (const code of Object.keys(CATALOGUES)) await sheet(browser, site, code);
await browser.close();
await site.close();
