// The exercise as a SCORM 1.2 package, as an LMS plays it: the package
// written as `make scorm` writes it, unzipped, its manifest checked for
// what SCORM 1.2 requires, its SCO launched in a frame of a page whose
// window.API is scorm-again's runtime (npm, the lockfile's version), the
// exercise solved by script, and what the runtime recorded checked; with
// no LMS (in the package's language), and with one that refuses what it is given.
import { after, before, describe, it } from "node:test";
import { execFileSync } from "child_process";
import fs from "fs";
import os from "os";
import path from "path";
import { fileURLToPath } from "url";
import { launch } from "./browser.js";
import { serve } from "./server.js";
import { PAGE, needPage, assert, ready } from "./page_helpers.js";

const __dirname = path.dirname(fileURLToPath(import.meta.url));

needPage();

import { KINDS } from "../../web/exercise/kinds.js";
import { CHOOSING, SETTLE_MS } from "../../web/exercise/controls.js";
import { english } from "./web.js";
import { createRequire } from "module";
import { LANGUAGES } from "../../web/words/codes.js";

const require = createRequire(import.meta.url);
const SCRIPT = path.join(__dirname, "..", "..", "cmake", "scorm_package.cmake");
// The package's files: the page's and the exercise's, and the words of every
// language for a package the learner's own language speaks.
const FILES = ["index.html", "page.js", "page.css", "veltrano.js", "exercise.html", "exercise.js", "exercise.css",
               ...LANGUAGES.map((code) => `words/${code}.js`)];

// The package as `make scorm` writes it with these parameters ({kind, tasks, pass}), unzipped into a folder.
function packaged(parameters = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "scorm-"));
  const zip = path.join(folder, "package.zip");
  const defines = Object.entries(parameters).map(([k, v]) => `-D${k.toUpperCase()}=${v}`);
  execFileSync("cmake", [`-DPAGE=${PAGE}`, `-DOUT=${zip}`, ...defines, "-P", SCRIPT], { stdio: "pipe" });
  const entries = execFileSync("cmake", ["-E", "tar", "tf", zip], { encoding: "utf8" }).split("\n").filter((e) => e);
  const unzipped = path.join(folder, "sco");
  fs.mkdirSync(unzipped);
  execFileSync("cmake", ["-E", "tar", "xf", zip], { cwd: unzipped });
  return { folder, zip, entries, unzipped, manifest: fs.readFileSync(path.join(unzipped, "imsmanifest.xml"), "utf8") };
}

