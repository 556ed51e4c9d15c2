// A button for every key of the program, grouped as its groups list has
// them (a person's way of thinking of them), each group a row with its
// name; and the list of all controls. A few buttons share one row; more go
// in units of two (or three) that wrap whole, so that no button is ever
// left alone on a line, whatever the fonts make of their words.
import { element, setAttribute } from "./element.js";

// Buttons that one row of a group always holds.
const FEW = 3;

// A row's caption and what it does, in the language's words.
const caption = (language, c) =>
  (c.solid ? language.solidName(c.caption) : language.named("caption." + c.caption, c.caption)).replace(/^-/, "\u2212");
const does = (language, c) => language.named("does." + c.label, c.does);

function keyButton(language, c, press) {
  const button = element("button", undefined, "key");
  button.type = "button";
  const hint = element("kbd", c.label);
  hint.setAttribute("aria-hidden", "true");  // the key is a hint beside the name, not part of it
  const name = element("span", caption(language, c));
  name.dir = "auto";  // "−x" reads left to right in a right-to-left page too
  button.append(name, hint);
  button.title = does(language, c);
  button.dataset.label = c.label;
  button.addEventListener("click", () => press(c));
  return button;
}

// One group's row: its name and its buttons, in units where there are many.
function groupRow(host, language, group, rows, press, buttons) {
  const set = element("div", undefined, "group " + group.name);
  set.setAttribute("role", "group");
  const name = element("span", language.words("group." + group.name), "group-name");
  name.id = host.id("group-" + group.name);
  set.setAttribute("aria-labelledby", name.id);
  const keys = element("span", undefined, "group-keys");
  const few = rows.length <= FEW;
  keys.classList.toggle("few", few);
  keys.style.setProperty("--count", String(rows.length));
  const size = rows.length % 2 === 0 ? 2 : 3;
  let unit = keys;
  rows.forEach((c, k) => {
    if (!few && k % size === 0) keys.append(unit = element("span", undefined, "unit"));
    const button = keyButton(language, c, press);
    buttons.push([button, c]);
    unit.append(button);
  });
  set.append(name, keys);
  return set;
}

// The groups' rows in box (or in the box a group names) and every control
// in list; press(row) for a button.
export function makeKeyButtons(host, table, language, box, list, press) {
  const buttons = [];  // [button, its row]
  const groups = [];   // {group, row}
  for (const group of table.groups) {
    const rows = table.controls.filter((c) => c.group === group.name && c.keys);
    if (!rows.length) continue;
    const row = groupRow(host, language, group, rows, press, buttons);
    groups.push({ group, row });
    (group.box ? host.$(group.box) : box).append(row);
  }
  for (const c of table.controls) {
    const line = element("tr");
    line.append(element("th", language.named("label." + c.label, c.label)), element("td", does(language, c)));
    list.append(line);
  }
  return {
    groups,
    // The solid shown and the switches on, pressed.
    show(s) {
      for (const [button, c] of buttons) {
        if (c.solid) setAttribute(button, "aria-pressed", String(s.solid === c.solid));
        if (c.switch) setAttribute(button, "aria-pressed", String(s[c.changes] === 1));
      }
    },
  };
}
