// The panel beside the picture: a button for every key, grouped as a
// person thinks of them; the direction by value and the classical
// projections; the numbers as a person reads them, each exact float a
// hover or a focus away; and, after the embed options, what the student
// may press: a locked group is not shown, and a line says what the teacher set.
function makePanel(host, program, actions) {
  const { $ } = host;
  const GROUPS = ["solid", "shown", "demo", "turn", "pan"];
  const FEW = 3;          // buttons that one row of a group always holds
  const keyButtons = [];  // [button, its row]
  const groups = {};      // group -> its row of the panel
  const presetButtons = [];
  const cells = [];       // the matrix's sixteen cells, made once

  function element(tag, text, className) {
    const e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    if (className) e.className = className;
    return e;
  }
  // Text set only when it changes: the panel is not laid out again for nothing.
  const setText = (e, text) => { if (e.textContent !== text) e.textContent = text; };
  // A row's caption and what it does, in the page's language.
  const caption = (c) => (c.group === "solid" ? solidName(c.caption) : named("caption." + c.caption, c.caption)).replace(/^-/, "\u2212");
  const does = (c) => named("does." + c.label, c.does);

  function buildButtons() {
    const box = $("buttons");
    for (const group of GROUPS) {
      const rows = program.table.controls.filter((c) => c.group === group);
      if (!rows.length) continue;
      const set = element("div", undefined, "group " + group);
      set.setAttribute("role", "group");
      const name = element("span", words("group." + group), "group-name");
      name.id = host.id("group-" + group);
      set.setAttribute("aria-labelledby", name.id);
      const keys = element("span", undefined, "group-keys");
      // A few buttons share one row; more go in units of two (or three)
      // that wrap whole, so that no button is ever left alone on a line,
      // whatever the fonts make of their words.
      const few = rows.length <= FEW;
      keys.classList.toggle("few", few);
      keys.style.setProperty("--count", String(rows.length));
      const size = rows.length % 2 === 0 ? 2 : 3;
      let unit = keys;
      rows.forEach((c, k) => {
        if (!few && k % size === 0) keys.append(unit = element("span", undefined, "unit"));
        const button = element("button", undefined, "key");
        button.type = "button";
        const hint = element("kbd", c.label);
        hint.setAttribute("aria-hidden", "true");  // the key is a hint beside the name, not part of it
        const name = element("span", caption(c));
        name.dir = "auto";  // "−x" reads left to right in a right-to-left page too
        button.append(name, hint);
        button.title = does(c);
        button.dataset.label = c.label;
        keyButtons.push([button, c]);
        button.addEventListener("click", () => actions.userKey(c));
        unit.append(button);
      });
      set.append(name, keys);
      groups[group] = set;
      box.append(set);
    }
    const list = $("controls");
    for (const c of program.table.controls) {
      const row = element("tr");
      row.append(element("th", named("label." + c.label, c.label)), element("td", does(c)));
      list.append(row);
    }
  }

  function buildPresets() {
    $("presets").style.setProperty("--count", String(PRESETS.length));
    for (const p of PRESETS) {
      const button = element("button", words("preset." + p.id), "preset");
      button.type = "button";
      const entries = projectionEntries(p.direction);
      button.title = words("presetTitle", { note: words("presetNote." + p.id), a: peopleText(entries[0]),
                                            b: peopleText(entries[1]) });
      button.addEventListener("click", () => actions.setDirection(p.direction));
      presetButtons.push(button);
      $("presets").append(button);
    }
  }

  function buildMatrix() {
    $("matrix").tBodies[0].replaceChildren(...[0, 1, 2, 3].map((r) => {
      const row = element("tr");
      const head = element("th", String(r + 1));
      head.scope = "row";
      const four = [0, 1, 2, 3].map(() => element("td", "", "number"));
      cells.push(...four);
      row.append(head, ...four);
      return row;
    }));
  }

  // The direction typed: a person's number (a minus sign, a decimal comma)
  // taken as the nearest float; the exact value shows while the field is edited.
  for (const [axis, index] of [["x", 0], ["y", 1]]) {
    const field = $("direction-" + axis);
    field.addEventListener("focus", () => { field.value = floatText(program.now().direction[index]); });
    field.addEventListener("blur", () => { field.value = peopleText(program.now().direction[index]); });
    field.addEventListener("change", () => {
      if (actions.locked("direction")) return;
      const v = typedNumber(field.value);
      if (!isFloat(v)) {
        field.setAttribute("aria-invalid", "true");
        actions.say(words("directionIsNumber", { axis }));
        return;
      }
      const direction = program.now().direction.slice();
      direction[index] = v;
      const [refused] = actions.setDirection(direction);
      if (refused) {
        field.setAttribute("aria-invalid", "true");
        actions.say(refused.error.message);
      } else field.removeAttribute("aria-invalid");
    });
  }

  // The preset the direction gives exactly, in words, or "".
  function projectionName(direction) {
    const p = presetOf(direction);
    return p ? words("projectionNamed", { name: words("preset." + p.id), note: words("presetNote." + p.id) }) : "";
  }

  function showState(s) {
    for (const [axis, index] of [["x", 0], ["y", 1]]) {
      const field = $("direction-" + axis);
      const v = s.direction[index];
      if (document.activeElement !== field) field.value = peopleText(v);
      field.title = floatText(v);
    }
    setText($("projection-name"), projectionName(s.direction));
    setText($("solid"), program.table.solids[s.solid - 1] ? solidName(program.table.solids[s.solid - 1]) : String(s.solid));
    setText($("distance"), peopleText(s.distance));
    $("distance").title = floatText(s.distance);
    const on = program.switches.filter((c) => s[c.changes] === 1).map((c) => named("caption." + c.caption, c.caption));
    setText($("shown"), on.join(words("list.separator")) || words("nothingShown"));
    s.matrix.flat().forEach((e, k) => {
      setText(cells[k], peopleText(e));
      cells[k].title = floatText(e);
    });
    for (const [button, c] of keyButtons) {
      if (c.group === "solid") button.setAttribute("aria-pressed", String(s.solid === c.solid));
      if (program.switches.includes(c)) button.setAttribute("aria-pressed", String(s[c.changes] === 1));
    }
  }

  // What is locked is not shown, and the line says what the teacher set;
  // what is hidden does not show.
  function showOptions(options) {
    host.body.classList.toggle("no-panel", !options.panel);
    host.body.classList.toggle("no-controls", !options.controls);
    const set = [];
    for (const [group, row] of Object.entries(groups)) {
      const lock = program.table.controls.find((c) => c.group === group).lock;
      row.hidden = actions.locked(lock);
      if (row.hidden) set.push(words("group." + group));
    }
    $("direction-box").hidden = actions.locked("direction");
    if (actions.locked("direction")) set.push(words("setDirection"));
    if (actions.locked("camera")) set.push(words("setCamera"));
    $("set-by-teacher").textContent = set.length ? words("setByTeacher", { things: set.join(words("list.separator")) }) : "";
    $("set-by-teacher").hidden = !set.length || !options.controls;
    $("reset").hidden = options.locks.length > 0;  // it would undo what is locked
  }

  return { element, build() { buildButtons(); buildPresets(); buildMatrix(); }, showState, showOptions, projectionName };
}
