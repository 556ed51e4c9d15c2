// The embed options, from a query (each bad value refused alone) and from
// setOptions (all or nothing).
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { plain, english } from "./web.js";
import { queryOptions as query, checkedOptions as checked } from "../../web/page/options.js";

const queryOptions = (search, locks) => query(search, locks, english);
const checkedOptions = (partial, locks) => checked(partial, locks, english);
const LOCKS = ["solid", "aids", "turn", "camera", "direction"];

describe("queryOptions", () => {
  it("takes what it can, refuses each bad value alone, in any case, from its last place", () => {
    const cases = [
      ["", {}, 0],
      ["?panel=0&controls=1&lock=solid,camera&mode=direction", { panel: false, controls: true, locks: ["solid", "camera"], mode: "direction" }, 0],
      ["?lock=camera,everything", { locks: ["camera"] }, 1],
      ["?lock=Camera,SOLID,camera&mode=Zoom", { locks: ["camera", "solid"], mode: "zoom" }, 0],
      ["?panel=2&panel=0", { panel: false }, 0],
      ["?panel=0&panel=2", {}, 1],
      ["?mode=fly&lock=", { locks: [] }, 1],
    ];
    for (const [search, options, refusals] of cases) {
      const got = queryOptions(search, LOCKS);
      assert.deepEqual(JSON.parse(JSON.stringify(got.options)), options, search);
      assert.equal(got.refused.length, refusals, search + ": " + got.refused);
    }
    const [said] = queryOptions("?lock=" + encodeURIComponent("x".repeat(500) + "\u202e"), LOCKS).refused;
    assert.ok(said.length < 200 && !said.includes("\u202e"), said);
    // A list of many bad items: one note that names a few and counts the rest.
    const many = queryOptions("?lock=camera," + Array.from({ length: 20000 }, (_, k) => "bad" + k).join(","), LOCKS);
    assert.deepEqual(plain(many.options), { locks: ["camera"] });
    assert.equal(many.refused.length, 1);
    assert.ok(many.refused[0].length < 300, many.refused[0].length);
    assert.match(many.refused[0], /^lock=bad0, bad1, bad2 and 19997 more: are no locks/);
  });
});

describe("checkedOptions", () => {
  it("takes the query's values, and refuses any bad one whole, naming it", () => {
    assert.deepEqual(JSON.parse(JSON.stringify(checkedOptions({ panel: 0, controls: 1, lock: ["Turn", "aids"], mode: "orbit" }, LOCKS))),
                     { panel: false, controls: true, locks: ["turn", "aids"], mode: "orbit" });
    const refused = [
      [{ lock: ["camera", "everything"] }, RangeError, /^lock: everything: is no lock/],
      [{ lock: "camera" }, TypeError, /^lock: is a list/], [{ panel: 2 }, TypeError, /^panel: is 0 or 1/],
      [{ mode: "fly" }, TypeError, /^mode:/], [{ zoom: 1 }, TypeError, /is no option/], [null, TypeError, /plain object/],
      [new Map(), TypeError, /plain object/],
    ];
    for (const [partial, Type, message] of refused)
      assert.throws(() => checkedOptions(partial, LOCKS), (e) => e.constructor.name === Type.name && message.test(e.message),
                    JSON.stringify(partial));
  });
});
