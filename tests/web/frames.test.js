// The page wherever a course puts it, in Chromium and Firefox ESR: opened
// from disk, in sandboxed frames of another origin with the client, in a
// frame whose page changes under its client step by step, in frames that
// allow nothing, and as a folder that cannot run.
import { after, before, describe, it } from "node:test";
import fs from "fs";
import path from "path";
import { pathToFileURL } from "url";
import { launch } from "./browser.js";
import { floatText } from "../../web/words/number_text.js";
import { serve, pagePolicy } from "./server.js";
import { PAGE, needPage, assert, f32, ready, whole, settle, watchConsole, open, state, pageCopy, folderWith,
        solidCount } from "./page_helpers.js";
import { CATALOGUES } from "../../web/words/catalogues.js";

needPage();

const BROWSERS = ["chromium", "firefox"];
const browsers = {};
let site, course;

// A course page of another origin: the page in a frame with these
// attributes, and the client, made at once (before the frame has loaded).
function coursePage(query, attributes = "") {
  return `<!doctype html><title>course</title><link rel="icon" href="data:,">
    <script src="${site.url}veltrano-client.js"></script>
    <iframe id="frame" src="${site.url}${query}" width="900" height="700" ${attributes}></iframe>
    <script>
      window.events = [];
      window.client = veltranoClient(document.getElementById("frame"));
      window.client.on("change", (s) => window.events.push(s));
    </script>`;
}

before(async () => {
  for (const kind of BROWSERS) browsers[kind] = await launch(kind);
  site = await serve(PAGE, { policy: pagePolicy(PAGE), headers: { "X-Content-Type-Options": "nosniff" } });
  course = await serve(folderWith(), { extra: {
    "/sandboxed.html": coursePage("", 'sandbox="allow-scripts"'),
    "/sandboxed-same.html": coursePage("", 'sandbox="allow-scripts allow-same-origin"'),
    "/plain.html": coursePage("?panel=0"),
    "/bare.html": coursePage("", 'sandbox="allow-scripts"').replace("sandbox=", 'allow="" sandbox='),
    "/no-client.html": `<!doctype html><title>course</title><link rel="icon" href="data:,">
      <script src="${site.url}veltrano-client.js"></script><iframe id="frame" width="900" height="700"></iframe>`,
  } });
});
after(async () => {
  for (const browser of Object.values(browsers)) await browser.close();
  await site.close();
  await course.close();
});

// A course page, its errors and its console.
async function courseOpen(browser, name) {
  const page = await browser.newPage();
  const problems = watchConsole(page);
  await page.setViewport({ width: 1000, height: 800 });
  await page.goto(course.url + name, { waitUntil: "load" });
  return { page, problems };
}
const client = (page, f, ...args) => page.evaluate(async (source, args) => {
  try {
    return { result: await (0, eval)(source)(window.client, ...args) };
  } catch (e) {
    return { error: (e instanceof Error ? "" : "not an Error: ") + e.name + ": " + e.message };
  }
}, f.toString(), args);

