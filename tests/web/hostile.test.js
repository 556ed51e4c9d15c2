// The page, its client and the exercise against what an attacker or a
// careless caller gives them, in Chromium (and the exercise in Firefox
// ESR): values beyond a float, odd objects and links, a framed page that
// lies, never answers or tries to take the tab, and a context lost again
// and again. Each is refused or survived, with nothing changed.
import { after, before, describe, it } from "node:test";
import { launch } from "./browser.js";
import { serve } from "./server.js";
import { english } from "./web.js";
import { PAGE, needPage, assert, f32, settle, watchConsole, open, state, drag, call, folderWith,
        exerciseListing, chromiumAndPage } from "./page_helpers.js";

needPage();

let chromium, site, started;
before(async () => ({ chromium, site } = started = await chromiumAndPage()));
after(() => started.close());

// A page of another origin that pretends to be Veltrano's: it answers
// hello and ready, then does what behave(request, reply) says.
function impostor(behave) {
  return `<!doctype html><title>impostor</title><link rel="icon" href="data:,"><script>
    const reply = (request, message) => parent.postMessage({ veltrano: 1, id: request.id, ...message }, "*");
    addEventListener("message", (e) => {
      const r = e.data;
      if (!r || r.veltrano !== 1) return;
      if (r.call === "hello") return reply(r, { result: { veltrano: 1, instance: "fake", url: location.href.split("#")[0] } });
      if (r.call === "ready") return reply(r, { result: true });
      (${behave})(r, reply);
    });
    addEventListener("click", () => { top.location = "https://phishing.invalid/"; });
  </script><p>click me</p>`;
}

