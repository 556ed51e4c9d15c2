// The embed options: what the page shows (panel, controls), what the
// student may not change (lock) and what a primary drag does (mode), from
// the page's query or from setOptions; and, from the query only, the
// picture's size in CSS pixels (size=WxH) and whether a finger in a frame
// works the picture at once (touch=direct).

const DRAG_MODES = { orbit: 0, direction: 1, zoom: 2 };
// How many of a list's bad items a note names; the rest it counts.
const NAMED_AT_MOST = 3;

// A list's bad items as a note names them: the first few, quoted, and how many more.
function fewOf(items) {
  const named = items.slice(0, NAMED_AT_MOST).map((i) => quoted(i)).join(words("list.separator"));
  return items.length > NAMED_AT_MOST ? words("andMore", { items: named, count: items.length - NAMED_AT_MOST }) : named;
}

// The options of a query as {panel, controls, locks, mode} (only those
// given), with each value that cannot be taken refused alone, as words:
// a bad lock drops only itself. Names are taken in any case; a repeated
// option counts from its last place.
function queryOptions(search, lockNames) {
  const query = new URLSearchParams(search);
  const last = (name) => query.getAll(name).pop();
  const options = {};
  const refused = [];
  const refuse = (name, text, key, quote = true) =>
    refused.push(words(key, { option: name + "=" + (quote ? quoted(text) : text), locks: lockNames.join(", ") }));
  for (const name of ["panel", "controls"]) {
    if (!query.has(name)) continue;
    const v = last(name);
    if (v === "0" || v === "1") options[name] = v === "1";
    else refuse(name, v, "optionIs01");
  }
  if (query.has("lock")) {
    options.locks = [];
    const bad = [];
    for (const item of last("lock").split(",").map((n) => n.trim()).filter((n) => n)) {
      const name = item.toLowerCase();
      if (lockNames.includes(name)) options.locks.includes(name) || options.locks.push(name);
      else bad.push(item);
    }
    if (bad.length) refuse("lock", fewOf(bad), bad.length > 1 ? "noLocks" : "noLock", false);
  }
  if (query.has("mode")) {
    const mode = last("mode").toLowerCase();
    if (Object.prototype.hasOwnProperty.call(DRAG_MODES, mode)) options.mode = mode;
    else refuse("mode", last("mode"), "noMode");
  }
  if (query.has("size")) {
    const size = /^(\d{1,4})x(\d{1,4})$/.exec(last("size"));
    if (size && +size[1] >= 40 && +size[2] >= 30) options.size = [+size[1], +size[2]];
    else refuse("size", last("size"), "noSize");
  }
  if (query.has("touch")) {
    const touch = last("touch").toLowerCase();
    if (touch === "direct" || touch === "cooperative") options.touch = touch;
    else refuse("touch", last("touch"), "noTouch");
  }
  return { options, refused };
}

// The options of a setOptions call, all or nothing: {panel: 0|1, controls:
// 0|1, lock: [names], mode: name}. Returns the options as queryOptions
// gives them, or throws the first refusal (a TypeError or RangeError
// naming the option).
function checkedOptions(partial, lockNames) {
  if (!isPlainObject(partial)) throw refusal(TypeError, "optionsIsObject", "options");
  const options = {};
  for (const name of Object.keys(partial)) {
    const v = partial[name];
    if (name === "panel" || name === "controls") {
      if (v !== 0 && v !== 1 && v !== true && v !== false) throw refusal(TypeError, "optionIs01", name, { option: name });
      options[name] = v === 1 || v === true;
    } else if (name === "lock") {
      if (!Array.isArray(v) || !v.every((n) => typeof n === "string")) throw refusal(TypeError, "lockIsList", "lock", { locks: lockNames.join(", ") });
      const bad = v.find((n) => !lockNames.includes(n.toLowerCase()));
      if (bad !== undefined) throw refusal(RangeError, "noLock", "lock", { option: "lock: " + quoted(bad), locks: lockNames.join(", ") });
      options.locks = [...new Set(v.map((n) => n.toLowerCase()))];
    } else if (name === "mode") {
      const mode = typeof v === "string" ? v.toLowerCase() : "";
      if (!Object.prototype.hasOwnProperty.call(DRAG_MODES, mode)) throw refusal(TypeError, "noMode", "mode", { option: "mode" });
      options.mode = mode;
    } else {
      throw refusal(TypeError, "noOption", name, { option: quoted(name) });
    }
  }
  return options;
}
