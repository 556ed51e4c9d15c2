// The panel beside the picture: a button for every key, grouped as a
// person thinks of them; the direction by value and the classical
// projections; the numbers; and, after the embed options, what the student
// may press.
function makePanel($, program, actions) {
  const GROUPS = ["solid", "shown", "turn", "pan"];
  const keyButtons = [];  // [button, its row], for what they show in each frame
  const presetButtons = [];

  function element(tag, text, className) {
    const e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    if (className) e.className = className;
    return e;
  }

  function buildButtons() {
    const box = $("buttons");
    for (const group of GROUPS) {
      const rows = program.table.controls.filter((c) => c.group === group);
      if (!rows.length) continue;
      const set = element("div", undefined, "group " + group);
      set.setAttribute("role", "group");
      const name = element("span", words("group." + group), "group-name");
      name.id = "group-" + group;
      set.setAttribute("aria-labelledby", name.id);
      set.append(name);
      for (const c of rows) {
        const button = element("button", undefined, "key");
        button.type = "button";
        button.append(element("span", c.caption), element("kbd", c.label));
        button.setAttribute("aria-keyshortcuts", c.label);
        if (c.group === "pan" || c.group === "turn") button.setAttribute("aria-label", c.does);
        button.dataset.label = c.label;
        keyButtons.push([button, c]);
        button.addEventListener("click", () => actions.userKey(c.keys.charCodeAt(0)));
        set.append(button);
      }
      box.append(set);
    }
    const list = $("controls");
    for (const c of program.table.controls) {
      const row = element("tr");
      row.append(element("th", c.label), element("td", c.does));
      list.append(row);
    }
  }

  function buildPresets() {
    for (const p of PRESETS) {
      const button = element("button", words("preset." + p.id), "preset");
      button.type = "button";
      const entries = projectionEntries(p.direction);
      button.title = words("presetTitle", { note: words("presetNote." + p.id), a: floatText(entries[0]),
                                            b: floatText(entries[1]) });
      button.addEventListener("click", () => actions.setDirection(p.direction));
      presetButtons.push(button);
      $("presets").append(button);
    }
  }

  for (const [axis, index] of [["x", 0], ["y", 1]]) {
    const field = $("direction-" + axis);
    field.addEventListener("change", () => {
      if (actions.locked("direction")) return;
      const v = field.value.trim() === "" ? NaN : Number(field.value);
      if (!isFloat(v)) {
        field.setAttribute("aria-invalid", "true");
        actions.say(words("directionIsNumber", { axis }));
        return;
      }
      field.removeAttribute("aria-invalid");
      const direction = program.now().direction.slice();
      direction[index] = v;
      actions.setDirection(direction);
    });
  }

  function projectionName(direction) {
    const p = presetOf(direction);
    return p ? words("projectionNamed", { name: words("preset." + p.id), note: words("presetNote." + p.id) }) : "";
  }

  function showState(s) {
    for (const [axis, index] of [["x", 0], ["y", 1]]) {
      const field = $("direction-" + axis);
      if (document.activeElement !== field) field.value = floatText(s.direction[index]);
    }
    $("projection-name").textContent = projectionName(s.direction);
    $("solid").textContent = program.table.solids[s.solid - 1] || String(s.solid);
    $("distance").textContent = floatText(s.distance);
    const on = program.switches.filter((c) => s[c.changes] === 1).map((c) => c.caption);
    $("shown").textContent = on.join(", ") || words("nothingShown");
    $("matrix").tBodies[0].replaceChildren(...s.matrix.map((r, i) => {
      const row = element("tr");
      const head = element("th", String(i + 1));
      head.scope = "row";
      row.append(head, ...r.map((e) => element("td", floatText(e), "number")));
      return row;
    }));
    for (const [button, c] of keyButtons) {
      if (c.group === "solid") button.setAttribute("aria-pressed", String(s.solid === c.solid));
      if (c.group === "shown") button.setAttribute("aria-pressed", String(s[c.changes] === 1));
    }
  }

  // What is locked cannot be pressed or typed; what is hidden does not show.
  function showOptions(options) {
    document.body.classList.toggle("no-panel", !options.panel);
    document.body.classList.toggle("no-controls", !options.controls);
    for (const [button, c] of keyButtons) button.disabled = actions.locked(c.lock);
    for (const button of presetButtons) button.disabled = actions.locked("direction");
    for (const id of ["direction-x", "direction-y"]) $(id).disabled = actions.locked("direction");
    $("reset").hidden = options.locks.length > 0;  // it would undo what is locked
    for (const option of $("drag-mode").options) {
      const drag = program.table.controls.find((c) => c.group === "drag" && c.button === DRAG_MODES[option.value]);
      option.disabled = !!drag && actions.locked(drag.lock);
    }
  }

  return { element, build() { buildButtons(); buildPresets(); }, showState, showOptions, projectionName };
}