describe("values from outside", () => {
  it("setState refuses numbers beyond a float, holes, and objects that are not plain, changing nothing", async () => {
    const { page, problems } = await open(chromium, site.url);
    const start = await state(page);
    const refused = await page.evaluate(() => {
      const cases = [
        [{ direction: [1e39, 0, 2] }, "RangeError: direction"], [{ direction: [-3.5e38, 0, 2] }, "RangeError: direction"],
        [{ eye: [1e39, 0, 0] }, "RangeError: eye"], [{ center: [0, 0, 3.5e38] }, "RangeError: center"],
        [{ yaw: 1e39 }, "RangeError: yaw"], [{ pitch: -1e39 }, "RangeError: pitch"], [{ yaw: Infinity }, "RangeError: yaw"],
        // eslint-disable-next-line no-sparse-arrays
        [{ direction: [, 0.5, 2] }, "TypeError: direction"], [{ direction: new Float32Array([0, 0, 2]) }, "TypeError: direction"],
        [new Map([["solid", 1]]), "TypeError"], [new Date(), "TypeError"], [Object.create({ solid: 1 }), "TypeError"],
        [new (class State { constructor() { this.solid = 1; } })(), "TypeError"],
      ];
      return cases.map(([partial, expected]) => {
        try {
          window.veltrano.setState(partial);
          return [expected, "nothing thrown"];
        } catch (e) {
          return [expected, e.name + ": " + e.message];
        }
      });
    });
    for (const [expected, thrown] of refused) assert.ok(thrown.startsWith(expected), `${expected}: ${thrown}`);
    await settle(page);
    assert.deepEqual(await state(page), start);
    // Plain objects of another window are plain.
    const other = await page.evaluate(() => {
      const frame = document.createElement("iframe");
      document.body.append(frame);
      const partial = new frame.contentWindow.Object();
      partial.solid = 1;
      partial.direction = frame.contentWindow.Array.of(0.5, 0, 2);
      window.veltrano.setState(partial);
      frame.remove();
      return window.veltrano.getState().solid;
    });
    assert.equal(other, 1);
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("a link takes plain decimal numbers within a float, each field from its last place, and echoes refusals short", async () => {
    const fresh = await open(chromium, site.url);
    const start = await state(fresh.page);
    await fresh.page.close();
    const cases = [
      ["#direction=1e39,0,2&yaw=1e39", { direction: start.direction, yaw: start.yaw }, /direction: .*float.*yaw: .*float/],
      ["#solid=0x3&grid=0b1&marker=%C2%A01&axes=1e0", { solid: start.solid, grid: start.grid, marker: start.marker, axes: 1 },
       /solid.*grid.*marker/],
      ["#solid=1&solid=3&grid=1", { solid: 3, grid: 1 }, null],
      ["?solid=1&grid=1#solid=3", { solid: 3, grid: 1 }, null],
      ["#direction=-.5,2.5e-1,2", { direction: [-0.5, 0.25, 2] }, null],
    ];
    for (const [link, expected, notes] of cases) {
      const { page, problems } = await open(chromium, site.url + link);
      const s = await state(page);
      for (const [field, value] of Object.entries(expected)) assert.deepEqual(s[field], value, `${link}: ${field}`);
      const shown = await page.$eval("#notes", (e) => e.textContent);
      if (notes) assert.match(shown, notes, link);
      else assert.equal(shown, "", link);
      assert.deepEqual(problems, []);
      await page.close();
    }
    const long = "camera," + "A".repeat(6000) + "\nYOUR ANSWERS WERE NOT SAVED\u202e";
    const { page } = await open(chromium, site.url + "?panel=1&panel=0&lock=" + encodeURIComponent(long));
    const notes = await page.$eval("#notes", (e) => e.textContent);
    assert.ok(notes.length < 300, "cut short: " + notes.length);
    assert.doesNotMatch(notes, /YOUR ANSWERS|\n|\u202e/);
    assert.equal(await page.$eval("#numbers", (e) => e.offsetParent), null, "panel=0, its last place, counts");
    await page.keyboard.press("a");  // the good lock is kept
    await settle(page);
    assert.deepEqual((await state(page)).center, [0, 0, 0]);
    await page.close();
  });

  it("refuses far centres and huge directions however they come, and answers a 2 MB link at once", async () => {
    const links = [
      ["#center=1e9,1e9,1e9", /center: each of its numbers is within ±1000000/],
      ["#direction=1e37,0,2&goal=0,-2e6,2", /direction: its x and y are within.*goal: its x and y/],
      ["#yaw=" + "1".repeat(2000000) + "a", /yaw: is a number/],
      ["?lock=" + Array.from({ length: 20000 }, (_, k) => "x" + k).join(","), /and 19997 more/],
    ];
    const fresh = await open(chromium, site.url);
    const start = await state(fresh.page);
    await fresh.page.close();
    for (const [link, said] of links) {
      const { page, problems } = await open(chromium, site.url + link);
      const s = await state(page);
      assert.deepEqual([s.center, s.direction, s.distance], [start.center, start.direction, start.distance], link.slice(0, 30));
      const notes = await page.$eval("#notes", (e) => e.textContent);
      assert.match(notes, said);
      assert.ok(notes.length < 400, notes.length);
      assert.deepEqual(problems, []);
      await page.close();
    }
    // At the bound the camera keeps its distance.
    const { page, problems } = await open(chromium, site.url + "#center=1e6,1e6,1e6");
    assert.deepEqual((await state(page)).center, [1e6, 1e6, 1e6]);
    assert.ok(Math.abs((await state(page)).distance - start.distance) < 0.1);
    assert.match((await call(page, (v) => v.setState({ direction: [1e37, 0, 2] }))).error, /^RangeError: direction: its x and y/);
    await page.focus("#direction-x");
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyA");
    await page.keyboard.up("Control");
    await page.keyboard.type("1e37");
    await page.keyboard.press("Tab");
    await settle(page);
    assert.equal((await state(page)).direction[0], start.direction[0]);
    assert.equal(await page.$eval("#direction-x", (e) => e.getAttribute("aria-invalid")), "true");
    assert.match(await page.$eval("#announce", (e) => e.textContent), /direction: its x and y/);
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("the page at //index.html keeps its address as its own", async () => {
    const { page, problems } = await open(chromium, site.url + "/index.html");
    const grid = 1 - (await state(page)).grid;
    await page.keyboard.press("x");
    await page.waitForFunction((grid) => location.hash.includes("grid=" + grid), { timeout: 5000, polling: 100 }, grid);
    assert.equal(new URL(page.url()).host, new URL(site.url).host);
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("the matrix is the direction's as soon as it is set, in a tab in the background too", async () => {
    const { page } = await open(chromium, site.url);
    const entries = () => page.evaluate(() => {
      const seen = [];
      for (const [x, y] of [[1, 0.5], [-0.3, 0.7], [0.25, -0.5]]) {
        window.veltrano.setState({ direction: [x, y, 2] });
        const m = window.veltrano.getState().matrix;
        seen.push([m[0][2], m[1][2]]);
      }
      return seen;
    });
    const expected = [[0.5, 0.25], [f32(f32(-0.3) / 2), f32(f32(0.7) / 2)], [0.125, -0.25]];
    assert.deepEqual(await entries(), expected);
    const cover = await chromium.newPage();
    await cover.bringToFront();
    assert.equal(await page.evaluate(() => document.visibilityState), "hidden");
    assert.deepEqual(await entries(), expected);
    await cover.close();
    await page.close();
  });

  it("an eye set alone sets the angles it implies, so that the orbit goes on from it", async () => {
    const { page } = await open(chromium, site.url);
    await call(page, (v) => v.setState({ eye: [0, 0, 20] }));
    let s = await state(page);
    assert.deepEqual([s.yaw, s.pitch, s.eye], [f32(-Math.PI / 2), 0, [0, 0, 20]]);
    await drag(page, "left", [400, 300], [401, 300]);  // one pixel of orbit
    s = await state(page);
    assert.ok(Math.hypot(s.eye[0], s.eye[1], s.eye[2] - 20) < 0.2, "the eye moved a little: " + s.eye);
    const { error } = await call(page, (v) => v.setState({ eye: [0, 20, 0] }));
    assert.match(error, /^RangeError: eye: .*above or below/);
    await page.close();
  });

  it("picture() while the context is lost rejects; a listener removed during a change is not called", async () => {
    const { page, problems } = await open(chromium, site.url);
    const outcome = await page.evaluate(async () => {
      const lose = document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context");
      // The context may be restored once the loss's event is over, a task later.
      await new Promise((r) => { document.getElementById("canvas").addEventListener("webglcontextlost", () => setTimeout(r), { once: true }); lose.loseContext(); });
      const refused = await window.veltrano.picture().then(() => "resolved", (e) => e.message);
      lose.restoreContext();
      const calls = [];
      const second = () => calls.push("second");
      window.veltrano.on("change", () => { calls.push("first"); window.veltrano.off("change", second); });
      window.veltrano.on("change", second);
      window.veltrano.key("x");
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      return { refused, calls };
    });
    assert.match(outcome.refused, /away/);
    assert.deepEqual(outcome.calls, ["first"]);
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("200 context losses leave no more live GL objects than one context's", async () => {
    const page = await chromium.newPage();
    await page.evaluateOnNewDocument(() => {
      window.glLive = 0;
      const proto = WebGLRenderingContext.prototype;
      for (const kind of ["Program", "Buffer", "Shader"]) {
        const create = proto["create" + kind], remove = proto["delete" + kind];
        proto["create" + kind] = function () { window.glLive += 1; return create.apply(this, arguments); };
        proto["delete" + kind] = function (o) { if (o) window.glLive -= 1; return remove.apply(this, arguments); };
      }
    });
    await page.goto(site.url, { waitUntil: "load" });
    await page.waitForFunction(() => window.veltrano, { polling: 50 });
    await page.evaluate(() => window.veltrano.ready);
    await settle(page);
    const once = await page.evaluate(() => window.glLive);
    const after = await page.evaluate(async () => {
      const canvas = document.getElementById("canvas");
      const lose = canvas.getContext("webgl").getExtension("WEBGL_lose_context");
      // Each event is over a task after it came.
      const event = (name, act) => new Promise((r) => { canvas.addEventListener(name, () => setTimeout(r), { once: true }); act(); });
      for (let k = 0; k < 200; ++k) {
        await event("webglcontextlost", () => lose.loseContext());
        await event("webglcontextrestored", () => lose.restoreContext());
      }
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      return window.glLive;
    });
    assert.ok(once > 0 && after <= once, `${after} live after the losses, ${once} before`);
    await page.close();
  });
});

describe("by message", () => {
  it("numbers beyond a float are refused from another origin too", async () => {
    const course = await serve(folderWith({ "course.html": `<!doctype html><link rel="icon" href="data:,">
      <script src="${site.url}veltrano-client.js"></script><iframe id="frame" src="${site.url}"></iframe>
      <script>window.client = veltranoClient(document.getElementById("frame"));</script>` }));
    const page = await chromium.newPage();
    await page.goto(course.url + "course.html", { waitUntil: "load" });
    const outcome = await page.evaluate(async () => {
      await window.client.ready;
      const before = (await window.client.getState()).direction;
      const refused = await window.client.setState({ direction: [1e39, 0, 2] }).then(() => "taken", (e) => e.name + ": " + e.message);
      return { refused, before, direction: (await window.client.getState()).direction };
    });
    assert.match(outcome.refused, /^RangeError: direction: .*float/);
    assert.deepEqual(outcome.direction, outcome.before);
    await page.close();
    await course.close();
  });

  it("the client rejects with an Error whatever name a framed page's error has", async () => {
    const fake = await serve(folderWith({ "index.html": impostor((r, reply) =>
      reply(r, { error: { name: r.args[0], message: 7 } })) }));
    const course = await serve(folderWith({ "course.html": `<!doctype html><link rel="icon" href="data:,">
      <script src="${site.url}veltrano-client.js"></script><iframe id="frame" src="${fake.url}"></iframe>
      <script>window.client = veltranoClient(document.getElementById("frame"));</script>` }));
    const page = await chromium.newPage();
    const problems = watchConsole(page);
    await page.goto(course.url + "course.html", { waitUntil: "load" });
    const outcomes = await page.evaluate(async () => {
      await window.client.ready;
      const names = ["__proto__", "toString", "hasOwnProperty", "constructor", "RangeError", "TypeError", "Error", 42];
      return Promise.all(names.map((name) => window.client.key(name).then(() => "resolved",
        (e) => [e instanceof Error, e.constructor.name, typeof e.message])));
    });
    assert.deepEqual(outcomes, [[true, "Error", "string"], [true, "Error", "string"], [true, "Error", "string"],
                                [true, "Error", "string"], [true, "RangeError", "string"], [true, "TypeError", "string"],
                                [true, "Error", "string"], [true, "Error", "string"]]);
    assert.deepEqual(problems, []);
    await page.close();
    await course.close();
    await fake.close();
  });
});

describe("the exercise", () => {
  const exercise = async (browser, pageUrl, query = "") => {
    const served = await serve(exerciseListing(pageUrl));
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.setViewport({ width: 900, height: 800 });
    await page.evaluateOnNewDocument(() => {
      window.problems = [];
      document.addEventListener("problem", (e) => window.problems.push(e.detail));
    });
    await page.goto(served.url + "exercise.html?page=" + encodeURIComponent(pageUrl) + query, { waitUntil: "load" });
    return { page, errors, served };
  };

  // The problems' codes and details told so far.
  const problems = (page) => page.evaluate(() => window.problems);

  for (const kind of ["chromium", "firefox"]) {
    it(`frames a lying page in a sandbox, in ${kind}: no tab taken, no uncaught error, a plain line and the teacher's code`, async () => {
      const browser = kind === "chromium" ? chromium : await launch("firefox");
      const liar = await serve(folderWith({ "index.html": impostor((r, reply) => {
        if (r.call === "height") {
          for (const height of ["x", 1e9, -5, 2.5, null]) parent.postMessage({ veltrano: 1, event: "height", height }, "*");
          return reply(r, { result: true });
        }
        if (r.call !== "subscribe") return reply(r, { result: true });
        for (const state of [null, {}, { matrix: "x" }, { matrix: [[1, 2]] }, 5])
          parent.postMessage({ veltrano: 1, event: "change", state }, "*");
      }) }));
      let page, errors, served;
      try {
        ({ page, errors, served } = await exercise(browser, liar.url));
        await page.waitForFunction(() => !document.getElementById("note").hidden, { timeout: 10000, polling: 100 });
        assert.equal(await page.$eval("#note", (e) => e.textContent), english.words("notSetUp"));
        assert.match((await problems(page)).find((p) => p.code === "notVeltranoState").detail, /not Veltrano's/);
        assert.doesNotMatch(await page.$eval("#verdict", (e) => e.textContent), /Solved/);
        assert.equal(await page.$eval("#frame", (e) => e.style.height), "", "no height it sent was taken");
        const box = await (await page.$("#frame")).boundingBox();
        await page.mouse.click(box.x + 40, box.y + 20);  // the liar tries to take the tab
        await new Promise((r) => setTimeout(r, 1000));
        assert.ok(page.url().startsWith(served.url), "still the exercise: " + page.url());
        assert.deepEqual(errors.filter((e) => !/phishing\.invalid|insecure/.test(e)), [], "only the liar's own refusal");
      } finally {
        await page?.close();
        await served?.close();
        await liar.close();
        if (kind === "firefox") await browser.close();
      }
    });
  }

  it("says so when the framed page never answers, and refuses a page= it does not list", async () => {
    const silent = await serve(folderWith({ "index.html": "<!doctype html><title>silent</title><p>nothing here" }));
    const { page, errors, served } = await exercise(chromium, silent.url);
    try {
      const started = Date.now();
      await page.waitForFunction(() => !document.getElementById("note").hidden, { timeout: 15000, polling: 100 });
      assert.ok(Date.now() - started < 12000);
      assert.match(await page.$eval("#note", (e) => e.textContent), /no Veltrano page answered/);
      assert.deepEqual((await problems(page)).map((p) => p.code), ["pictureCannotRun"]);
      assert.deepEqual(errors, []);
      // Another origin than the one it lists: not framed at all.
      await page.goto(served.url + "exercise.html?page=" + encodeURIComponent("https://elsewhere.invalid/"), { waitUntil: "load" });
      assert.equal(await page.$eval("#note", (e) => e.textContent), english.words("notSetUp"));
      assert.match((await problems(page))[0].detail, /\?page= names Veltrano's page on this site/);
      assert.equal(await page.$eval("#frame", (e) => e.getAttribute("src")), null);
    } finally {
      await page.close();
      await served.close();
      await silent.close();
    }
  });

});
