// What the README states of the page that the page's own files and lists
// state too: each page's Content-Security-Policy (a publisher copies it
// into a header) as its <meta> tag gives it, and the lists a reader meets
// there (the solids, the state's fields, the languages, the embed options,
// the exercise's kinds, the classical projections) as the program and its
// modules have them, so that a row added to one of them cannot leave the
// README behind.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "child_process";
import fs from "fs";
import path from "path";
import { WEB, english } from "./web.js";
import { CATALOGUES } from "../../web/words/catalogues.js";
import { OPTIONS } from "../../web/page/options.js";
import { PRESETS, ANSWERS } from "../../web/page/presets.js";
import { KIND_NAMES, KINDS } from "../../web/exercise/kinds.js";
import { PROBLEMS } from "../../web/exercise/problems.js";

const README = fs.readFileSync(path.join(WEB, "..", "README.md"), "utf8");
// What the program starts with and lists, from the built tool that prints it.
const FACTS = process.env.VELTRANO_FACTS ? JSON.parse(execFileSync(process.env.VELTRANO_FACTS, { encoding: "utf8" })) : null;

// A page's policy, as its <meta http-equiv="Content-Security-Policy"> gives it.
const metaPolicy = (file) =>
  fs.readFileSync(path.join(WEB, file), "utf8").match(/http-equiv="Content-Security-Policy" content="([^"]+)"/)[1];
// The names in backticks of the first column of the first table under heading.
function tableNames(heading, pattern) {
  const lines = README.slice(README.indexOf(heading)).split("\n");
  const first = lines.findIndex((l) => l.startsWith("|"));
  const end = lines.findIndex((l, k) => k > first && !l.startsWith("|"));
  return lines.slice(first, end).map((l) => /^\| `([^`=|]+)[=`]/.exec(l)).filter((m) => m && pattern.test(m[1])).map((m) => m[1]);
}
// An English list as the README writes it: "a, b or c".
const english_list = (items) => items.slice(0, -1).join(", ") + " or " + items.at(-1);

describe("the README", () => {
  it("states each page's policy as the page states it", () => {
    const stated = [...README.matchAll(/^ {4}Content-Security-Policy: (.+)$/gm)].map((m) => m[1]);
    assert.deepEqual(stated, [metaPolicy("index.html"), metaPolicy("exercise.html")]);
  });

  it("lists the program's solids and the state's fields as the program has them", () => {
    assert.ok(FACTS, "VELTRANO_FACTS names the program's facts tool (CTest names it)");
    const solids = FACTS.solids.map((s) => s.name);
    const intro = README.slice(0, README.indexOf("##"));
    for (const name of solids) assert.match(intro, new RegExp("\\b" + name + "\\b"), "the introduction names the " + name);
    assert.match(README, new RegExp(`a solid not 1–${solids.length}`));
    const fields = FACTS.stateLayout.split(" ").filter((w, k) => k % 2 === 0);
    const listed = README.match(/\| `veltrano\.getState\(\)` \| `\{([^}]*)\}`/)[1].replace(/\[[^\]]*\]/g, "").split(",")
      .map((f) => f.split(":")[0].trim());
    assert.deepEqual([...listed].sort(), [...fields].sort(), "getState()'s fields");
  });

  it("lists the languages, the embed options, the kinds and the projections as the modules have them", () => {
    const codes = Object.keys(CATALOGUES);
    const rows = README.split("\n").filter((l) => /^\| `(lang=de` \| the page's language|SCORM_LANG`)/.test(l));
    assert.equal(rows.length, 2, "the page's lang= and SCORM_LANG");
    for (const row of rows)
      assert.ok(row.includes(english_list(codes.map((c) => "`" + c + "`"))), row.slice(0, 40));
    assert.deepEqual(tableNames("### Embedding it in a course page", /^[a-z]+$/), [...OPTIONS.map((o) => o.name), "lang"]);
    assert.deepEqual(tableNames("### The exercise", /^[a-z]+$/).slice(0, KIND_NAMES.length), KIND_NAMES, "the kinds' table");
    assert.ok(README.includes("`kind=" + KIND_NAMES[0] + "`, " + KIND_NAMES.slice(1).map((k) => "`" + k + "`").join(" or ")), "kind=");
    const count = ["no", "one", "two", "three", "four", "five", "six"][PRESETS.length];
    const at = README.search(new RegExp(`${count} buttons set the classical parallel\\s+projections:`));
    assert.ok(at >= 0, `"${count} buttons set the classical parallel projections"`);
    const said = README.slice(at, at + 400).replace(/\s+/g, " ");
    const places = PRESETS.map((p) => said.indexOf(" " + p.id + " ("));
    assert.ok(places.every((k, i) => k > 0 && (i === 0 || k > places[i - 1])), "each projection named, in the rows' order: " + said);
    const answers = ANSWERS.map((id) => "**" + english.words(KINDS.name.choiceWords(id)) + "**");
    assert.ok(README.includes(answers.slice(0, -1).join(", ") + " or " + answers.at(-1)), "the name kind's answers");
  });

  it("lists every problem the exercise tells a teacher, and the student's lines as the words give them", () => {
    assert.deepEqual(tableNames("**Who hears what goes wrong.**", /./).sort(), Object.keys(PROBLEMS).sort());
    const said = README.slice(README.indexOf("**Who hears what goes wrong.**")).replace(/\s+/g, " ");
    for (const key of ["answersMayNotReach", "notSetUp"]) assert.ok(said.includes(`"${english.words(key)}"`), key);
  });
});
