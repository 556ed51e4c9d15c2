// The program's state as the page reads it: the fields' names and widths,
// and the numbers of a state buffer as one property per field.

// "direction 3 matrix 16 ..." as [{name, width}], in order.
export function readLayout(text) {
  const words = text.split(" ");
  const fields = [];
  for (let k = 0; k < words.length; k += 2) fields.push({ name: words[k], width: Number(words[k + 1]) });
  return fields;
}

// The numbers in layout order as {name: value}: a field of one number is
// that number, of sixteen a matrix of four rows, of any other width a list.
export function stateOf(numbers, layout) {
  const s = {};
  let k = 0;
  for (const { name, width } of layout) {
    const v = Array.from(numbers.slice(k, k + width));
    s[name] = width === 1 ? v[0] : width === 16 ? [0, 1, 2, 3].map((r) => v.slice(4 * r, 4 * r + 4)) : v;
    k += width;
  }
  return s;
}

// The state's fields that the program works out and nobody sets.
export const READ_ONLY = ["matrix", "distance"];
