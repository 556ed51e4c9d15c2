// The exercise as an H5P content type, as an H5P host plays it: veltrano.h5p
// checked against H5P core's whitelist of file extensions, unzipped, and
// played by h5p-standalone (npm, the lockfile's version) from a local
// server, offline, two contents in one document, in Chromium and Firefox
// ESR: each its own picture and state, solved by script, its xAPI events,
// the question contract's calls.
import { after, before, describe, it } from "node:test";
import { execFileSync } from "child_process";
import fs from "fs";
import os from "os";
import path from "path";
import { fileURLToPath } from "url";
import xapiValidation from "xapi-validation";
const validate = xapiValidation.default;
import { launch } from "./browser.js";
import { serve } from "./server.js";
import { PAGE, needPage, assert } from "./page_helpers.js";

const __dirname = path.dirname(fileURLToPath(import.meta.url));

needPage();

import { KINDS } from "../../web/exercise/kinds.js";
import { CATALOGUES } from "../../web/words/catalogues.js";
import { makeLanguage } from "../../web/words/language.js";
import { english } from "./web.js";
import vm from "vm";
import { createRequire } from "module";

const require = createRequire(import.meta.url);
const PACKAGE = path.join(PAGE, "..", "veltrano.h5p");
// H5P core's default whitelists: of content files, and what library folders may hold besides.
const CONTENT_EXTENSIONS = ("json png jpg jpeg gif bmp tif tiff eot ttf woff woff2 otf webm mp4 ogg mp3 m4a wav txt pdf rtf doc " +
                            "docx xls xlsx ppt pptx odt ods odp xml csv diff patch swf md textile vtt webvtt gltf glb").split(" ");
const LIBRARY_EXTENSIONS = ["js", "css"];

// The entries H5P would refuse: an extension off the whitelist (js and css
// only inside a library's folder), or a path that leaves the package.
function refused(entries) {
  return entries.filter((entry) => {
    const extension = path.extname(entry).slice(1).toLowerCase();
    const inLibrary = /^[A-Za-z0-9.]+-\d+\.\d+\//.test(entry);
    return path.isAbsolute(entry) || entry.split("/").includes("..") ||
      !(CONTENT_EXTENSIONS.includes(extension) || (inLibrary && LIBRARY_EXTENSIONS.includes(extension)));
  });
}
const entries = (zip) => execFileSync("cmake", ["-E", "tar", "tf", zip], { encoding: "utf8" }).split("\n").filter((e) => e && !e.endsWith("/"));

// The player's page and its contents (first/, second/, ...), each the package unzipped with its own parameters.
const CONTENTS = ["first", "second", "third", "fourth"];
function playerFolder(...contents) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "h5p-"));
  for (const [k, parameters] of contents.entries()) {
    const name = CONTENTS[k];
    fs.mkdirSync(path.join(folder, name));
    execFileSync("cmake", ["-E", "tar", "xf", PACKAGE], { cwd: path.join(folder, name) });
    fs.writeFileSync(path.join(folder, name, "content", "content.json"), JSON.stringify(parameters));
  }
  for (const file of ["player.html", "player.js"]) fs.copyFileSync(path.join(__dirname, "h5p", file), path.join(folder, file));
  fs.cpSync(path.join(path.dirname(require.resolve("h5p-standalone")), "..", "dist"), path.join(folder, "dist"), { recursive: true });
  return folder;
}

// The library's folder of the package unzipped into folder.
function libraryOf(folder) {
  const h5p = JSON.parse(fs.readFileSync(path.join(folder, "h5p.json"), "utf8"));
  const dependency = h5p.preloadedDependencies[0];
  return { h5p, library: path.join(folder, `${dependency.machineName}-${dependency.majorVersion}.${dependency.minorVersion}`) };
}

// The root statements with a result, as a platform that takes each for an attempt counts them.
const attempts = (statements) => statements.filter((s) => s.result && !(s.context && s.context.contextActivities && s.context.contextActivities.parent));

