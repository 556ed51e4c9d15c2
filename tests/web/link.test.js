// The link that restores the view: written from the state's settable
// fields, read back from an address's query and hash.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { plain } from "./web.js";
import { linkOf, linkState, linkFields } from "../../web/page/link.js";
import { readLayout } from "../../web/page/state_layout.js";

// A layout as the program writes it, and a state of it.
const layout = readLayout("direction 3 matrix 16 solid 1 distance 1 eye 3 yaw 1 grid 1");
const fields = linkFields(layout);
const state = { direction: [Math.fround(-0.07), 0.25, 2], matrix: [], solid: 3, distance: 20,
                eye: [10, Math.fround(14.142136), 10], yaw: Math.fround(-Math.PI / 4), grid: 1 };

describe("the link", () => {
  it("carries every settable field as its shortest decimals, and reads back to the same floats", () => {
    assert.deepEqual(plain(fields.map((f) => f.name)), ["direction", "solid", "eye", "yaw", "grid"]);
    const link = linkOf(state, fields);
    assert.equal(link, "#direction=-0.07,0.25,2&solid=3&eye=10,14.142136,10&yaw=-0.7853982&grid=1");
    const back = linkState("", link, fields);
    for (const f of fields) {
      const v = back[f.name];
      assert.deepEqual(Array.isArray(v) ? plain(v).map(Math.fround) : Math.fround(v), state[f.name], f.name);
    }
  });

  it("leaves out a field with no value, as a goal that is not set", () => {
    const withGoal = readLayout("direction 3 goal 3");
    assert.equal(linkOf({ direction: [0, 0, 2], goal: null }, linkFields(withGoal)), "#direction=0,0,2");
    assert.equal(linkOf({ direction: [0, 0, 2], goal: [1, 0.5, 2] }, linkFields(withGoal)), "#direction=0,0,2&goal=1,0.5,2");
  });

  it("takes a field from its last place, the hash after the query, and only plain numbers", () => {
    assert.deepEqual(plain(linkState("?solid=1&grid=1", "#solid=3&solid=2", fields)), { solid: 2, grid: 1 });
    const odd = linkState("", "#solid=0x3&grid=%C2%A01&yaw=1,2&direction=1,a,2&other=1", fields);
    assert.ok(Number.isNaN(odd.solid) && Number.isNaN(odd.grid));
    assert.deepEqual(plain(odd.yaw), [1, 2], "a list where one number goes: for the check to refuse");
    assert.ok(Number.isNaN(odd.direction[1]));
    assert.equal("other" in odd, false);
    assert.equal("matrix" in linkState("", "#matrix=1", fields), false, "read-only fields are no link's");
  });
});
