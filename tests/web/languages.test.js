// The page in its languages, in Chromium: German shows and takes "0,5"
// and makes the same link as English; Arabic runs the panel right to left
// and keeps the picture, the pad and the matrix left to right; a refusal
// keeps its type, code and field in every language, through the client
// too; the language follows lang=, else the reader's preferences; every
// name of the program's table has its words.
import { after, before, describe, it } from "node:test";
import { serve } from "./server.js";
import fs from "fs";
import path from "path";
import { PAGE, needPage, assert, f32, ready, settle, open, state, call, typeInto, folderWith, pageCopy, chromiumAndPage } from "./page_helpers.js";

needPage();

import { CATALOGUES } from "../../web/words/catalogues.js";
import { makeLanguage } from "../../web/words/language.js";
import { classify } from "../../web/page/presets.js";
import { NO_WORDS } from "../../web/words/load.js";

let chromium, site, started;
before(async () => ({ chromium, site } = started = await chromiumAndPage()));
after(() => started.close());

// The page in a language, the direction set, and what its fields and address show.
async function viewIn(language) {
  const { page, problems } = await open(chromium, site.url + (language ? "?lang=" + language : ""));
  await call(page, (v) => v.setState({ direction: [0.5, -0.25, 2], grid: 1 }));
  await settle(page);
  await new Promise((r) => setTimeout(r, 700));  // the address follows at most twice a second
  const shown = await page.evaluate(() => ({ lang: document.documentElement.lang, dir: document.documentElement.dir,
                                            x: document.getElementById("direction-x").value, y: document.getElementById("direction-y").value,
                                            hash: location.hash, title: document.title }));
  return { page, problems, shown };
}

