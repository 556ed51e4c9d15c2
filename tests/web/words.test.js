// The words the page shows: every key a part asks for is in the one list,
// every placeholder is filled, and every entry of the list is used.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import fs from "fs";
import path from "path";
import { WEB, english, sources } from "./web.js";
import { CATALOGUES } from "../../web/words/catalogues.js";
import { PRESETS, classify, projectionEntries } from "../../web/page/presets.js";
import { KINDS } from "../../web/exercise/kinds.js";
import { WAYS } from "../../web/exercise/controls.js";
import { FIGURES, PARTS } from "../../web/page/paper_words.js";

const { words } = english;
const WORDS = CATALOGUES.en;
// The markup's own words: data-word, data-word-label and data-word-title in the page's and the exercise's HTML.
const MARKUP = ["index.html", "exercise.html"].map((f) => fs.readFileSync(path.join(WEB, f), "utf8")).join("\n");

describe("the words", () => {
  it("are all there for every words() of the parts, and all in use", () => {
    const { words: catalogueFiles, ...code } = Object.fromEntries(Object.entries(sources()).map(([k, v]) => [/^words\/[a-z]{2,3}$/.test(k) ? "words" : k, v]));
    const all = Object.values(code).join("\n");
    // By words("key"), as a refusal's [TypeError, "key"] or refusal(TypeError, "key", ...), or in the markup.
    const asked = new Set([...all.matchAll(/words\("([^"]+)"|(?:\[|refusal\((?:\w+, )?|refused\()(?:Type|Range)?Error, "([^"]+)"/g), ...MARKUP.matchAll(/data-word(?:-label|-title)?="([^"]+)"/g)]
      .map((m) => m[1] || m[2]).filter((k) => !k.endsWith(".")));
    for (const key of asked) assert.ok(key in WORDS, key);
    // Keys made of a prefix and a name: the groups and the presets; the language's own.
    const made = new Set([...Object.keys(WORDS)].filter((k) => k.includes(".") && !asked.has(k)));
    for (const own of ["language.name", "language.dir", "number.decimal", "number.separator", "list.separator"]) assert.ok(own in WORDS && (made.delete(own) || asked.has(own)), own);
    // The program's own names (checked against its table where the page runs).
    for (const key of [...made]) if (/^(solid|caption|label|does|group|lock)\./.test(key)) made.delete(key);
    // The H5P editor's words, which its language files carry.
    for (const key of [...made]) if (key.startsWith("h5p.")) made.delete(key);
    for (const p of PRESETS) for (const prefix of ["preset.", "presetNote."]) assert.ok(made.delete(prefix + p.id), prefix + p.id);
    for (const w of WAYS) assert.ok(made.delete(w), w);
    for (const status of ["incomplete", "passed", "failed", "completed"]) assert.ok(made.delete("status." + status), "status." + status);
    for (const kind of Object.keys(KINDS)) assert.ok(made.delete("kind." + kind), "kind." + kind);
    // The answers' phrases, by which the verdicts name them.
    for (const id of KINDS.name.choices()) assert.ok(made.delete(KINDS.name.answerWords(id)), KINDS.name.answerWords(id));
    // The projections the description names: the first preset of each ratio, and any other.
    for (const id of [...new Set(PRESETS.map((p) => classify(projectionEntries(p.direction)).id)), "general"])
      assert.ok(made.delete("describe." + id), "describe." + id);
    // The paper view's figures and how far their copies lie.
    for (const figure of FIGURES) {
      assert.ok(made.delete("paperFigure." + figure), "paperFigure." + figure);
      for (const part of PARTS) assert.ok(made.delete(`paperPart.${part}.${figure}`), `paperPart.${part}.${figure}`);
    }
    assert.deepEqual([...made], [], "made keys no part asks for");
    // Every other word is asked for by its name somewhere in the parts (by words(), a refusal or a choice of two).
    const named = new Set([...(Object.values(code).join("\n") + MARKUP).matchAll(/"([A-Za-z0-9.]+)"/g)].map((m) => m[1]));
    for (const key of Object.keys(WORDS)) if (!key.includes(".")) assert.ok(named.has(key), "never asked for: " + key);
  });

  it("fill their placeholders by name", () => {
    assert.equal(words("solidRange", { field: "solid", count: 3 }), "solid: is 1 to 3");
    for (const [key, text] of Object.entries(WORDS)) {
      const filled = words(key, Object.fromEntries([...text.matchAll(/\{(\w+)\}/g)].map((m) => [m[1], "X"])));
      assert.doesNotMatch(filled, /\{\w+\}/, key);
    }
  });
});