describe("veltrano.h5p", () => {
  it("holds only files H5P hosts take, inside its folder, and the content type's parameters", () => {
    const held = entries(PACKAGE);
    assert.deepEqual(refused(held), []);
    assert.ok(held.includes("h5p.json") && held.includes("content/content.json"), held.join(", "));
    // The check refuses what a host refuses.
    assert.deepEqual(refused(["page/index.html", "H5P.Veltrano-1.0/veltrano.wasm", "content/x.js", "../up.json", "/abs.json"]),
                     ["page/index.html", "H5P.Veltrano-1.0/veltrano.wasm", "content/x.js", "../up.json", "/abs.json"]);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "h5p-"));
    execFileSync("cmake", ["-E", "tar", "xf", PACKAGE], { cwd: folder });
    const { h5p, library } = libraryOf(folder);
    const json = JSON.parse(fs.readFileSync(path.join(library, "library.json"), "utf8"));
    assert.equal(json.machineName, h5p.mainLibrary);
    for (const file of [...json.preloadedJs, ...json.preloadedCss]) assert.ok(fs.existsSync(path.join(library, file.path)), file.path);
    const semantics = JSON.parse(fs.readFileSync(path.join(library, "semantics.json"), "utf8"));
    assert.deepEqual(semantics.map((f) => f.name), ["kind", "solid", "tasks", "pass", "locks", "behaviour"]);
    assert.deepEqual(semantics[0].options.map((o) => o.value), ["any", ...Object.keys(KINDS)]);
  });

  it("gives the teacher a checkbox for each lock in the teacher's words, and carries older content's over", () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "h5p-"));
    execFileSync("cmake", ["-E", "tar", "xf", PACKAGE], { cwd: folder });
    const { library } = libraryOf(folder);
    const { locks } = JSON.parse(fs.readFileSync(path.join(PAGE, "..", "lists.json"), "utf8"));
    const semantics = JSON.parse(fs.readFileSync(path.join(library, "semantics.json"), "utf8"));
    const field = semantics.find((f) => f.name === "locks");
    assert.deepEqual(field.fields.map((f) => [f.name, f.type, f.label]), locks.map((l) => [l, "boolean", english.words("lock." + l)]));
    assert.doesNotMatch(JSON.stringify(semantics), /data-tasks|data-pass|separated by commas/);
    for (const code of Object.keys(CATALOGUES).filter((c) => c !== "en")) {
      const translated = JSON.parse(fs.readFileSync(path.join(library, "language", code + ".json"), "utf8")).semantics;
      const language = makeLanguage(code);
      assert.deepEqual(translated[semantics.indexOf(field)].fields.map((f) => f.label), locks.map((l) => language.words("lock." + l)), code);
    }
    // The upgrade to this version, run as H5P runs it: the old text of names becomes ticked boxes.
    const context = vm.createContext({});
    vm.runInContext(fs.readFileSync(path.join(library, "upgrades.js"), "utf8"), context);
    const upgrades = context.H5PUpgrades["H5P.Veltrano"];
    let upgraded = null;
    upgrades[1][1]({ kind: "name", tasks: 2, pass: 1, locks: "camera, turn\u060c aids" }, (error, parameters) => { upgraded = [error, parameters]; });
    assert.deepEqual(JSON.parse(JSON.stringify(upgraded)), [null, { kind: "name", tasks: 2, pass: 1, locks: { camera: true, turn: true, aids: true },
                                                                  behaviour: { enableShowMe: true, enableNewExercise: true } }]);
  });
});

