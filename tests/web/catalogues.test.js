// The words' catalogues, one a language: each has exactly English's keys,
// and each sentence exactly the placeholders of English's; the check
// fails on a fixture that lacks a key, adds one or loses a placeholder.
// Read as a teacher of each language reads them: verdicts name an answer
// by its phrase, never by a button's label; a count stands as a label's
// value whatever the count; numbers with a decimal comma are never
// parted by a comma; the drag modes and the button groups are named
// apart; mathematics in right-to-left text is isolated; and no sentence
// is left in English.
import { describe, it } from "node:test";
import assert from "node:assert/strict";

import fs from "fs";
import path from "path";
import { WEB } from "./web.js";
import { CATALOGUES } from "../../web/words/catalogues.js";
import { makeLanguage } from "../../web/words/language.js";
import { KINDS } from "../../web/exercise/kinds.js";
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

  it("name an answer in a verdict by its own phrase, never by its button's label", () => {
    const row = KINDS.name;
    const task = row.make(() => 0.5);
    for (const code of Object.keys(CATALOGUES)) {
      const language = makeLanguage(code);
      for (const id of row.choices(task)) {
        const phrase = language.words(row.answerWords(id)), label = language.words(row.choiceWords(id));
        assert.notEqual(phrase, label, `${code} ${id}`);
        for (const key of [row.words.solved, row.words.shown, row.words.wrong, row.words.wrongEnded]) {
          const said = language.words(key, row.verdictValues({ ...task, answer: id }, id, language));
          assert.ok(said.includes(phrase), `${code} ${key}: ${said}`);
        }
      }
    }
  });

  // A count is a label's value ("solved: 3", "3 of 5"; English's "3 more"
  // too), so that no noun has to agree with it.
  const COUNTED = { setProgress: ["task", "tasks", "solved", "needed"], setOver: ["solved", "tasks"], andMore: ["count"], progress: ["attempts"] };
  const OF = { en: "of", de: "von", fr: "sur", es: "de", ar: "من" };
  const INVARIANT = { en: " more" };
  it("hold every count from 0 to 11 as a label's value, in every language", () => {
    for (const [code, catalogue] of Object.entries(CATALOGUES)) {
      const language = makeLanguage(code);
      for (const [key, counts] of Object.entries(COUNTED)) {
        const text = catalogue[key];
        for (const name of counts) {
          const [before, after] = text.split("{" + name + "}");
          const labelled = /:\s*$/.test(before) || before.endsWith(OF[code] + " ") || after.startsWith(" " + OF[code] + " ") ||
            (INVARIANT[code] && after.startsWith(INVARIANT[code]));
          assert.ok(labelled, `${code} ${key}: {${name}} in "${text}"`);
        }
        for (let n = 0; n <= 11; ++n) {
          const said = language.words(key, { items: "a", time: "0:05", status: "x", ...Object.fromEntries(counts.map((c) => [c, n])) });
          assert.doesNotMatch(said, /\{\w+\}/, `${code} ${key} ${n}`);
        }
      }
    }
  });

  it("part numbers with a decimal comma by the language's separator, never by a comma", () => {
    for (const [code, catalogue] of Object.entries(CATALOGUES)) {
      if (catalogue["number.decimal"] !== ",") continue;
      assert.doesNotMatch(catalogue["number.separator"], /,/, code);
      for (const [key, text] of Object.entries(catalogue)) assert.doesNotMatch(text, /\{\w+\}, \{\w+\}/, `${code} ${key}`);
    }
  });

  it("name the drag modes and the button groups apart", () => {
    for (const [code, catalogue] of Object.entries(CATALOGUES)) {
      const names = Object.keys(catalogue).filter((k) => /^(mode|group)\./.test(k)).map((k) => catalogue[k].toLowerCase());
      assert.equal(new Set(names).size, names.length, `${code}: ${names.join(", ")}`);
    }
  });

  it("keep mathematics in right-to-left text isolated: a sign, a degree, an entry", () => {
    for (const [code, catalogue] of Object.entries(CATALOGUES)) {
      if (catalogue["language.dir"] !== "rtl") continue;
      for (const [key, text] of Object.entries(catalogue)) {
        const outside = text.replace(/\u2066[^\u2069]*\u2069/g, "");
        assert.doesNotMatch(outside, /[\u2212±°]|\(\s*[\d\u2212][\d.]*\s*[,\u060c]/, `${code} ${key}: ${text}`);
      }
      // A number a sentence is given is isolated too: its minus stays on its left.
      assert.match(makeLanguage(code).words("sayDirection", { direction: "\u22120.3" }), /\u2068\u22120\.3\u2069/);
    }
  });

  // What may read as English does: the marks, the forms of numbers, and words that are the same word.
  const AS_ENGLISH = ["language.dir", "list.separator", "sentence.separator", "number.decimal", "number.separator", "saySentence", "saySolid", "pad", "padNamed"];
  const COGNATES = { fr: ["mode.direction", "state.distance", "solid.cube", "caption.axes", "sayDirection", "setDirection"], es: ["mode.zoom"] };
  it("leave no sentence in English", () => {
    for (const [code, catalogue] of Object.entries(CATALOGUES)) {
      if (code === "en") continue;
      const same = Object.keys(catalogue).filter((k) => catalogue[k] === CATALOGUES.en[k] && !AS_ENGLISH.includes(k) && !(COGNATES[code] || []).includes(k));
      assert.deepEqual(same, [], code);
    }
  });
});