// What SCORM 1.2 requires of a manifest that the text lacks, as lines: the
// manifest's identifier, its schema and version, a default organization, an
// item pointing at a resource that is a SCO with an href, and every file
// the package holds listed (and each listed one held).
function manifestProblems(text, held) {
  const problems = [];
  const tags = (name) => [...text.matchAll(new RegExp(`<${name}\\b([^>]*?)(/?)>([^<]*)`, "g"))]
    .map((m) => ({ attributes: Object.fromEntries([...m[1].matchAll(/([\w:]+)="([^"]*)"/g)].map((a) => [a[1], a[2]])), text: m[3].trim() }));
  const [manifest] = tags("manifest");
  if (!manifest || !manifest.attributes.identifier) problems.push("the manifest has no identifier");
  if (!tags("schema").some((s) => s.text === "ADL SCORM")) problems.push("no <schema>ADL SCORM</schema>");
  if (!tags("schemaversion").some((s) => s.text === "1.2")) problems.push("no <schemaversion>1.2</schemaversion>");
  const [organizations] = tags("organizations");
  const organization = organizations && tags("organization").find((o) => o.attributes.identifier === organizations.attributes.default);
  if (!organization) problems.push("no default organization");
  const resources = tags("resource");
  const item = tags("item").find((i) => resources.some((r) => r.attributes.identifier === i.attributes.identifierref));
  if (!item) problems.push("no item pointing at a resource");
  const sco = item && resources.find((r) => r.attributes.identifier === item.attributes.identifierref);
  if (sco && sco.attributes["adlcp:scormtype"] !== "sco") problems.push("the item's resource is not a SCO");
  if (sco && !sco.attributes.href) problems.push("the SCO has no href");
  const listed = tags("file").map((f) => f.attributes.href);
  for (const file of held) if (file !== "imsmanifest.xml" && !listed.includes(file)) problems.push(`${file} is not listed`);
  for (const file of listed) if (!held.includes(file)) problems.push(`${file} is listed but not held`);
  return problems;
}

// The LMS's page, scorm-again's runtime and the package's SCO in sco/.
function lmsFolder(pkg) {
  for (const file of ["lms.html", "lms.js"]) fs.copyFileSync(path.join(__dirname, "scorm", file), path.join(pkg.folder, file));
  fs.copyFileSync(require.resolve("scorm-again/scorm12"), path.join(pkg.folder, "scorm12.js"));  // its browser build
  return pkg.folder;
}

let chromium;
before(async () => { chromium = await launch(); });
after(async () => { await chromium.close(); });

// The LMS's page at query (or with {stored, answers, sco, refuse, hostile}
// as lms.js takes them), its SCO, and the page in the SCO's frame.
async function launchSco(site, query = "") {
  if (typeof query === "object")
    query = "?" + new URLSearchParams(Object.entries(query).map(([k, v]) => [k, typeof v === "string" ? v : JSON.stringify(v)]));
  const page = await chromium.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(e.message));
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  page.on("request", (r) => { if (!r.url().startsWith(site.url) && !r.url().startsWith("data:")) problems.push("from outside: " + r.url()); });
  await page.evaluateOnNewDocument(() => {  // in every frame: the problems the teacher is told
    window.problems = [];
    document.addEventListener("problem", (e) => window.problems.push(e.detail));
  });
  await page.goto(site.url + "lms.html" + query, { waitUntil: "load" });
  const sco = await (await page.$("#sco")).contentFrame();
  const picture = await (await sco.$("#frame")).contentFrame();
  await ready(picture);
  return { page, sco, picture, problems };
}

// A task set, and shown to the student.
const taskAtHand = (sco) =>
  sco.waitForFunction(() => window.veltranoExercise.task && !document.body.classList.contains("settling"), { polling: 50, timeout: 10000 });

// The task at hand solved by script (or shown), once it is set.
async function answer(sco, picture, { show = false } = {}) {
  await taskAtHand(sco);
  const { kind, task } = await sco.evaluate(() => ({ kind: window.veltranoExercise.kind, task: window.veltranoExercise.task }));
  // The picture set for the task (its start direction there) before the student moves it.
  await picture.waitForFunction((s) => window.veltrano.getState().direction.every((x, k) => Math.abs(x - s[k]) < 1e-6),
                                { polling: 20, timeout: 10000 }, task.start);
  if (show) await sco.click("#show");
  else if (KINDS[kind].control === CHOOSING) await sco.click(`#answers button[data-answer="${KINDS[kind].solution(task)}"]`);
  else await picture.evaluate((d) => window.veltrano.setState({ direction: d }), KINDS[kind].solution(task));
  await sco.waitForFunction(() => document.getElementById("verdict").className !== "verdict", { polling: 50, timeout: 10000 });
}
const next = async (sco) => {
  await sco.click("#next");
  await sco.waitForFunction(() => document.getElementById("verdict").className === "verdict", { polling: 50, timeout: 10000 });
};
const recorded = (page) => page.evaluate(() => ({ calls: window.calls, cmi: window.runtime.renderCommitCMI(true).cmi }));

describe("the SCORM 1.2 package", () => {
  it("holds every file it loads inside its folder, and a manifest with what SCORM 1.2 requires", () => {
    const pkg = packaged();
    assert.deepEqual([...pkg.entries].sort(), ["imsmanifest.xml", ...FILES].sort());
    // One language's package carries only its words, and English's where those cannot be loaded.
    const german = packaged({ lang: "de" });
    assert.deepEqual([...german.entries].filter((e) => e.startsWith("words/")).sort(), ["words/de.js", "words/en.js"]);
    for (const entry of pkg.entries) assert.ok(!path.isAbsolute(entry) && !entry.split("/").includes(".."), entry);
    assert.deepEqual(manifestProblems(pkg.manifest, pkg.entries), []);
    // Its defaults: any kind, three tasks, all three to pass.
    assert.match(fs.readFileSync(path.join(pkg.unzipped, "exercise.html"), "utf8"), /data-kind="any" data-solid="any" data-tasks="3" data-pass="3"/);
    assert.match(pkg.manifest, /<adlcp:masteryscore>100<\/adlcp:masteryscore>/);
    // The check fails when a required part is missing.
    for (const [cut, expected] of [[/<schemaversion>1\.2<\/schemaversion>/, /schemaversion/], [/ identifier="org[^"]*"/, /identifier/],
                                   [/ adlcp:scormtype="sco"/, /not a SCO/], [/<organizations default="veltrano">/, /default organization/],
                                   [/<file href="page\.js"\/>/, /page\.js is not listed/]])
      assert.match(manifestProblems(pkg.manifest.replace(cut, cut.source.startsWith("<organizations") ? "<organizations>" : ""), pkg.entries).join("; "), expected);
    // Its nothing from outside: every address in its files is relative, or data:.
    for (const file of FILES.filter((f) => /\.(html|css)$/.test(f)))
      assert.doesNotMatch(fs.readFileSync(path.join(pkg.unzipped, file), "utf8"), /(src|href)="(https?:)?\/\//, file);
  });

  it("refuses parameters it cannot take, naming them", () => {
    for (const [parameters, words] of [[{ kind: "quiz" }, /SCORM_KIND is one of any, match/], [{ tasks: 0 }, /SCORM_TASKS/],
                                       [{ tasks: 2, pass: 3 }, /SCORM_PASS/], [{ lang: "xx" }, /SCORM_LANG is one of ar, de, en/]])
      assert.throws(() => packaged(parameters), (e) => words.test(String(e.stderr)), JSON.stringify(parameters));
  });

  it("reports to the LMS: incomplete, then the score and passed, the session's time, LMSFinish last", async () => {
    const site = await serve(lmsFolder(packaged({ kind: "match", tasks: 2, pass: 2 })));
    const { page, sco, picture, problems } = await launchSco(site);
    await answer(sco, picture);
    let { calls, cmi } = await recorded(page);
    assert.deepEqual(calls.slice(0, 1), [["LMSInitialize", ""]]);
    assert.ok(calls.some((c) => c[0] === "LMSSetValue" && c[1] === "cmi.core.lesson_status" && c[2] === "incomplete"));
    assert.equal(cmi.core.lesson_status, "incomplete");
    assert.equal(cmi.core.score.raw, "50");
    await next(sco);
    await answer(sco, picture);
    ({ calls, cmi } = await recorded(page));
    assert.equal(cmi.core.lesson_status, "passed");
    assert.deepEqual([cmi.core.score.raw, cmi.core.score.min, cmi.core.score.max], ["100", "0", "100"]);
    assert.match(cmi.core.session_time, /^\d{2,4}:\d{2}:\d{2}(\.\d{1,2})?$/);
    const lms = calls.filter((c) => c[0] !== "LMSGetLastError" && c[0] !== "LMSGetErrorString");
    assert.deepEqual(lms.at(-1), ["LMSFinish", ""]);
    assert.deepEqual(lms.at(-2), ["LMSCommit", ""]);
    assert.equal(calls.filter((c) => c[0] === "LMSFinish").length, 1);
    assert.deepEqual(problems, []);
    await page.close();
    await site.close();
  });

  it("passes at the LMS's mastery score, fails when the pass is out of reach, finishes when the page is left", async () => {
    const site = await serve(lmsFolder(packaged({ kind: "name", tasks: 2, pass: 2 })));
    // A mastery score of 50: one of two solved passes.
    let { page, sco, picture, problems } = await launchSco(site, { stored: { student_data: { mastery_score: "50" } } });
    await answer(sco, picture);
    assert.equal((await recorded(page)).cmi.core.lesson_status, "passed");
    assert.deepEqual(problems, []);
    await page.close();
    // Shown is not solved: with two to pass, the first shown fails the set.
    ({ page, sco, picture, problems } = await launchSco(site));
    await answer(sco, picture, { show: true });
    let { cmi, calls } = await recorded(page);
    assert.deepEqual([cmi.core.lesson_status, cmi.core.score.raw], ["failed", "0"]);
    assert.equal(calls.filter((c) => c[0] === "LMSFinish").length, 0);
    // The page left before the set is over: a last commit, then LMSFinish.
    await sco.goto("about:blank");
    calls = await page.evaluate(() => window.calls);
    assert.deepEqual(calls.slice(-2), [["LMSCommit", ""], ["LMSFinish", ""]]);
    assert.deepEqual(problems, []);
    await page.close();
    await site.close();
  });

  it("runs as the plain exercise with no LMS, and says so when the LMS refuses, throwing nothing", async () => {
    const pkg = packaged({ kind: "match", tasks: 1, lang: "fr" });
    const site = await serve(lmsFolder(pkg));
    const page = await chromium.newPage();
    const problems = [];
    page.on("pageerror", (e) => problems.push(e.message));
    await page.goto(site.url + "sco/exercise.html", { waitUntil: "load" });
    await ready(await (await page.$("#frame")).contentFrame());
    await page.waitForFunction(() => window.veltranoExercise.task, { polling: 50, timeout: 10000 });
    assert.equal(await page.$eval("#note", (e) => e.hidden), true);
    assert.equal(await page.evaluate(() => document.documentElement.lang), "fr", "in the package's language");
    assert.deepEqual(problems, []);
    await page.close();

    const refused = await launchSco(site, "?refuse=1");
    await answer(refused.sco, refused.picture);
    const told = await refused.sco.evaluate(() => window.problems);
    assert.equal(told[0].code, "lmsRefused");
    assert.match(told[0].detail, /LMS(Get|Set)Value cmi\.core\.\S+ \((error|erreur) 405[ \u00a0]?: Incorrect Data Type\)/);
    assert.equal(await refused.sco.$eval("#note", (e) => e.textContent), (await import("../../web/words/fr.js")).default.answersMayNotReach);
    assert.equal(await refused.sco.$eval("#verdict", (e) => e.className), "verdict solved");
    assert.deepEqual(refused.problems, []);
    await refused.page.close();
    await site.close();
  });
});

// What an LMS hands back at the next launch of the attempt it kept as cmi:
// its status, score and suspended set, entry "resume" after an exit of
// "suspend", and the interactions it holds.
const storedAfter = (cmi) => ({
  core: { lesson_status: cmi.core.lesson_status, score: { raw: cmi.core.score.raw }, entry: cmi.core.exit === "suspend" ? "resume" : "" },
  suspend_data: cmi.suspend_data, interactions: cmi.interactions,
});
// The grade's own calls of the LMS: every LMSSetValue of a score, a status, the set kept or the exit.
const gradeWrites = (calls) => calls.filter((c) => c[0] === "LMSSetValue" && /^cmi\.(core\.(score|lesson_status|exit)|suspend_data|interactions)/.test(c[1]));
const interactions = (cmi) => Object.values(cmi.interactions || {}).filter((i) => i && typeof i === "object" && "id" in i);
const exercise = (sco) => sco.evaluate(() => ({ kind: window.veltranoExercise.kind, task: window.veltranoExercise.task,
                                               standing: window.veltranoExercise.standing }));
const left = async (sco) => { await sco.goto("about:blank"); };

describe("the grade a course keeps", () => {
  it("takes a set left halfway up again at the same task, goal and score, and ends it passed", async () => {
    const site = await serve(lmsFolder(packaged({ kind: "match", tasks: 3, pass: 3 })));
    let { page, sco, picture, problems } = await launchSco(site);
    await answer(sco, picture);
    await next(sco);
    const second = await exercise(sco);
    await left(sco);
    let { cmi } = await recorded(page);
    assert.deepEqual([cmi.core.lesson_status, cmi.core.score.raw, cmi.core.exit], ["incomplete", "33", "suspend"]);
    assert.ok(cmi.suspend_data.length > 0 && cmi.suspend_data.length <= 512, "the set kept well inside 4096 characters: " + cmi.suspend_data.length);
    const [first] = interactions(cmi);
    assert.deepEqual([first.type, first.result], ["performance", "correct"]);
    assert.match(first.id, /^task-1-match$/);
    assert.match(first.student_response, /^-?\d/);
    assert.match(first.latency, /^\d{2,4}:\d{2}:\d{2}(\.\d{1,2})?$/);
    assert.deepEqual(problems, []);
    await page.close();

    // The relaunch: the same task and goal, one solved of three, then the rest.
    ({ page, sco, picture, problems } = await launchSco(site, { stored: storedAfter(cmi) }));
    await sco.waitForFunction(() => window.veltranoExercise.task, { polling: 50, timeout: 10000 });
    const resumed = await exercise(sco);
    assert.deepEqual([resumed.kind, resumed.task], [second.kind, second.task]);
    assert.deepEqual([resumed.standing.ended, resumed.standing.solved], [1, 1]);
    await answer(sco, picture);
    await next(sco);
    await answer(sco, picture);
    ({ cmi } = await recorded(page));
    assert.deepEqual([cmi.core.lesson_status, cmi.core.score.raw, cmi.core.exit, cmi.suspend_data], ["passed", "100", "", ""]);
    assert.deepEqual(interactions(cmi).map((i) => [i.id, i.result]), [1, 2, 3].map((n) => ["task-" + n + "-match", "correct"]));
    assert.deepEqual(problems, []);
    await page.close();
    await site.close();
  });

  it("keeps a finished attempt as it ended through every relaunch, and says so", async () => {
    const site = await serve(lmsFolder(packaged({ kind: "match", tasks: 2, pass: 1 })));
    for (const [status, raw] of [["passed", "100"], ["failed", "0"], ["completed", "50"]]) {
      const { page, sco, picture, problems } = await launchSco(site, { stored: { core: { lesson_status: status, score: { raw } } } });
      assert.equal(await sco.$eval("#recorded", (e) => e.hidden), false, status);
      assert.match(await sco.$eval("#recorded", (e) => e.textContent), new RegExp(english.words("status." + status)));
      await answer(sco, picture, { show: true });
      await next(sco);
      await answer(sco, picture);
      await left(sco);
      const { cmi, calls } = await recorded(page);
      assert.deepEqual([cmi.core.lesson_status, cmi.core.score.raw], [status, raw]);
      assert.deepEqual(gradeWrites(calls), [], status);
      assert.deepEqual(problems, []);
      await page.close();
    }
    await site.close();
  });

  it("writes no score or status in a review or a launch without credit, and says so", async () => {
    const site = await serve(lmsFolder(packaged({ kind: "match", tasks: 2, pass: 1 })));
    for (const [core, words] of [[{ lesson_mode: "review", lesson_status: "incomplete", score: { raw: "0" } }, "recordingReview"],
                                 [{ credit: "no-credit" }, "recordingNoCredit"]]) {
      const { page, sco, picture, problems } = await launchSco(site, { stored: { core } });
      assert.equal(await sco.$eval("#recorded", (e) => e.textContent), english.words(words));
      await answer(sco, picture);
      await left(sco);
      const { cmi, calls } = await recorded(page);
      assert.deepEqual(gradeWrites(calls), [], words);
      assert.equal(cmi.core.score.raw, core.score ? core.score.raw : "");
      assert.deepEqual(problems, []);
      await page.close();
    }
    await site.close();
  });

  it("gives nothing for guessing: a wrong name ends the task unsolved, and what follows it counts for nothing", async () => {
    const site = await serve(lmsFolder(packaged({ kind: "name", tasks: 2, pass: 1 })));
    const { page, sco, problems } = await launchSco(site);
    await taskAtHand(sco);
    const { task } = await exercise(sco);
    const buttons = await sco.$$eval("#answers button", (list) => list.map((b) => b.dataset.answer));
    const guesses = [...buttons.filter((b) => b !== task.answer), task.answer];  // the wrong ones first, then the right one
    for (const id of guesses) await sco.click(`#answers button[data-answer="${id}"]`);
    const { standing } = await exercise(sco);
    assert.deepEqual([standing.ended, standing.solved], [1, 0]);
    assert.equal(await sco.$eval("#verdict", (e) => e.textContent),
                 english.words("notThatOneEnded", KINDS.name.verdictValues(task, guesses[0], english)));
    const { cmi } = await recorded(page);
    assert.deepEqual(interactions(cmi).map((i) => [i.type, i.student_response, i.result]), [["fill-in", guesses[0], "wrong"]]);
    assert.deepEqual([cmi.core.score.raw, cmi.core.lesson_status], ["0", "incomplete"]);
    assert.deepEqual(problems, []);
    await page.close();
    await site.close();
  });

  it("gives nothing for skipping: twenty presses end the set's three tasks unsolved, and no more", async () => {
    const site = await serve(lmsFolder(packaged({ kind: "match", tasks: 3, pass: 1 })));
    const { page, sco, problems } = await launchSco(site);
    await taskAtHand(sco);
    assert.equal(await sco.$eval("#next", (e) => e.textContent), english.words("skipTask"));
    const goals = new Set();
    for (let k = 0; k < 20; ++k) {
      const { task, standing } = await exercise(sco);
      if (task) goals.add(JSON.stringify(task.goal));
      if (standing.over) break;
      await sco.evaluate(() => document.getElementById("next").click());
      await sco.waitForFunction(() => window.veltranoExercise.answered === false || window.veltranoExercise.standing.over, { polling: 20 });
    }
    const { standing } = await exercise(sco);
    assert.deepEqual([standing.ended, standing.solved, standing.over], [3, 0, true]);
    assert.ok(goals.size <= 3, goals.size + " goals for three tasks");
    assert.equal(await sco.$eval("#next", (e) => e.hidden), true, "nothing more to skip");
    const { cmi, calls } = await recorded(page);
    assert.deepEqual(interactions(cmi).map((i) => [i.student_response, i.result]), Array(3).fill(["skipped", "wrong"]));
    assert.deepEqual([cmi.core.score.raw, cmi.core.lesson_status], ["0", "failed"]);
    assert.equal(calls.filter((c) => c[0] === "LMSFinish").length, 1);
    assert.deepEqual(problems, []);
    await page.close();
    await site.close();
  });

  it("takes an answer once, whatever comes while it settles: Show me at every moment of the half second, and with the CPU slowed", async () => {
    const delays = [0, 1, 2, 3, 4, 5, 6].map((k) => Math.round((k * (SETTLE_MS + 100)) / 6));
    const site = await serve(lmsFolder(packaged({ kind: "match", tasks: 2 * delays.length, pass: 1 })));
    const { page, sco, picture, problems } = await launchSco(site);
    const cdp = await page.createCDPSession();
    for (const [k, delay] of [...delays, ...delays].entries()) {
      if (k === delays.length) await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
      await sco.waitForFunction(() => window.veltranoExercise.task && !window.veltranoExercise.answered, { polling: 20, timeout: 10000 });
      const { task } = await exercise(sco);
      await picture.evaluate((d) => window.veltrano.setState({ direction: d }), KINDS.match.solution(task));
      await new Promise((resolve) => setTimeout(resolve, delay));
      await sco.evaluate(() => window.veltranoExercise.showMe());
      await sco.waitForFunction(() => window.veltranoExercise.answered, { polling: 20, timeout: 10000 });
      await new Promise((resolve) => setTimeout(resolve, SETTLE_MS + 200));
      // Solved when it settled first, shown when Show me came first; ended once either way.
      const { standing } = await exercise(sco);
      assert.equal(standing.ended, k + 1, "Show me after " + delay + " ms");
      if (!standing.over) await next(sco);
    }
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    const { cmi } = await recorded(page);
    assert.equal(interactions(cmi).length, 2 * delays.length, "one record for each task");
    assert.deepEqual(problems, []);
    await page.close();
    await site.close();
  });

  it("keeps the package's settings whatever the SCO's address asks, and offers what the teacher offers", async () => {
    const site = await serve(lmsFolder(packaged({ kind: "match", solid: "cube", tasks: 2, pass: 1, show_me: 0, new_exercise: 0 })));
    const { page, sco, picture, problems } = await launchSco(site, { sco: "?kind=name&solid=2&tasks=1&pass=1" });
    await sco.waitForFunction(() => window.veltranoExercise.task, { polling: 50, timeout: 10000 });
    const { kind, task, standing } = await exercise(sco);
    assert.deepEqual([kind, standing.tasks, standing.needed], ["match", 2, 1]);
    assert.equal((await picture.evaluate(() => window.veltrano.getState())).solid, task.solid);
    assert.ok((await sco.$eval("#task", (e) => e.textContent)).includes(english.solidName("cube")), "the package's solid");
    assert.deepEqual(await sco.$$eval("#show, #next", (list) => list.map((b) => b.hidden)), [true, true]);
    await answer(sco, picture);
    assert.deepEqual(await sco.$$eval("#show, #next", (list) => list.map((b) => b.hidden)), [true, false], "the next task, once this one is over");
    assert.deepEqual(problems, []);
    await page.close();
    await site.close();
  });

  it("keeps an LMS's odd answers as the teacher's problems: an element it lacks, a mastery score that is no number, values that are no text", async () => {
    const site = await serve(lmsFolder(packaged({ kind: "match", tasks: 2, pass: 2 })));
    for (const [query, code, line, status] of [[{ answers: { "cmi.student_data.mastery_score": { error: "401" } } }, null, null, "incomplete"],
                                               [{ answers: { "cmi.student_data.mastery_score": "0x32" } }, "masteryIgnored", null, "incomplete"],
                                               [{ answers: { "cmi.student_data.mastery_score": "50" } }, null, null, "passed"],
                                               [{ hostile: "1" }, "lmsRefused", "answersMayNotReach", null]]) {
      const { page, sco, picture, problems } = await launchSco(site, query);
      await answer(sco, picture);
      const codes = [...new Set((await sco.evaluate(() => window.problems)).map((p) => p.code))];
      assert.deepEqual(codes, code ? [code] : [], JSON.stringify(query));
      assert.equal(await sco.$eval("#note", (e) => (e.hidden ? null : e.textContent)), line && english.words(line), JSON.stringify(query));
      if (status) assert.equal((await recorded(page)).cmi.core.lesson_status, status, JSON.stringify(query));
      assert.equal(await sco.$eval("#verdict", (e) => e.className), "verdict solved");
      assert.deepEqual(problems, []);
      await page.close();
    }
    await site.close();
  });
});
