// The words the page shows: every key a part asks for is in the one list,
// every placeholder is filled, and every entry of the list is used.
"use strict";

const { describe, it } = require("node:test");
const assert = require("node:assert/strict");
const { parts, sources } = require("./parts");

const { WORDS, words, PRESETS, classify, projectionEntries, KINDS } =
  parts(["strings", "number_text", "presets", "exercise/kinds"], ["WORDS", "words", "PRESETS", "classify", "projectionEntries", "KINDS"]);

describe("the words", () => {
  it("are all there for every words() of the parts, and all in use", () => {
    const all = Object.values(sources()).join("\n");
    // By words("key"), or as a refusal's [TypeError, "key"].
    const asked = new Set([...all.matchAll(/words\("([^"]+)"|\[(?:Type|Range)Error, "([^"]+)"\]/g)]
      .map((m) => m[1] || m[2]).filter((k) => !k.endsWith(".")));
    for (const key of asked) assert.ok(key in WORDS, key);
    // Keys made of a prefix and a name: the groups and the presets.
    const made = new Set([...Object.keys(WORDS)].filter((k) => k.includes(".")));
    for (const p of PRESETS) for (const prefix of ["preset.", "presetNote."]) assert.ok(made.delete(prefix + p.id), prefix + p.id);
    for (const b of ["far", "nearer", "close", "there"]) assert.ok(made.delete("band." + b), "band." + b);
    for (const status of ["incomplete", "passed", "failed"]) assert.ok(made.delete("status." + status), "status." + status);
    for (const kind of Object.keys(KINDS)) assert.ok(made.delete("kind." + kind), "kind." + kind);
    for (const g of ["solid", "shown", "demo", "turn", "pan"]) assert.ok(made.delete("group." + g), g);
    // The projections the description names: the first preset of each ratio, and any other.
    for (const id of [...new Set(PRESETS.map((p) => classify(projectionEntries(p.direction)).id)), "general"])
      assert.ok(made.delete("describe." + id), "describe." + id);
    assert.deepEqual([...made], [], "made keys no part asks for");
    // Every other word is asked for by its name somewhere in the parts (by words(), a refusal or a choice of two).
    const { strings: _, ...others } = sources();
    const named = new Set([...Object.values(others).join("\n").matchAll(/"([A-Za-z0-9.]+)"/g)].map((m) => m[1]));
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
