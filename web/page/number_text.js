// Numbers and outside text as the page writes them.

// The shortest decimal that reads back as the same 32-bit float.
function floatText(x) {
  if (x === 0) return "0";
  for (let digits = 1; digits <= 9; ++digits) {
    const shortest = Number(x.toPrecision(digits));
    if (Math.fround(shortest) === x) return String(shortest);
  }
  return String(x);
}

// Whether x is a number whose nearest 32-bit float is finite.
function isFloat(x) {
  return typeof x === "number" && Number.isFinite(Math.fround(x));
}

// A plain decimal number as a link writes it ("-0.25", "1e-7", ".5"); NaN
// for anything else (hexadecimal, binary, spaces, words).
function plainNumber(text) {
  return /^-?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i.test(text) ? Number(text) : NaN;
}

// Text from outside as the page may show it: at most `length` characters,
// with control, format (bidirectional among them) and line-separating
// characters written as \u{...} escapes, so that it reads as what it is.
function quoted(text, length = 40) {
  const chars = Array.from(String(text));
  const shown = chars.slice(0, length).map((c) => (/[\p{Cc}\p{Cf}\p{Zl}\p{Zp}]/u.test(c)
    ? "\\u{" + c.codePointAt(0).toString(16) + "}" : c)).join("");
  return chars.length > length ? shown + "…" : shown;
}