describe("the page's languages", () => {
  it("German shows and takes 0,5, and makes the same link as English", async () => {
    const english = await viewIn("en");
    const german = await viewIn("de");
    assert.deepEqual([german.shown.lang, german.shown.x, german.shown.y], ["de", "0,5", "\u22120,25"]);
    assert.equal(german.shown.hash, english.shown.hash);
    assert.equal(german.shown.title, CATALOGUES.de.pageTitle);
    // The exact float, on focus and in a tooltip, with the decimal comma too.
    const de = makeLanguage("de"), s = await state(german.page);
    await german.page.focus("#direction-y");
    assert.equal(await german.page.$eval("#direction-y", (e) => e.value), de.exact(s.direction[1]));
    assert.equal(await german.page.$eval("#matrix tbody tr:nth-child(2) td:nth-of-type(3)", (e) => e.title), de.exact(s.matrix[1][2]));
    await german.page.focus("#direction-x");
    await typeInto(german.page, "#direction-x", "0,75");
    await german.page.keyboard.press("Enter");
    await settle(german.page);
    assert.equal((await state(german.page)).direction[0], f32(0.75));
    await typeInto(german.page, "#direction-x", "0.125");  // the point too
    await german.page.keyboard.press("Enter");
    await settle(german.page);
    assert.equal((await state(german.page)).direction[0], f32(0.125));
    assert.deepEqual([...english.problems, ...german.problems], []);
    await english.page.close();
    await german.page.close();
  });

  it("Arabic runs the panel right to left, the picture, the pad and the matrix left to right; its fields take Arabic-Indic digits", async () => {
    const boxes = async (page) => page.evaluate(() => {
      const box = (e) => e.getBoundingClientRect();
      const group = document.querySelector(".group.solid");
      const header = [...document.querySelectorAll("#matrix thead th")].map((th) => box(th).left);
      return { name: box(group.querySelector(".group-name")).left, keys: box(group.querySelector(".group-keys")).left,
               buttons: [...group.querySelectorAll("button")].map((b) => box(b).left), header,
               pad: getComputedStyle(document.getElementById("pad")).direction, canvas: getComputedStyle(document.getElementById("canvas")).direction,
               matrix: getComputedStyle(document.getElementById("matrix")).direction };
    });
    const { page: en } = await open(chromium, site.url + "?lang=en");
    const { page: ar, problems } = await open(chromium, site.url + "?lang=ar");
    assert.deepEqual(await ar.evaluate(() => [document.documentElement.lang, document.documentElement.dir]), ["ar", "rtl"]);
    const [l, r] = [await boxes(en), await boxes(ar)];
    assert.ok(l.name < l.keys && r.name > r.keys, "the group's name starts the row: left in English, right in Arabic");
    assert.ok(l.buttons[0] < l.buttons[1] && r.buttons[0] > r.buttons[1], "the buttons run right to left in Arabic");
    for (const headers of [l.header, r.header]) assert.deepEqual([...headers].sort((a, b) => a - b), headers, "the matrix's columns 1 to 4 left to right");
    assert.deepEqual([r.pad, r.canvas, r.matrix], ["ltr", "ltr", "ltr"]);
    await typeInto(ar, "#direction-y", "\u0660\u066b\u0665");  // ٠٫٥
    await ar.keyboard.press("Enter");
    await settle(ar);
    assert.equal((await state(ar)).direction[1], f32(0.5));
    assert.deepEqual(problems, []);
    await en.close();
    await ar.close();
  });

  it("follows the reader's preferred languages without lang=, and falls back to English quietly", async () => {
    for (const [preferred, expected] of [["fr-CA,fr;q=0.9", "fr"], ["es-MX", "es"], ["nl-NL,nl", "en"]]) {
      const page = await chromium.newPage();
      await page.setExtraHTTPHeaders({ "Accept-Language": preferred });
      await page.evaluateOnNewDocument((list) => { Object.defineProperty(navigator, "languages", { get: () => list }); }, preferred.split(",").map((l) => l.split(";")[0]));
      await page.goto(site.url, { waitUntil: "load" });
      await ready(page);
      assert.equal(await page.evaluate(() => document.documentElement.lang), expected, preferred);
      assert.equal(await page.$eval("#reset", (e) => e.textContent), CATALOGUES[expected].reset);
      assert.equal(await page.$eval("#notes", (e) => e.hidden), true, "no note for a language it does not have");
      await page.close();
    }
    // Asked for by lang=, a language it does not have is said, with the one it speaks instead.
    const { page } = await open(chromium, site.url + "?lang=it");
    const note = await page.$eval("#notes", (e) => (e.hidden ? "" : e.textContent));
    assert.ok(note.includes(makeLanguage("en").words("noLanguage", { option: "lang=it", languages: Object.keys(CATALOGUES).join(", "), spoken: "English" })), note);
    await page.close();
  });

  // The characters of text inside the element of selector as they are drawn, left to right.
  const drawnOrder = (page, selector, text) => page.$eval(selector, (e, wanted) => {
    const walker = document.createTreeWalker(e, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const at = node.data.indexOf(wanted);
      if (at < 0) continue;
      const chars = [];
      for (let k = at; k < at + wanted.length; ++k) {
        const range = document.createRange();
        range.setStart(node, k);
        range.setEnd(node, k + 1);
        const box = range.getBoundingClientRect();
        if (box.width > 0) chars.push([box.left + box.width / 2, node.data[k]]);
      }
      return chars.sort((a, b) => a[0] - b[0]).map((c) => c[1]).join("");
    }
    return "not found: " + wanted;
  }, text);

  it("Arabic draws a negative number, an angle, a vector and an entry in their own order, left to right", async () => {
    const ar = makeLanguage("ar");
    const { page, problems } = await open(chromium, site.url + "?lang=ar#direction=-0.3,0.175,2");
    await page.$eval("#about", (d) => { d.open = true; });
    const s = await state(page);
    const { per } = classify([s.matrix[0][2], s.matrix[1][2]]);
    const description = await page.$eval("#description", (e) => e.textContent);
    const angle = description.match(/\u2066\u2068([\d.]+)\u2069°\u2069/);
    assert.ok(angle, description);
    for (const text of [ar.vector(per), ar.number(per[0]), angle[0]]) {
      assert.ok(description.includes(text), text + " in " + description);
      assert.equal(await drawnOrder(page, "#description", text), text.replace(/[\u2066-\u2069]/g, ""));
    }
    assert.deepEqual(problems, []);
    await page.close();
    // An entry and its value in the exercise's task.
    const own = await serve(PAGE);  // the exercise's folder as it comes, with its own policy
    const exercise = await chromium.newPage();
    await exercise.goto(own.url + "exercise.html?kind=entries&lang=ar", { waitUntil: "load" });
    await exercise.waitForFunction(() => window.veltranoExercise && window.veltranoExercise.task, { polling: 50, timeout: 10000 });
    const { entries } = await exercise.evaluate(() => window.veltranoExercise.task);
    const negative = entries.find((v) => v < 0);
    for (const text of ["a₁₃", ...(negative === undefined ? [] : [ar.number(negative)])])
      assert.equal(await drawnOrder(exercise, "#task", text), text);
    await exercise.close();
    await own.close();
  });

  it("a refusal keeps its type, code and field in every language, through the client from another origin too", async () => {
    const refused = async (language) => {
      const { page } = await open(chromium, site.url + "?lang=" + language);
      const error = await page.evaluate(() => {
        try {
          window.veltrano.setState({ solid: 9 });
        } catch (e) {
          return { type: e.constructor.name, code: e.code, field: e.field, message: e.message };
        }
        return null;
      });
      await page.close();
      return error;
    };
    const [en, de, ar] = [await refused("en"), await refused("de"), await refused("ar")];
    for (const e of [en, de, ar]) assert.deepEqual([e.type, e.code, e.field], ["RangeError", "solidRange", "solid"]);
    assert.notEqual(de.message, en.message);
    // By message, through the client, from a course page of another origin.
    const course = await serve(folderWith({ "course.html": `<!doctype html><title>course</title><iframe id="frame" src="${site.url}?lang=de"></iframe>
      <script src="${site.url}veltrano-client.js"></script><script>window.client = veltranoClient(document.getElementById("frame"));</script>` }));
    const page = await chromium.newPage();
    await page.goto(course.url + "course.html", { waitUntil: "load" });
    const error = await page.evaluate(async () => {
      await window.client.ready;
      try {
        await window.client.setState({ direction: [1, 2, 3] });
      } catch (e) {
        return { type: e.constructor.name, code: e.code, field: e.field, message: e.message };
      }
      return null;
    });
    assert.deepEqual([error.type, error.code, error.field], ["RangeError", "zStays2", "direction"]);
    assert.equal(error.message, CATALOGUES.de.zStays2.replace("{field}", "direction"));
    await page.close();
    await course.close();
  });

  it("has words for every name in the program's table", async () => {
    const { page } = await open(chromium, site.url);
    const { result: rows } = await call(page, (v) => v.controls());
    const en = CATALOGUES.en;
    for (const row of rows) {
      assert.ok(("does." + row.label) in en, "does." + row.label);
      if (row.group === "solid") assert.ok(("solid." + row.caption) in en, "solid." + row.caption);
      else if (row.group === "drag") assert.ok(("label." + row.label) in en, "label." + row.label);
      else if (/^[a-z ]+$/.test(row.caption)) assert.ok(("caption." + row.caption) in en, "caption." + row.caption);
    }
    await page.close();
  });

  it("opens the page and the exercise in every catalogue's language, in its direction, with no word of English left", async () => {
    const own = await serve(PAGE);
    // The texts of the document's elements, whole.
    const texts = (page) => page.evaluate(() => [...document.querySelectorAll("body *")].filter((e) => !e.children.length)
      .map((e) => e.textContent.trim()).filter((t) => t.length > 3));
    for (const [code, catalogue] of Object.entries(CATALOGUES)) {
      const english = new Set(Object.entries(CATALOGUES.en).filter(([k, t]) => catalogue[k] !== t).map(([, t]) => t));
      for (const address of ["index.html?lang=" + code, "exercise.html?kind=match&lang=" + code]) {
        const page = await chromium.newPage();
        const problems = [];
        page.on("pageerror", (e) => problems.push(e.message));
        await page.goto(own.url + address, { waitUntil: "load" });
        const frame = address.startsWith("exercise") ? await (await page.$("#frame")).contentFrame() : page;
        await ready(frame);
        for (const target of new Set([page, frame])) {
          assert.deepEqual(await target.evaluate(() => [document.documentElement.lang, document.documentElement.dir]),
                           [code, catalogue["language.dir"]], address);
          assert.deepEqual((await texts(target)).filter((t) => english.has(t)), [], address + ": left in English");
        }
        assert.deepEqual(problems, [], address);
        await page.close();
      }
    }
    await own.close();
  });

  it("loads only the words it speaks, one file, and English's where that file is missing, saying so; none at all said too", async () => {
    const own = await serve(PAGE);
    const asked = () => own.requests.map((r) => r.url.split("?")[0]).filter((u) => u.includes("/words/"));
    for (const [address, files] of [["index.html?lang=en", ["/words/en.js"]], ["index.html?lang=de", ["/words/de.js"]],
                                    ["exercise.html?kind=match&lang=ar", ["/words/ar.js"]]]) {
      own.requests.length = 0;
      const page = await chromium.newPage();
      await page.goto(own.url + address, { waitUntil: "load" });
      await ready(address.startsWith("exercise") ? await (await page.$("#frame")).contentFrame() : page);
      assert.deepEqual([...new Set(asked())], files, address);
      await page.close();
    }
    await own.close();
    // A folder without the German file: the page speaks English and says why.
    const lacking = await serve(pageCopy((folder) => fs.rmSync(path.join(folder, "words", "de.js"))));
    const { page, problems } = await open(chromium, lacking.url + "?lang=de");
    assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
    const note = await page.$eval("#notes", (e) => e.textContent);
    assert.ok(note.includes(makeLanguage("en").words("languageNotLoaded", { option: "lang=de", file: "words/de.js", spoken: "English" })), note);
    assert.deepEqual(problems.filter((p) => !/404|words\/de\.js/.test(p)), [], "nothing but the missing file");
    await page.close();
    await lacking.close();
    // A folder with no words at all: the page says so, in the one language there is then.
    const bare = await serve(pageCopy((folder) => fs.rmSync(path.join(folder, "words"), { recursive: true })));
    const none = await chromium.newPage();
    await none.goto(bare.url + "?lang=de", { waitUntil: "load" });
    await none.waitForFunction(() => !document.getElementById("notes").hidden, { polling: 50, timeout: 15000 });
    assert.equal(await none.$eval("#notes", (e) => e.textContent), NO_WORDS);
    await none.close();
    await bare.close();
  });
});
