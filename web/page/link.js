// A link that restores the view: the state's settable fields after #, each
// as the shortest decimal of its float, and read back from an address.
import { floatText, plainNumber } from "../words/number_text.js";
import { READ_ONLY } from "./state_layout.js";

// The state's fields that a link carries, {name, width}: all but the read-only ones.
export const linkFields = (layout) => layout.filter((f) => !READ_ONLY.includes(f.name));

// A field without a value (no goal) is left out.
export function linkOf(state, fields) {
  return "#" + fields.filter(({ name }) => state[name] !== null)
    .map(({ name }) => name + "=" + (Array.isArray(state[name]) ? state[name].map(floatText).join(",")
                                                                : floatText(state[name]))).join("&");
}

// An address's fields, from its query and its hash, as the values
// checkState takes: plain decimal numbers, lists for the fields of several
// numbers (and for any value with a comma, which checkState then refuses),
// NaN for anything else. A field given again, in the query or after #, is
// taken from its last place; the hash comes after the query.
export function linkState(search, hash, fields) {
  const found = {};
  const widths = new Map(fields.map((f) => [f.name, f.width]));
  for (const part of [search, hash])
    for (const [name, text] of new URLSearchParams(part.replace(/^[?#]/, "")))
      if (widths.has(name))
        found[name] = text.includes(",") || widths.get(name) > 1 ? text.split(",").map(plainNumber) : plainNumber(text);
  return found;
}
