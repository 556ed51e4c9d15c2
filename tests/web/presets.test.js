// The classical projections, one list: each preset is named by the
// direction that gives it, and only by that one.
"use strict";

const { describe, it } = require("node:test");
const assert = require("node:assert/strict");
const { parts } = require("./parts");

const { PRESETS, presetOf, projectionEntries } = parts(["presets"], ["PRESETS", "presetOf", "projectionEntries"]);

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

  it("are the textbooks' at 45 degrees: the receding axis drawn as a point, at full and at half length", () => {
    const ratio = (id) => Math.hypot(...projectionEntries(PRESETS.find((p) => p.id === id).direction));
    assert.equal(ratio("orthographic"), 0);
    assert.ok(Math.abs(ratio("cavalier") - 1) < 1e-7);
    assert.ok(Math.abs(ratio("cabinet") - 0.5) < 1e-7);
  });
});
