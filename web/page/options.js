// The embed options, one row each: what the page shows (panel, controls,
// the paper view, room for an exercise's feedback beside the pad), what the student may not change (lock), what a primary
// drag does (mode), and, from the query only, the picture's size in CSS pixels (size=WxH) and
// whether a finger in a frame works the picture at once (touch=direct).
// A query's bad value is refused alone; a setOptions call is all or
// nothing. Refusals are said in the language given.
import { refusal } from "../words/language.js";
import { quoted } from "../words/number_text.js";
import { isPlainObject } from "./state_checks.js";

// What a primary drag does, as the GLUT button it stands for.
export const DRAG_MODES = Object.freeze({ orbit: 0, direction: 1, zoom: 2 });
// How many of a list's bad items a note names; the rest it counts.
const NAMED_AT_MOST = 3;

// A list's bad items as a note names them: the first few, quoted, and how many more.
function fewOf(items, language) {
  const named = language.list(items.slice(0, NAMED_AT_MOST).map((i) => quoted(i)));
  return items.length > NAMED_AT_MOST ? language.words("andMore", { items: named, count: items.length - NAMED_AT_MOST }) : named;
}
const oneOf = (names, text) => (typeof text === "string" && names.includes(text.toLowerCase()) ? text.toLowerCase() : undefined);

// Each option: the field it sets, how a query's text is read (its value,
// or {bad, key, quote} to refuse), and, if setOptions takes it, how a
// call's value is (undefined to refuse, with its refusal's [Type, key]).
// An option of 0 or 1 (a call takes true and false too): whether a part shows.
const onOff = (name) => ({
  name, field: name, refusal: [TypeError, "optionIs01"],
  query: (t) => (t === "0" || t === "1" ? t === "1" : { bad: t, key: "optionIs01" }),
  call: (v) => (v === 0 || v === 1 || v === true || v === false ? v === 1 || v === true : undefined),
});

// An option that is one of a few names, in any case.
const oneOfNames = (name, names, key) => ({
  name, field: name, refusal: [TypeError, key],
  query: (t) => oneOf(names, t) || { bad: t, key },
  call: (v) => oneOf(names, v),
});

export const OPTIONS = [
  onOff("panel"),
  onOff("controls"),
  onOff("paper"),
  onOff("feedback"),
  { name: "lock", field: "locks", query: lockQuery, call: null },
  { name: "mode", field: "mode", refusal: [TypeError, "noMode"],
    query: (t) => oneOf(Object.keys(DRAG_MODES), t) || { bad: t, key: "noMode" },
    call: (v) => oneOf(Object.keys(DRAG_MODES), v) },
  oneOfNames("drag", ["direction", "shadow"], "noDrag"),
  oneOfNames("fields", ["direction", "entries"], "noFields"),
  oneOfNames("contrast", ["more", "normal"], "noContrast"),
  { name: "size", field: "size", call: null, query: (t) => {
    const size = /^(\d{1,4})x(\d{1,4})$/.exec(t);
    return size && +size[1] >= 40 && +size[2] >= 30 ? [+size[1], +size[2]] : { bad: t, key: "noSize" };
  } },
  { name: "touch", field: "touch", call: null, query: (t) => oneOf(["direct", "cooperative"], t) || { bad: t, key: "noTouch" } },
];

// lock=a,b,c: the names it knows, in any case, each once; the rest refused in one note.
function lockQuery(text, lockNames, language) {
  const locks = [];
  const bad = [];
  for (const item of text.split(",").map((n) => n.trim()).filter((n) => n)) {
    const name = item.toLowerCase();
    if (lockNames.includes(name)) locks.includes(name) || locks.push(name);
    else bad.push(item);
  }
  return bad.length ? { value: locks, bad: fewOf(bad, language), key: bad.length > 1 ? "noLocks" : "noLock", quote: false } : locks;
}

// The options of a query as {panel, controls, paper, feedback, locks, mode, size, touch}
// (only those given), with each value that cannot be taken refused alone,
// as words: a bad lock drops only itself. Names are taken in any case; a
// repeated option counts from its last place.
export function queryOptions(search, lockNames, language) {
  const query = new URLSearchParams(search);
  const options = {};
  const refused = [];
  for (const row of OPTIONS) {
    if (!query.has(row.name)) continue;
    const read = row.query(query.getAll(row.name).pop(), lockNames, language);
    const taken = read && typeof read === "object" && "key" in read ? read.value : read;
    if (taken !== undefined) options[row.field] = taken;
    if (taken === undefined || taken !== read)
      refused.push(language.words(read.key, { option: row.name + "=" + (read.quote === false ? read.bad : quoted(read.bad)),
                                             locks: lockNames.join(", ") }));
  }
  return { options, refused };
}

// The options of a setOptions call, all or nothing: {panel: 0|1, controls:
// 0|1, lock: [names], mode: name}. Returns the options as queryOptions
// gives them, or throws the first refusal (a TypeError or RangeError
// naming the option).
export function checkedOptions(partial, lockNames, language) {
  const refused = (Type, code, field, values) => refusal(language, Type, code, field, values);
  if (!isPlainObject(partial)) throw refused(TypeError, "optionsIsObject", "options");
  const options = {};
  for (const name of Object.keys(partial)) {
    const v = partial[name];
    const row = OPTIONS.find((r) => r.name === name && r.call !== null);
    if (name === "lock") {
      if (!Array.isArray(v) || !v.every((n) => typeof n === "string")) throw refused(TypeError, "lockIsList", "lock", { locks: lockNames.join(", ") });
      const bad = v.find((n) => !lockNames.includes(n.toLowerCase()));
      if (bad !== undefined) throw refused(RangeError, "noLock", "lock", { option: "lock: " + quoted(bad), locks: lockNames.join(", ") });
      options.locks = [...new Set(v.map((n) => n.toLowerCase()))];
    } else if (row) {
      const taken = row.call(v);
      if (taken === undefined) throw refused(...row.refusal, name, { option: name });
      options[row.field] = taken;
    } else {
      throw refused(TypeError, "noOption", name, { option: quoted(name) });
    }
  }
  return options;
}