for (const kind of ["chromium", "firefox"]) {
  describe(`played by h5p-standalone in ${kind}`, () => {
    let browser, site, page;
    const outside = [], problems = [];
    // A page of the player's, watched for what it loads from outside and for
    // errors, once its contents run: tall enough for both to be in view, as
    // each starts once it first is.
    const open = async (query = "") => {
      const p = await browser.newPage();
      await p.setViewport({ width: 900, height: 2600 });
      p.on("request", (r) => { if (!r.url().startsWith(site.url) && !r.url().startsWith("data:")) outside.push(r.url()); });
      p.on("pageerror", (e) => problems.push(e.message));
      p.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
      await p.goto(site.url + "player.html" + query, { waitUntil: "load" });
      await p.evaluate(() => window.players);
      return p;
    };
    before(async () => {
      browser = await launch(kind);
      site = await serve(playerFolder({ kind: "match", solid: "cube", tasks: 1, pass: 1, locks: {} },
                                      { kind: "name", solid: "tripod", tasks: 2, pass: 1, locks: { camera: true } },
                                      { kind: "match", tasks: 2, pass: 5 },
                                      { kind: "match", tasks: 1, pass: 1, locks: { direction: true } }));
      page = await open();
      assert.equal(await page.evaluate(() => window.players), 2);
      await page.waitForFunction(() => H5P.instances.every((i) => i.exercise && i.exercise.task), { polling: 50, timeout: 15000 });
    });
    after(async () => {
      await browser.close();
      await site.close();
    });

    const on = (p) => (k, f, ...args) => p.evaluate((k, source, args) => (0, eval)(source)(H5P.instances[k], ...args), k, f.toString(), args);
    const instance = (...args) => on(page)(...args);
    const statements = (p = page) => p.evaluate(() => window.xapi);

    it("shows two pictures, each with its own ids, program and state", async () => {
      const canvases = await page.$$eval("canvas", (list) => list.map((c) => [c.id, c.width > 0]));
      assert.deepEqual(canvases.map((c) => c[1]), [true, true]);
      assert.notEqual(canvases[0][0], canvases[1][0]);
      const ids = await page.$$eval("[id]", (list) => list.map((e) => e.id));
      assert.equal(new Set(ids).size, ids.length, "no id twice");
      const [a, b] = [await instance(0, (i) => i.veltrano.getState()), await instance(1, (i) => i.veltrano.getState())];
      assert.deepEqual([a.solid, b.solid], [1, 3]);
      await instance(0, (i) => i.veltrano.setState({ grid: 1 }));
      assert.equal((await instance(1, (i) => i.veltrano.getState())).grid, b.grid, "the other picture keeps its own");
    });

    it("gives a task's answer as sub-content and the set's result as the one root statement, and getXAPIData the same", async () => {
      const task = await instance(0, (i) => i.exercise.task);
      assert.equal(await instance(0, (i) => i.getAnswerGiven()), false);
      await instance(0, (i, d) => i.veltrano.setState({ direction: d }), KINDS.match.solution(task));
      await page.waitForFunction(() => window.xapi.length >= 2, { polling: 50, timeout: 10000 });
      const got = await statements();
      assert.deepEqual(got.map((s) => s.verb.display["en-US"]), ["answered", "completed"]);
      const [answered, completed] = got;
      assert.deepEqual(attempts(got), [completed], "one attempt");
      assert.equal(answered.object.id, completed.object.id + "?subContentId=task-1");
      assert.deepEqual(answered.context.contextActivities.parent, [{ id: completed.object.id, objectType: "Activity" }]);
      for (const s of got) {
        assert.deepEqual(s.result.score, { raw: 1, min: 0, max: 1, scaled: 1 });
        assert.equal(s.result.success, true);
        assert.match(s.result.duration, /^PT(\d+M)?\d+(\.\d+)?S$/);
        assert.ok(s.object.definition.type && s.object.definition.interactionType, "a definition a platform can record");
        // The actor and the content's id are the host's (this player's are not quite xAPI's); the rest is ours.
        const hosted = JSON.parse(JSON.stringify(s).replaceAll('"' + completed.object.id, '"' + site.url + "first"));
        assert.deepEqual(validate({ ...hosted, actor: { objectType: "Agent", account: { homePage: site.url, name: "student" } } }), [], JSON.stringify(s));
      }
      const data = (await instance(0, (i) => i.getXAPIData())).statement;
      assert.deepEqual([data.object.definition.type, data.object.definition.interactionType, data.result.score],
                       [completed.object.definition.type, completed.object.definition.interactionType, completed.result.score]);
      assert.deepEqual([await instance(0, (i) => i.getScore()), await instance(0, (i) => i.getMaxScore()),
                        await instance(0, (i) => i.getAnswerGiven())], [1, 1, true]);
      assert.equal(await instance(1, (i) => i.getScore()), 0, "the other content is not answered");
    });

    it("resetTask clears the answer; showSolutions shows the goal and is no success", async () => {
      await instance(0, (i) => i.resetTask());
      await page.waitForFunction(() => !H5P.instances[0].exercise.answered && H5P.instances[0].exercise.task, { polling: 50, timeout: 10000 });
      assert.deepEqual([await instance(0, (i) => i.getScore()), await instance(0, (i) => i.getAnswerGiven())], [0, false]);
      const before = (await statements()).length;
      await instance(0, (i) => i.showSolutions());
      await page.waitForFunction((n) => window.xapi.length >= n + 2, { polling: 50, timeout: 10000 }, before);
      const task = await instance(0, (i) => i.exercise.task);
      assert.deepEqual((await instance(0, (i) => i.veltrano.getState())).direction, task.goal.map(Math.fround));  // as the nearest floats
      const shown = (await statements()).slice(before);
      assert.deepEqual(shown.map((s) => [s.verb.display["en-US"], s.result.success, s.result.score.raw]),
                       [["answered", false, 0], ["completed", false, 0]]);
      assert.equal(attempts(shown).length, 1);
      assert.deepEqual(outside, [], "nothing from outside");
      assert.deepEqual(problems, []);
    });

    it("keeps a set of two as one attempt, taken up again from the state H5P hands back", async () => {
      // The name kind's set of two, one to pass: its teacher's extra lock holds, its first answer is right.
      assert.ok((await page.$eval("#veltrano-2-page-set-by-teacher", (e) => e.textContent)).includes(english.words("setCamera")));
      const answer = (await instance(1, (i) => i.exercise.task)).answer;
      const before = (await statements()).length;
      await page.click(`[id^="veltrano-2-"] button[data-answer="${answer}"]`);
      await page.waitForFunction(() => H5P.instances[1].exercise.standing.ended === 1 && H5P.instances[1].exercise.task, { polling: 50, timeout: 10000 });
      await page.click("#veltrano-2-next");
      await page.waitForFunction(() => !H5P.instances[1].exercise.answered, { polling: 50, timeout: 10000 });
      assert.deepEqual(attempts((await statements()).slice(before)), [], "no attempt before the set is over");
      const state = await instance(1, (i) => i.getCurrentState());
      const second = await instance(1, (i) => i.exercise.task);
      // The host gives the state back to the content on its next page.
      const again = await open("?state-second=" + encodeURIComponent(JSON.stringify(state)));
      await again.waitForFunction(() => H5P.instances[1].exercise.task, { polling: 50, timeout: 15000 });
      assert.deepEqual(await on(again)(1, (i) => i.exercise.standing), { ...(await instance(1, (i) => i.exercise.standing)) });
      assert.deepEqual(await on(again)(1, (i) => i.exercise.task), second, "the same task, its goal the same");
      await again.click(`[id^="veltrano-2-"] button[data-answer="${second.answer}"]`);
      await again.waitForFunction(() => H5P.instances[1].exercise.standing.over, { polling: 50, timeout: 10000 });
      const ended = attempts(await statements(again));
      assert.deepEqual(ended.map((s) => [s.verb.display["en-US"], s.result.score.raw, s.result.score.max, s.result.success]),
                       [["completed", 2, 2, true]]);
      await on(again)(1, (i) => i.resetTask());
      await again.waitForFunction(() => H5P.instances[1].exercise.task && !H5P.instances[1].exercise.answered, { polling: 50, timeout: 10000 });
      assert.deepEqual([(await on(again)(1, (i) => i.getCurrentState())).ended, await on(again)(1, (i) => i.getScore())], [0, 0]);
      await again.close();
      assert.deepEqual(problems, []);
    });

    it("keeps each instance's language: a German one and an Arabic one in one document", async () => {
      const mixed = await open("?contents=first,second&lang-first=de&lang-second=ar");
      await mixed.waitForFunction(() => H5P.instances.every((i) => i.exercise && i.exercise.task), { polling: 50, timeout: 15000 });
      const [de, ar] = [makeLanguage("de"), makeLanguage("ar")];
      const tasks = await mixed.$$eval('[id$="-task"]', (all) => all.map((e) => [e.closest("[lang]").lang, e.textContent]));
      assert.deepEqual(tasks, [["de", de.words("taskMatch", { solid: de.solidName("cube") })],
                               ["ar", ar.words("taskName", { solid: ar.solidName("tripod") })]]);
      await mixed.close();
      assert.deepEqual(problems, []);
    });

    it("clamps a pass above the tasks, and refuses a task its locks make impossible, in the teacher's words", async () => {
      const other = await open("?contents=third,fourth");
      await other.waitForFunction(() => H5P.instances[0].exercise.task && document.getElementById("veltrano-2-task").textContent,
                                  { polling: 50, timeout: 15000 });
      assert.deepEqual(await on(other)(0, (i) => [i.exercise.standing.tasks, i.exercise.standing.needed, i.getMaxScore()]), [2, 2, 2]);
      assert.equal(await other.$eval("#veltrano-1-note", (e) => e.hidden), true);
      assert.equal(await other.$eval("#veltrano-2-note", (e) => e.textContent),
                   english.words("kindNeedsLock", { kind: english.words("kind.match"), lock: english.words("lock.direction") }));
      await other.close();
      assert.deepEqual(problems, []);
    });
  });
}

