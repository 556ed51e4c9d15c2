// A content's locks, as its parameters have them: a checkbox for each lock
// (an object of booleans), or, in content made before the checkboxes, the
// names as text, separated by spaces or commas (Arabic's among them).

// The names of the text of content made before the checkboxes.
export const lockNamesOfText = (text) => text.split(/[\s,\u060c]+/).filter((name) => /^[a-z]+$/.test(name));

// The locks chosen, as names, of either form; none for anything else.
export function lockNames(locks) {
  if (typeof locks === "string") return lockNamesOfText(locks);
  if (!locks || typeof locks !== "object") return [];
  return Object.keys(locks).filter((name) => locks[name] === true);
}

// The checkboxes of the old text: each name given, ticked.
export const lockBoxesOfText = (text) => Object.fromEntries(lockNamesOfText(text).map((name) => [name, true]));
