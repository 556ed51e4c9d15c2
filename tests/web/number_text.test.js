// Numbers and outside text as the page writes them: the shortest decimal of
// a float, the floats a number may be, plain decimals, and text cut short.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { floatText, isFloat, plainNumber, typedNumber, quoted } from "../../web/words/number_text.js";

describe("floatText", () => {
  it("writes the shortest decimal that reads back as the same float", () => {
    for (const [x, text] of [[0, "0"], [-0, "0"], [0.3, "0.3"], [-0.07, "-0.07"], [1e-7, "1e-7"], [2, "2"],
                             [14.142136, "14.142136"], [-0.785398185, "-0.7853982"], [3.4028234663852886e38, "3.4028235e+38"]]) {
      const f = Math.fround(x);
      assert.equal(floatText(f), text, String(x));
      assert.ok(Math.fround(Number(floatText(f))) === f, "reads back: " + x);  // -0 as 0
    }
    // Every float reached by a hundred middle-drag steps reads back as itself.
    let v = 0;
    for (let k = 0; k < 100; ++k) {
      v = Math.fround(v - 0.01);
      assert.equal(Math.fround(Number(floatText(v))), v);
      assert.ok(floatText(v).length <= 12, floatText(v));
    }
  });
});

describe("isFloat and plainNumber", () => {
  it("a number is a float the program can store only below the float's overflow", () => {
    for (const v of [0, -1.5, 3.4028234663852886e38, 3.4028235677973362e38, 1e-50]) assert.equal(isFloat(v), true, String(v));
    for (const v of [3.4028235677973366e38, 1e39, -1e39, Infinity, NaN, "1", null, undefined]) assert.equal(isFloat(v), false, String(v));
  });

  it("takes plain decimals only", () => {
    for (const [text, value] of [["1", 1], ["-0.25", -0.25], [".5", 0.5], ["2.", 2], ["1e-7", 1e-7], ["2.5E+3", 2500]])
      assert.equal(plainNumber(text), value, text);
    for (const text of ["0x3", "0b1", "\u00a01", " 1", "1 ", "+1", "", "Infinity", "1e", "--1", "1,5", "٣"])
      assert.ok(Number.isNaN(plainNumber(text)), JSON.stringify(text));
  });

  it("reads a link's 2 MB of digits in time linear in its length", () => {
    // A pattern that could split a run of digits in many ways would take
    // hours here: it tries every split before it gives up at the letter.
    const digits = "1".repeat(2000000);
    for (const text of [digits + "a", "-" + digits + ".5x", digits + "e1e"]) {
      assert.ok(Number.isNaN(plainNumber(text)));
      assert.ok(Number.isNaN(typedNumber(text)));
    }
    assert.equal(plainNumber(digits.slice(0, 300) + ".25"), Number(digits.slice(0, 300) + ".25"));
    assert.equal(typedNumber("\u2212" + digits.slice(0, 5) + ",5"), -11111.5);
  });
});

describe("quoted", () => {
  it("cuts outside text short and shows control and bidirectional characters as escapes", () => {
    assert.equal(quoted("camera"), "camera");
    const long = quoted("A".repeat(60000), 40);
    assert.equal(long, "A".repeat(40) + "…");
    assert.equal(quoted("a\nb\u202ec\u2066d\u0000"), "a\\u{a}b\\u{202e}c\\u{2066}d\\u{0}");
    assert.equal(quoted("👍é", 1), "👍…", "by characters, not halves of them");
  });
});
