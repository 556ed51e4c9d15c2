// The words' catalogues, one a language: each has exactly English's keys,
// and each sentence exactly the placeholders of English's; the check
// fails on a fixture that lacks a key, adds one or loses a placeholder.
import { describe, it } from "node:test";
import assert from "node:assert/strict";

import fs from "fs";
import path from "path";
import { WEB } from "./web.js";
import { CATALOGUES } from "../../web/words/catalogues.js";
const placeholders = (text) => [...new Set([...text.matchAll(/\{(\w+)\}/g)].map((m) => m[1]))].sort();

// What a catalogue lacks or adds against English's, as lines.
function problems(english, other) {
  const lines = [];
  for (const key of Object.keys(english)) {
    if (!(key in other)) lines.push("missing " + key);
    else if (placeholders(english[key]).join() !== placeholders(other[key]).join()) lines.push("placeholders of " + key);
  }
  for (const key of Object.keys(other)) if (!(key in english)) lines.push("extra " + key);
  return lines;
}

describe("the catalogues", () => {
  it("have English's keys and placeholders, each of them", () => {
    assert.ok(Object.keys(CATALOGUES).length >= 5, Object.keys(CATALOGUES).join());
    for (const [language, catalogue] of Object.entries(CATALOGUES)) {
      assert.deepEqual(problems(CATALOGUES.en, catalogue), [], language);
      assert.match(catalogue["language.dir"], /^(ltr|rtl)$/, language);
      assert.ok(catalogue["number.decimal"].length === 1, language);
    }
  });

  it("are every language's file in web/words/, each by its code", () => {
    const files = fs.readdirSync(path.join(WEB, "words")).filter((f) => /^[a-z]{2,3}\.js$/.test(f)).map((f) => f.slice(0, -3));
    assert.deepEqual(Object.keys(CATALOGUES).sort(), files.sort(), "a language's file is one the catalogues list");
  });

  it("a catalogue that lacks a key, adds one or loses a placeholder fails the check", () => {
    const { solidRange, ...lacking } = CATALOGUES.de;
    const fixtures = [[lacking, "missing solidRange"], [{ ...CATALOGUES.de, extra: "x" }, "extra extra"],
                      [{ ...CATALOGUES.de, solidRange: "{field}: 1 bis n" }, "placeholders of solidRange"]];
    for (const [fixture, expected] of fixtures) assert.deepEqual(problems(CATALOGUES.en, fixture), [expected]);
    assert.ok(solidRange);
  });
});