for (const kind of BROWSERS) {
  describe(`in ${kind}`, () => {
    it("the page and the exercise opened from disk run", async () => {
      const browser = browsers[kind];
      const { page, problems } = await open(browser, pathToFileURL(path.join(PAGE, "index.html")).href);
      const start = await state(page);
      await page.keyboard.press("x");
      await settle(page);
      assert.equal((await state(page)).grid, 1 - start.grid);
      assert.deepEqual(problems, []);
      await page.close();

      const exercise = await browser.newPage();
      const seen = watchConsole(exercise);
      // In German: its words are a file of their own, loaded from disk too, by the exercise and its page.
      await exercise.goto(pathToFileURL(path.join(PAGE, "exercise.html")).href + "?kind=name&solid=tripod&lang=de", { waitUntil: "load" });
      const frame = await (await exercise.$("#frame")).contentFrame();
      await ready(frame);
      await exercise.waitForFunction((tripod) => document.getElementById("task").textContent.includes(tripod),
                                     { timeout: 10000, polling: 100 }, CATALOGUES.de["solid.tripod"]);
      assert.equal(await frame.evaluate(() => document.documentElement.lang), "de");
      assert.equal(await exercise.$eval("#note", (e) => e.hidden), true);
      assert.deepEqual(seen, []);
      await exercise.close();
    });

    for (const name of ["sandboxed.html", "sandboxed-same.html"]) {
      it(`the client works with a frame of ${name === "sandboxed.html" ? "an opaque origin" : "a sandbox with its origin"}`, async () => {
        const { page, problems } = await courseOpen(browsers[kind], name);
        assert.deepEqual(await client(page, (c) => c.ready), { result: true });
        const frame = await (await page.$("#frame")).contentFrame();
        assert.deepEqual((await client(page, (c) => c.getState())).result, await frame.evaluate(() => window.veltrano.getState()));
        assert.equal((await client(page, (c) => c.setState({ direction: [0.25, -0.5, 2], grid: 1 }))).error, undefined);
        const s = (await client(page, (c) => c.getState())).result;
        assert.deepEqual([s.direction, s.matrix[0][2], s.grid], [[0.25, -0.5, 2], 0.125, 1]);
        const solids = await solidCount(frame);
        assert.equal((await client(page, (c, n) => c.setState({ solid: n + 1 }), solids)).error, "RangeError: solid: is 1 to " + solids);
        // The listener from before the frame was ready: the state at start, then the change.
        await page.waitForFunction(() => window.events.length >= 2 && window.events.at(-1).grid === 1,
                                   { timeout: 5000, polling: 100 });
        assert.deepEqual(problems, []);
        await page.close();
      });
    }

    it("a lesson changes the frame's page or its options step by step, and each step is what it says", async () => {
      const { page, problems } = await courseOpen(browsers[kind], "plain.html");
      await client(page, (c) => c.ready);
      const steps = [["solid,aids", [0.5, 0, 2]], ["camera", [0, 0.5, 2]], ["direction", [-1, 1, 2]],
                     ["turn,camera", [0.1, 0.2, 2]], ["solid", [1, 1, 2]]];
      for (const [lock, direction] of steps) {
        // A new page for the step: the waiting call is refused, the next ones reach the new page.
        const outcome = await page.evaluate(async (lock, direction) => {
          const waiting = window.client.getState().then(() => "answered", (e) => e.message);
          document.getElementById("frame").src = document.getElementById("frame").src.split("?")[0] + "?panel=0&lock=" + lock;
          const ready = window.client.ready;
          await window.client.setState({ direction });
          await ready;
          return { waiting: await waiting, state: await window.client.getState() };
        }, lock, direction);
        assert.match(outcome.waiting, /loading another page/);
        assert.deepEqual(outcome.state.direction, direction.map(f32), lock);
        const frame = await (await page.$("#frame")).contentFrame();
        assert.equal(await frame.evaluate(() => location.search), "?panel=0&lock=" + lock);
      }
      // The same steps without reloading: setOptions.
      for (const [lock, direction] of steps) {
        assert.equal((await client(page, (c, lock, direction) => c.setOptions({ lock: lock.split(","), panel: 1 })
          .then(() => c.setState({ direction })), lock, direction)).error, undefined);
        const frame = await (await page.$("#frame")).contentFrame();
        await frame.evaluate(() => window.veltrano.key("2"));  // the API is not locked
        await (await frame.$("#canvas")).click();
        await page.keyboard.press("1");                        // the student is, when the solid is
        await page.keyboard.press("ArrowLeft");                // and when the direction is
        await settle(frame);
        const s = (await client(page, (c) => c.getState())).result;
        assert.equal(s.solid, lock.includes("solid") ? 2 : 1, lock);
        const [x, y] = direction.map(f32);
        assert.deepEqual(s.direction, lock.includes("direction") ? [x, y, 2] : [f32(x + 0.01), y, 2], lock);
      }
      assert.equal((await client(page, (c) => c.setOptions({ lock: ["everything"] }))).error,
                   'RangeError: lock: everything: is no lock; the locks are solid, aids, turn, camera, direction');
      assert.deepEqual(problems, []);
      await page.close();
    });

    it("in a frame that allows nothing, full screen, the picture and the link say what to do", async () => {
      const { page, problems } = await courseOpen(browsers[kind], "bare.html");
      await client(page, (c) => c.ready);
      const frame = await (await page.$("#frame")).contentFrame();
      await whole(frame);
      await frame.click("#fullscreen");
      await frame.waitForFunction(() => document.getElementById("notes").textContent.includes('allow="fullscreen"'),
                                  { timeout: 10000, polling: 100 });
      await frame.click("#save");
      await frame.waitForFunction(() => document.querySelector("#saved img"), { timeout: 10000, polling: 100 });
      const saved = await frame.$eval("#saved", (e) => [e.querySelector("img").src.slice(0, 22), e.textContent]);
      assert.equal(saved[0], "data:image/png;base64,");
      assert.match(saved[1], /right click or a long press/);
      // Chromium follows the frame's permissions; Firefox lets a click copy from any frame.
      await frame.click("#copy-link");
      await frame.waitForFunction(() => /copied|clipboard-write/.test(document.getElementById("announce").textContent),
                                  { timeout: 10000, polling: 100 });
      if (kind === "chromium") {
        assert.match(await frame.$eval("#announce", (e) => e.textContent), /clipboard-write/);
        assert.equal(await frame.$eval("#link", (e) => e.hidden), false);
        const { direction } = await frame.evaluate(() => window.veltrano.getState());
        assert.ok((await frame.$eval("#link", (e) => e.value)).includes(`#direction=${direction.map(floatText).join(",")}&`));
      }
      assert.equal(page.url(), course.url + "bare.html");
      assert.deepEqual(problems, []);
      await page.close();
    });

    it("after ready fails, every call is refused with its reason until the frame holds a page that runs", async () => {
      const broken = await serve(pageCopy((f) => fs.rmSync(path.join(f, "veltrano.js"))), { policy: pagePolicy(PAGE) });
      const empty = await serve(folderWith({ "index.html": "<!doctype html><title>no Veltrano here</title>" }));
      const { page } = await courseOpen(browsers[kind], "no-client.html");
      for (const [name, url, timeout, reason] of [["a program that cannot load", broken.url, 8000, /could not be loaded or run/],
                                                  ["no page that answers", empty.url, 1000, /no Veltrano page answered/]]) {
        const outcome = await page.evaluate(async (url, timeout) => {
          const frame = document.getElementById("frame");
          const c = veltranoClient(frame, { timeout });
          frame.src = url;
          // What a call came to, or that it still waits a while after ready failed.
          const settled = (call) => Promise.race([call.then(() => "answered", (e) => e.message),
                                                  c.ready.catch(() => new Promise((r) => setTimeout(() => r("still waiting"), 3000)))]);
          const early = settled(c.getState());
          const ready = await c.ready.then(() => "ready", (e) => e.message);
          window.laterClient = c;
          return { early: await early, ready, later: await settled(c.getState()), laterStill: await settled(c.setState({ grid: 1 })) };
        }, url, timeout);
        assert.match(outcome.ready, reason, name);
        assert.deepEqual([outcome.early, outcome.later, outcome.laterStill], [outcome.ready, outcome.ready, outcome.ready], name);
        // A page that runs, loaded into the same frame: a new ready, and calls answered.
        const back = await page.evaluate(async (url) => {
          document.getElementById("frame").src = url;
          await window.laterClient.ready;
          return (await window.laterClient.getState()).solid;
        }, site.url + "?panel=0");
        assert.equal(typeof back, "number", name);
      }
      await page.close();
      await broken.close();
      await empty.close();
    });

    it("a folder whose program cannot load says so where the picture would be, and ready rejects", async () => {
      const program = path.join(PAGE, "veltrano.js");
      const text = fs.readFileSync(program, "utf8");
      const cases = {
        missing: { folder: pageCopy((f) => fs.rmSync(path.join(f, "veltrano.js"))), words: /could not be loaded or run/ },
        truncated: { folder: pageCopy((f) => fs.writeFileSync(path.join(f, "veltrano.js"), text.slice(0, text.length / 2))),
                     words: /could not be loaded or run/ },
        "of a wrong type": { folder: pageCopy(), types: { "veltrano.js": "text/plain" }, words: /could not be loaded or run/ },
        "not WebAssembly": { folder: pageCopy((f) => fs.writeFileSync(path.join(f, "veltrano.js"),
          text.replace(/"AGFzbQ[A-Za-z0-9+/=]{100,}"/, '"AGFzbQEAAAAF"'))), words: /could not be compiled/ },
      };
      for (const [name, { folder, types = {}, words }] of Object.entries(cases)) {
        const broken = await serve(folder, { types, headers: { "X-Content-Type-Options": "nosniff" } });
        const page = await browsers[kind].newPage();
        const errors = [];
        page.on("pageerror", (e) => errors.push(e.message));
        await page.goto(broken.url, { waitUntil: "load" });
        const started = Date.now();
        const reason = await page.evaluate(() => window.veltrano.ready.then(() => "ready", (e) => e.message));
        assert.ok(Date.now() - started < 5000, name + ": said within seconds");
        assert.match(reason, words, name);
        assert.match(await page.$eval(".no-picture", (e) => e.textContent), words, name);
        assert.equal(await page.$("#canvas"), null, name);
        // Only the browser's own word on the cut or refused script: nothing of the page's.
        const theirs = { truncated: /token|end of|terminated|missing/i, "of a wrong type": /MIME type/ };
        assert.ok(errors.every((e) => theirs[name] && theirs[name].test(e)), name + ": " + errors);
        await page.close();
        await broken.close();
      }
    });
  });
}