// What a document holds outside its elements, counted as the page runs:
// the listeners on the document and the window, the intervals, and every
// WebGL context made. Runs before the page's scripts.
function countHolds() {
  const live = new Map();  // target -> Set of "type capture" + listener
  const key = (type, options) => type + " " + !!(typeof options === "object" ? options && options.capture : options);
  for (const target of [window, document]) live.set(target, new Map());
  const add = EventTarget.prototype.addEventListener, remove = EventTarget.prototype.removeEventListener;
  EventTarget.prototype.addEventListener = function (type, fn, options) {
    if (live.has(this)) {
      const k = key(type, options);
      if (!live.get(this).has(k)) live.get(this).set(k, new Set());
      live.get(this).get(k).add(fn);
    }
    return add.call(this, type, fn, options);
  };
  EventTarget.prototype.removeEventListener = function (type, fn, options) {
    if (live.has(this) && live.get(this).has(key(type, options))) live.get(this).get(key(type, options)).delete(fn);
    return remove.call(this, type, fn, options);
  };
  const intervals = new Set();
  const [set, clear] = [window.setInterval, window.clearInterval];
  window.setInterval = (...args) => { const id = set(...args); intervals.add(id); return id; };
  window.clearInterval = (id) => { intervals.delete(id); clear(id); };
  window.contexts = [];
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    if (context && !window.contexts.includes(context)) window.contexts.push(context);
    return context;
  };
  window.holds = () => ({
    listeners: [...live.values()].reduce((n, byType) => n + [...byType.values()].reduce((m, s) => m + s.size, 0), 0),
    intervals: intervals.size,
  });
}

