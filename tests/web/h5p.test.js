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

// The player's page and two contents, each the package unzipped with its own parameters.
function playerFolder(first, second) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "h5p-"));
  for (const [name, parameters] of [["first", first], ["second", second]]) {
    fs.mkdirSync(path.join(folder, name));
    execFileSync("cmake", ["-E", "tar", "xf", PACKAGE], { cwd: path.join(folder, name) });
    fs.writeFileSync(path.join(folder, name, "content", "content.json"), JSON.stringify(parameters));
  }
  for (const file of ["player.html", "player.js"]) fs.copyFileSync(path.join(__dirname, "h5p", file), path.join(folder, file));
  fs.cpSync(path.join(path.dirname(require.resolve("h5p-standalone")), "..", "dist"), path.join(folder, "dist"), { recursive: true });
  return folder;
}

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
    const h5p = JSON.parse(fs.readFileSync(path.join(folder, "h5p.json"), "utf8"));
    const dependency = h5p.preloadedDependencies[0];
    const library = path.join(folder, `${dependency.machineName}-${dependency.majorVersion}.${dependency.minorVersion}`);
    const json = JSON.parse(fs.readFileSync(path.join(library, "library.json"), "utf8"));
    assert.equal(json.machineName, h5p.mainLibrary);
    for (const file of [...json.preloadedJs, ...json.preloadedCss]) assert.ok(fs.existsSync(path.join(library, file.path)), file.path);
    const semantics = JSON.parse(fs.readFileSync(path.join(library, "semantics.json"), "utf8"));
    assert.deepEqual(semantics.map((f) => f.name), ["kind", "solid", "tasks", "pass", "locks"]);
    assert.deepEqual(semantics[0].options.map((o) => o.value), ["any", ...Object.keys(KINDS)]);
  });
});

for (const kind of ["chromium", "firefox"]) {
  describe(`played by h5p-standalone in ${kind}`, () => {
    let browser, site, page;
    const outside = [], problems = [];
    before(async () => {
      browser = await launch(kind);
      site = await serve(playerFolder({ kind: "match", solid: "cube", tasks: 1, pass: 1, locks: "" },
                                      { kind: "name", solid: "tripod", tasks: 2, pass: 1, locks: "camera" }));
      page = await browser.newPage();
      await page.setViewport({ width: 900, height: 900 });
      page.on("request", (r) => { if (!r.url().startsWith(site.url) && !r.url().startsWith("data:")) outside.push(r.url()); });
      page.on("pageerror", (e) => problems.push(e.message));
      page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
      await page.goto(site.url + "player.html", { waitUntil: "load" });
      assert.equal(await page.evaluate(() => window.players), 2);
      await page.waitForFunction(() => H5P.instances.every((i) => i.exercise && i.exercise.task), { polling: 50, timeout: 15000 });
    });
    after(async () => {
      await browser.close();
      await site.close();
    });

    const instance = (k, f, ...args) => page.evaluate((k, source, args) => (0, eval)(source)(H5P.instances[k], ...args), k, f.toString(), args);
    const statements = () => page.evaluate(() => window.xapi);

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

    it("gives one answered and one completed event with the exercise's result, and the contract's score", async () => {
      const task = await instance(0, (i) => i.exercise.task);
      assert.equal(await instance(0, (i) => i.getAnswerGiven()), false);
      await instance(0, (i, d) => i.veltrano.setState({ direction: d }), KINDS.match.solution(task));
      await page.waitForFunction(() => window.xapi.length >= 2, { polling: 50, timeout: 10000 });
      const got = await statements();
      assert.deepEqual(got.map((s) => s.verb.display["en-US"]), ["answered", "completed"]);
      for (const s of got) {
        assert.deepEqual(s.result.score, { raw: 1, min: 0, max: 1, scaled: 1 });
        assert.equal(s.result.success, true);
        assert.match(s.result.duration, /^PT(\d+M)?\d+(\.\d+)?S$/);
        assert.ok(s.object && s.object.id, "the host's object");
        // The actor and the object's id are the host's (this player's are not quite xAPI's); the rest is ours.
        const hosted = { ...s, actor: { objectType: "Agent", account: { homePage: site.url, name: "student" } },
                         object: { ...s.object, id: site.url + "first" } };
        assert.deepEqual(validate(hosted), [], JSON.stringify(s));
      }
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
      // The name kind's set of two, one to pass: its teacher's extra lock holds, its first answer passes.
      assert.equal(await page.$eval("#veltrano-2-page-set-by-teacher", (e) => e.textContent.includes("camera")), true);
      const answer = (await instance(1, (i) => i.exercise.task)).answer;
      await page.click(`[id^="veltrano-2-"] button[data-answer="${answer}"]`);
      await page.waitForFunction(() => H5P.instances[1].exercise.standing.ended === 1, { polling: 50, timeout: 10000 });
      assert.equal(await instance(1, (i) => i.getScore()), 1);
      assert.equal(await instance(1, (i) => i.getMaxScore()), 2);
      assert.deepEqual(outside, [], "nothing from outside");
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
      site = await serve(playerFolder({ kind: "name", solid: "cube", tasks: 1, pass: 1, locks: "" },
                                      { kind: "name", solid: "tripod", tasks: 1, pass: 1, locks: "" }));
      page = await browser.newPage();
      await page.setViewport({ width: 900, height: 700 });
      page.on("pageerror", (e) => problems.push(e.message));
      page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
      // A browser that takes contexts back on its own says so, as a warning.
      page.on("console", (m) => { if (/too many active webgl contexts/i.test(m.text())) problems.push(m.text()); });
      await page.evaluateOnNewDocument(countHolds);
      await page.goto(site.url + "player.html", { waitUntil: "load" });
      await page.evaluate(() => window.players);
      await page.waitForFunction(() => H5P.instances.every((i) => i.exercise && i.exercise.task), { polling: 50, timeout: 15000 });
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
        await more(10, { kind: "match", solid: "cube", tasks: 1, pass: 1, locks: "" });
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
      await more(20, { kind: "match", solid: "icosahedron", tasks: 1, pass: 1, locks: "" });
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
