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
// Read number by number: this runs after every frame that changed something.
export function stateOf(numbers, layout) {
  const list = (from, count) => {
    const v = new Array(count);
    for (let i = 0; i < count; ++i) v[i] = numbers[from + i];
    return v;
  };
  const s = {};
  let k = 0;
  for (const { name, width } of layout) {
    s[name] = width === 1 ? numbers[k] : width === 16 ? [list(k, 4), list(k + 4, 4), list(k + 8, 4), list(k + 12, 4)] : list(k, width);
    k += width;
  }
  return s;
}

// The state's fields that the program works out and nobody sets.
export const READ_ONLY = ["matrix", "distance"];