for (const kind of ["chromium", "firefox"]) {
  describe(`instances that come and go, in ${kind}`, () => {
    let browser, site, page;
    const problems = [];
    before(async () => {
      browser = await launch(kind);
      site = await serve(playerFolder({ kind: "name", solid: "cube", tasks: 1, pass: 1, locks: {} },
                                      { kind: "name", solid: "tripod", tasks: 1, pass: 1, locks: {} }));
      page = await browser.newPage();
      await page.setViewport({ width: 900, height: 700 });
      page.on("pageerror", (e) => problems.push(e.message));
      page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
      // A browser that takes contexts back on its own says so, as a warning.
      page.on("console", (m) => { if (/too many active webgl contexts/i.test(m.text())) problems.push(m.text()); });
      await page.evaluateOnNewDocument(countHolds);
      await page.goto(site.url + "player.html", { waitUntil: "load" });
      await page.evaluate(() => window.players);
      // Each picture starts once it is first in view: the second is scrolled to, as a student reads on.
      await page.waitForFunction(() => H5P.instances[0].exercise && H5P.instances[0].exercise.task, { polling: 50, timeout: 15000 });
      await page.evaluate(() => document.querySelectorAll("canvas")[1].scrollIntoView({ block: "center" }));
      await page.waitForFunction(() => H5P.instances.every((i) => i.exercise && i.exercise.task), { polling: 50, timeout: 15000 });
      await page.evaluate(() => window.scrollTo(0, 0));
    });
    after(async () => {
      await browser.close();
      await site.close();
    });

    // n more instances of the first content's type, in elements of their
    // own at the end of the page, each scrolled to, as a student reads on,
    // and running.
    const more = (n, parameters) => page.evaluate(async (n, parameters) => {
      const made = [];
      for (let k = 0; k < n; ++k) {
        const box = document.createElement("div");
        document.querySelector("main").append(box);
        const instance = new H5P.Veltrano(parameters, 100 + k, {});
        instance.attach(box);
        box.scrollIntoView({ block: "center" });
        await instance.veltrano.ready;
        made.push(instance);
      }
      window.made = made;
      return made.length;
    }, n, parameters);

    it("keep each radio group to its own picture", async () => {
      const first = '[id^="veltrano-1-page-"] input[type=radio]', second = '[id^="veltrano-2-page-"] input[type=radio]';
      const checked = (group) => page.$$eval(group, (all) => all.filter((r) => r.checked).map((r) => r.value));
      const before = await checked(second);
      await page.evaluate((group) => document.querySelector(group + ":checked").focus(), first);
      await page.keyboard.press("ArrowDown");
      assert.ok(await page.evaluate(() => document.activeElement.id.startsWith("veltrano-1-page-")), "focus stays in the first picture's group");
      assert.deepEqual(await checked(second), before, "the second picture's mode is its own");
      const names = await page.$$eval("input[type=radio]", (all) => [...new Set(all.map((r) => r.name))]);
      assert.equal(names.length, 2, names.join());
    });

    it("forty created and removed leave the document as it was: its listeners, intervals and contexts", async () => {
      const baseline = await page.evaluate(() => window.holds());
      const contextsBefore = await page.evaluate(() => window.contexts.length);
      for (let round = 0; round < 4; ++round) {
        await more(10, { kind: "match", solid: "cube", tasks: 1, pass: 1, locks: {} });
        await page.evaluate(() => { for (const instance of window.made) instance.wrapper.parentElement.remove(); });
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 50))));
      }
      assert.deepEqual(await page.evaluate(() => window.holds()), baseline);
      const made = await page.evaluate(() => window.contexts.length);
      assert.equal(made - contextsBefore, 40, "one context each");
      assert.deepEqual(await page.evaluate((k) => window.contexts.slice(k).filter((c) => !c.isContextLost()).length, contextsBefore), 0,
                       "each given back");
      assert.deepEqual(problems, []);
    });

    it("twenty live ones all keep their pictures, each as it is scrolled into view", async () => {
      await more(20, { kind: "match", solid: "icosahedron", tasks: 1, pass: 1, locks: {} });
      for (let k = 0; k < 20; ++k) {
        const drawn = await page.evaluate(async (k) => {
          const instance = window.made[k];
          instance.wrapper.scrollIntoView({ block: "center" });
          const canvas = instance.wrapper.querySelector("canvas");
          const gl = window.contexts.find((c) => c.canvas === canvas);
          for (let t = 0; t < 100 && gl.isContextLost(); ++t) await new Promise((r) => setTimeout(r, 50));
          const blob = await instance.veltrano.picture();
          return [gl.isContextLost(), blob.type, blob.size > 1000];
        }, k);
        assert.deepEqual(drawn, [false, "image/png", true], "picture " + (k + 1));
      }
      // The first again, after all the others: back too.
      const first = await page.evaluate(async () => {
        window.made[0].wrapper.scrollIntoView({ block: "center" });
        const gl = window.contexts.find((c) => c.canvas === window.made[0].wrapper.querySelector("canvas"));
        for (let t = 0; t < 100 && gl.isContextLost(); ++t) await new Promise((r) => setTimeout(r, 50));
        return (await window.made[0].veltrano.picture()).type;
      });
      assert.equal(first, "image/png");
      assert.deepEqual(problems, []);
    });
  });
}
