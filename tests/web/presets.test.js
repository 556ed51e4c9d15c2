// The classical projections, one list: each preset is named by the
// direction that gives it, and only by that one; and each row reaches every
// place that names projections (the panel, the description, the name
// kind's answers and its tasks), or this names the place it misses.
import { describe, it } from "node:test";
import assert from "node:assert/strict";

import { ANSWERS, GENERAL, PRESETS, classify, presetOf, projectionEntries } from "../../web/page/presets.js";
import { CATALOGUES } from "../../web/words/catalogues.js";
import { KINDS } from "../../web/exercise/kinds.js";

// Where a preset row fails to reach, as words: its words in a catalogue,
// its name by its own rule, an answer of the name kind, a task of it.
function presetProblems(row, catalogues = CATALOGUES) {
  const problems = [];
  for (const [code, catalogue] of Object.entries(catalogues))
    for (const key of new Set([`preset.${row.id}`, `presetNote.${row.id}`, `describe.${row.id}`, KINDS.name.choiceWords(row.id)]))
      if (!(key in catalogue)) problems.push(`${code} lacks ${key}`);
  if (classify(projectionEntries(row.direction)).id !== row.id) problems.push(`the description names ${row.id}'s direction otherwise`);
  if (!ANSWERS.includes(row.id)) problems.push(`the name kind cannot answer ${row.id}`);
  // A task of the name kind: the row's ratio at the row's angle, or at any.
  const at = (degrees) => [2 * row.ratio * Math.cos((degrees * Math.PI) / 180), 2 * row.ratio * Math.sin((degrees * Math.PI) / 180), 2];
  if (![row.angle ?? 30, row.angle ?? 135, row.angle ?? 300].some((a) => classify(projectionEntries(at(a).map(Math.fround))).id === row.id))
    problems.push(`no task of the name kind has the answer ${row.id}`);
  return problems;
}

describe("the presets", () => {
  it("each name their own direction, with z 2, and differ from each other", () => {
    const seen = new Set();
    for (const p of PRESETS) {
      assert.equal(p.direction[2], 2, p.id);
      assert.equal(presetOf(p.direction), p, p.id);
      assert.ok(p.direction.every((v) => v === Math.fround(v)), p.id + ": floats");
      const key = projectionEntries(p.direction).join();
      assert.ok(!seen.has(key), p.id + " gives another preset's entries");
      seen.add(key);
      const [x, y] = p.direction;
      assert.equal(presetOf([Math.fround(x + 0.01), y, 2]), undefined, p.id + ": a step away is no preset");
    }
  });

  it("each reach the panel, the description, the name kind's answers and its tasks, in every language", () => {
    for (const row of PRESETS) assert.deepEqual(presetProblems(row), [], row.id);
    assert.ok(ANSWERS.includes(GENERAL) && ANSWERS.at(-1) === GENERAL, "none of these, last");
    // A row left half done fails, naming the place.
    const military = { id: "military", direction: [0, 2, 2], ratio: 1, angle: 90 };
    assert.deepEqual(presetProblems(military, { en: CATALOGUES.en }).sort(), [
      "en lacks describe.military", "en lacks preset.military", "en lacks presetNote.military",
      "the description names military's direction otherwise", "the name kind cannot answer military",
      "no task of the name kind has the answer military"].sort());
  });

  it("are the textbooks' at 45 degrees: the receding axis drawn as a point, at full and at half length", () => {
    const ratio = (id) => Math.hypot(...projectionEntries(PRESETS.find((p) => p.id === id).direction));
    assert.equal(ratio("orthographic"), 0);
    assert.ok(Math.abs(ratio("cavalier") - 1) < 1e-7);
    assert.ok(Math.abs(ratio("cabinet") - 0.5) < 1e-7);
  });
});
