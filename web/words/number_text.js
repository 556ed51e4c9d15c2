// Numbers and outside text as the page writes and reads them.

// The shortest decimal that reads back as the same 32-bit float.
export function floatText(x) {
  if (x === 0) return "0";
  for (let digits = 1; digits <= 9; ++digits) {
    const shortest = Number(x.toPrecision(digits));
    if (Math.fround(shortest) === x) return String(shortest);
  }
  return String(x);
}

// A number as a person reads it: at most four significant digits, a minus
// sign for a minus, and the decimal mark given (0.3536, −115, −0,48 with a
// comma).
export function peopleNumber(x, mark) {
  if (x === 0) return "0";
  return String(Number(x.toPrecision(4))).replace(/-/g, "\u2212").replace(".", mark);
}

// A number as a person types it: a minus sign or a hyphen, a decimal comma
// or point, digits in any script the browser takes; NaN for anything else.
export function typedNumber(text) {
  const plain = text.trim().replace(/^[\u2212\u2012\u2013\uFE63\uFF0D]/, "-").replace(/[,\u066B]/, ".")
    .replace(/\p{Nd}/gu, (d) => String(digitValue(d)));
  return /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:e[+-]?\d+)?$/i.test(plain) ? Number(plain) : NaN;
}

// The value of one decimal digit of any script: its distance from the zero
// of its block, which Unicode keeps in runs of ten.
function digitValue(d) {
  const code = d.codePointAt(0);
  for (let zero = code; zero > code - 10; --zero)
    if (!/\p{Nd}/u.test(String.fromCodePoint(zero - 1))) return code - zero;
  return code % 10;
}

// Whether x is a number whose nearest 32-bit float is finite.
export function isFloat(x) {
  return typeof x === "number" && Number.isFinite(Math.fround(x));
}

// A plain decimal number as a link writes it ("-0.25", "1e-7", ".5"); NaN
// for anything else (hexadecimal, binary, spaces, words). The pattern has
// one way only to match each text, so that a long run of digits costs time
// in its length, never in its square.
export function plainNumber(text) {
  return /^-?(?:\d+(?:\.\d*)?|\.\d+)(?:e[+-]?\d+)?$/i.test(text) ? Number(text) : NaN;
}

// Text from outside as the page may show it: at most `length` characters,
// with control, format (bidirectional among them) and line-separating
// characters written as \u{...} escapes, so that it reads as what it is.
export function quoted(text, length = 40) {
  const chars = Array.from(String(text));
  const shown = chars.slice(0, length).map((c) => (/[\p{Cc}\p{Cf}\p{Zl}\p{Zp}]/u.test(c)
    ? "\\u{" + c.codePointAt(0).toString(16) + "}" : c)).join("");
  return chars.length > length ? shown + "…" : shown;
}
