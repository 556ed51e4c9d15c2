// The one check of a state the page is given: each field as the program
// takes it, or refused with the reason; the program's side is a stand-in
// here with the bounds the page reads from the program.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import vm from "vm";
import { plain, english } from "./web.js";
import { checkState as check_, isPlainObject } from "../../web/page/state_checks.js";

const checkState = (partial, program) => check_(partial, program, english);

// The program as the checks see it: three solids, two switches, its bounds,
// a centre at the origin, and the camera's arithmetic in double.
const program = {
  solids: 3, switchFields: ["grid", "rays"],
  limits: { pitch: Math.fround(Math.PI / 2 - 0.01), nearest: 5, farthest: 50, direction: 1e6, center: 1e6 },
  now: () => ({ center: [0, 0, 0] }),
  distance: (eye, c) => Math.hypot(eye[0] - c[0], eye[1] - c[1], eye[2] - c[2]),
  eyeAngles: (eye, c) => [Math.atan2(-(eye[2] - c[2]), eye[0] - c[0]),
                          Math.atan2(-(eye[1] - c[1]), Math.hypot(eye[0] - c[0], eye[2] - c[2]))],
};
const check = (partial) => checkState(partial, program);
const refusal = (partial) => {
  const { refused } = check(partial);
  return refused.length ? refused[0].error.constructor.name + ": " + refused[0].error.message : null;
};

describe("checkState", () => {
  it("passes good fields as given", () => {
    const { refused, passed } = check({ solid: 3, direction: [0.3, -1e-3, 2], grid: 1, yaw: 12, pitch: -1.5, center: [1, 2, 3],
                                        goal: [1, -0.5, 2] });
    assert.deepEqual(check({ direction: [1e6, -1e6, 2], center: [1e6, -1e6, 1e6], goal: [-1e6, 1e6, 2] }).refused.length, 0);
    assert.equal(refused.length, 0);
    assert.deepEqual(plain(passed), { solid: 3, direction: [0.3, -1e-3, 2], grid: 1, yaw: 12, pitch: -1.5, center: [1, 2, 3],
                                      goal: [1, -0.5, 2] });
    assert.deepEqual(plain(check({ goal: null }).passed), { goal: null });
  });

  it("refuses each bad field with its type of error, naming it", () => {
    // eslint-disable-next-line no-sparse-arrays
    const holes = [, 0.5, 2];
    const cases = [
      [{ solid: 4 }, "RangeError: solid: is 1 to 3"], [{ solid: 0 }, "RangeError"], [{ solid: 1.5 }, "TypeError: solid"],
      [{ solid: "2" }, "TypeError"], [{ direction: [1, 0.5, 3] }, "RangeError: direction: its z stays 2"],
      [{ direction: holes }, "TypeError: direction: is three numbers"], [{ direction: [1, 2] }, "TypeError"],
      [{ direction: [1e39, 0, 2] }, "RangeError: direction: is beyond the range of a 32-bit float"],
      [{ goal: [1, 0.5, 3] }, "RangeError: goal: its z stays 2"], [{ goal: "none" }, "TypeError: goal"], [{ goal: [0, 0] }, "TypeError: goal"],
      [{ eye: [NaN, 0, 0] }, "TypeError: eye"], [{ center: [0, 0, Infinity] }, "RangeError: center"],
      [{ direction: [1e6 + 1, 0, 2] }, "RangeError: direction: its x and y are within ±1000000"],
      [{ direction: [0, -1e37, 2] }, "RangeError: direction: its x and y"], [{ goal: [-2e6, 0, 2] }, "RangeError: goal: its x and y"],
      [{ center: [0, 1e9, 0] }, "RangeError: center: each of its numbers is within ±1000000"],
      [{ yaw: "0" }, "TypeError: yaw: is a number"], [{ yaw: 1e39 }, "RangeError: yaw"], [{ pitch: 2 }, "RangeError: pitch: is within ±1.5607964"],
      [{ grid: 2 }, "TypeError: grid: is 0 or 1"], [{ matrix: [] }, "TypeError: matrix: is read-only"],
      [{ distance: 1 }, "TypeError: distance: is read-only"], [{ nothing: 1 }, "TypeError: nothing: is no field"],
      [{ eye: [1, 1, 1] }, "RangeError: eye: is more than 5 and less than 50"], [{ eye: [0, 20, 0] }, "RangeError: eye: lies so far above"],
      [null, "TypeError: the state is a plain object"], [[1], "TypeError"], [new Date(), "TypeError"],
      [Object.create({ solid: 1 }), "TypeError"],
    ];
    for (const [partial, expected] of cases) assert.ok(String(refusal(partial)).startsWith(expected), `${JSON.stringify(partial)}: ${refusal(partial)}`);
  });

  it("keeps the good fields beside the bad ones, for a link to take them one by one", () => {
    const { refused, passed } = check({ solid: 7, grid: 1, yaw: NaN });
    assert.deepEqual(plain(refused.map((r) => r.field)), ["solid", "yaw"]);
    assert.deepEqual(plain(passed), { grid: 1 });
  });

  it("gives an eye set alone the angles it implies, and keeps angles that are given", () => {
    const { passed } = check({ eye: [0, 0, 20] });
    assert.deepEqual(plain(passed), { eye: [0, 0, 20], yaw: -Math.PI / 2, pitch: 0 });
    assert.deepEqual(plain(check({ eye: [0, 0, 20], yaw: 1, pitch: 0.5 }).passed), { eye: [0, 0, 20], yaw: 1, pitch: 0.5 });
    assert.equal(check({ eye: [0, 20, 0], pitch: 0 }).refused.length, 0, "an eye above, with a pitch given, is the caller's");
  });

  it("knows plain objects of any window", () => {
    assert.equal(isPlainObject(vm.runInNewContext("({ a: 1 })")), true);
    assert.equal(isPlainObject(Object.create(null)), true);
    assert.equal(isPlainObject(new (class A {})()), false);
  });
});
