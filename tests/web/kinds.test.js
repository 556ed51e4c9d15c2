// The exercise's kinds, one row each: every row has all that makes a kind
// (its options, task maker, way of answering, words, answer as a course
// records it, solution), its words are in every catalogue, its solution
// answers its own task, and a row left half done fails here, naming what
// it lacks.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { CATALOGUES } from "../../web/words/catalogues.js";
import { CHOOSING, SETTLING, closeness, guidance, level } from "../../web/exercise/controls.js";
import { KINDS } from "../../web/exercise/kinds.js";
import { english } from "./web.js";

// A source of chance that repeats: the same tasks at every run.
function seeded(seed) {
  let s = seed;
  return () => (s = (s * 1103515245 + 12345) % 2147483648) / 2147483648;
}

// The state Veltrano's page gives for a direction: its matrix's entries (1, 3) and (2, 3) among the rest.
const stateAt = (d) => ({ direction: d, matrix: [[1, 0, Math.fround(d[0] / d[2]), 0], [0, 1, Math.fround(d[1] / d[2]), 0], [0, 0, 0, 0], [0, 0, 0, 1]] });

const COMMON = ["make", "taskValues", "verdictValues", "response", "solution"];
const BY_WAY = new Map([[SETTLING, { functions: ["offsets"], words: [] }],
                        [CHOOSING, { functions: ["choices", "choiceWords", "answerWords", "right"], words: ["wrong"] }]]);

// What a kind's row lacks, as words.
function kindProblems(name, row, catalogues = CATALOGUES) {
  const problems = [];
  const o = row.options || {};
  if (!(typeof o.panel === "number" && Array.isArray(o.lock) && typeof o.mode === "string")) problems.push(`${name}: options {panel, lock, mode}`);
  const way = BY_WAY.get(row.control);
  if (!way) return [...problems, `${name}: control, a way of answering`];
  for (const f of [...COMMON, ...way.functions]) if (typeof row[f] !== "function") problems.push(`${name}: ${f}()`);
  if (typeof row.interactionType !== "string") problems.push(`${name}: interactionType`);
  const words = row.words || {};
  for (const w of ["kind", "task", "how", "solved", "shown", ...way.words]) if (typeof words[w] !== "string") problems.push(`${name}: words.${w}`);
  if (problems.length) return problems;
  const keys = new Set(Object.values(words));
  if (row.control === CHOOSING) for (const id of row.choices(row.make(seeded(1)))) keys.add(row.choiceWords(id)).add(row.answerWords(id));
  for (const [code, catalogue] of Object.entries(catalogues))
    for (const key of keys) if (!(key in catalogue)) problems.push(`${code} lacks ${key}, of ${name}`);
  return problems;
}

describe("the exercise's kinds", () => {
  it("have all that makes a kind, their words in every language", () => {
    for (const [name, row] of Object.entries(KINDS)) assert.deepEqual(kindProblems(name, row), [], name);
    // A row left half done, and one whose words are missing, each named.
    const { offsets, ...noOffsets } = KINDS.match;
    assert.deepEqual(kindProblems("fourth", noOffsets), ["fourth: offsets()"]);
    const { words: { task, ...words }, ...rest } = KINDS.entries;
    assert.deepEqual(kindProblems("fourth", { ...rest, words }), ["fourth: words.task"]);
    assert.deepEqual(kindProblems("fourth", { ...KINDS.match, words: { ...KINDS.match.words, task: "taskFourth" } }),
                     Object.keys(CATALOGUES).map((code) => `${code} lacks taskFourth, of fourth`));
    assert.deepEqual(kindProblems("fourth", { ...KINDS.match, control: undefined }), ["fourth: control, a way of answering"]);
  });

  it("each make tasks that their solution answers, recorded the same in every language", () => {
    for (const [name, row] of Object.entries(KINDS)) {
      const random = seeded(7);
      for (let k = 0; k < 50; ++k) {
        const task = row.make(random);
        const solution = row.solution(task);
        // The answer the solution gives: the state it sets, or the choice it names.
        const answer = row.control === SETTLING ? stateAt(solution) : solution;
        if (row.control === SETTLING) assert.ok(closeness(row.offsets(answer, task)) <= 1, `${name}: the solution is there`);
        else assert.ok(row.right(task, answer), `${name}: the solution is right`);
        const response = row.response(task, answer);
        assert.match(response, /^[a-z0-9.,-]+$/, `${name}: ${response} in a machine form`);
        assert.equal(typeof english.words(row.words.solved, row.verdictValues(task, answer, english)), "string");
      }
    }
  });
});

describe("the way to the goal beside the pad", () => {
  it("points each axis toward the solution, and its meter rises with every step taken that way", () => {
    for (const [name, row] of Object.entries(KINDS)) {
      if (row.control !== SETTLING) continue;
      const random = seeded(3);
      for (let k = 0; k < 20; ++k) {
        const task = row.make(random);
        const [x, y] = row.solution(task);
        let d = task.start.slice();
        let before = level(row.offsets(stateAt(d), task));
        // One pad step at a time along x, then y, as the words say: the meter rises each time, to 1 there.
        for (let n = 0; n < 400 && closeness(row.offsets(stateAt(d), task)) > 1; ++n) {
          const words = guidance(row.offsets(stateAt(d), task), row, task, stateAt(d), english);
          const dx = words.includes("right") ? 0.01 : words.includes("left") ? -0.01 : 0;
          const dy = dx ? 0 : words.includes(" up") ? 0.01 : words.includes("down") ? -0.01 : 0;
          assert.ok(dx || dy, `${name}: "${words}" says a way`);
          assert.ok(Math.sign(dx) === Math.sign(x - d[0]) || Math.sign(dy) === Math.sign(y - d[1]), `${name}: "${words}" toward ${x}, ${y}`);
          d = [Math.fround(d[0] + dx), Math.fround(d[1] + dy), 2];
          const after = level(row.offsets(stateAt(d), task));
          assert.ok(after > before, `${name}: the meter rose, ${before} to ${after} at ${d} for ${JSON.stringify(task)}: ${words}`);
          before = after;
        }
        assert.equal(before, 1, `${name}: there`);
        assert.equal(guidance(row.offsets(stateAt(d), task), row, task, stateAt(d), english).endsWith(english.words("guideThere")), true);
      }
    }
  });
});
