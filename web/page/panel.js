// The panel beside the picture: a button for every key, the direction by
// value and the classical projections, the numbers as a person reads them;
// and, after the embed options, what the student may press: a locked group
// is not shown, and a line says what the teacher set.
import { layOutAlone } from "./alone.js";
import { setText } from "./element.js";
import { makeKeyButtons } from "./panel_buttons.js";
import { makeDirectionPanel } from "./panel_direction.js";
import { makeNumbers } from "./panel_numbers.js";
import { presetOf } from "./presets.js";

// actions: {userKey(row), setDirection(direction) (its refusals), now(), locked(name), say(text)};
// table: the controls its buttons and list show ({groups, controls}, the program's and the page's own).
export function makePanel(host, program, language, actions, table) {
  const { $ } = host;
  const direction = makeDirectionPanel($, language, actions);
  const numbers = makeNumbers($, program, language);
  let keys = null;

  // The preset the direction gives exactly, in words, or "".
  function projectionName(d) {
    const p = presetOf(d);
    return p ? language.words("projectionNamed", { name: language.words("preset." + p.id), note: language.words("presetNote." + p.id) }) : "";
  }

  // What is locked is not shown, and the line says what the teacher set;
  // what is hidden does not show.
  function showOptions(options) {
    host.body.classList.toggle("no-panel", !options.panel);
    direction.hold(options.fields);
    host.body.classList.toggle("no-controls", !options.controls);
    const set = [];
    for (const { group, row } of keys ? keys.groups : []) {  // none before the panel is built
      row.hidden = actions.locked(group.lock);
      if (row.hidden && !group.box) set.push(language.words("group." + group.name));  // the camera's own: "Camera" says them
    }
    $("direction-box").hidden = actions.locked("direction");
    $("camera-box").hidden = actions.locked("camera");
    if (actions.locked("direction")) set.push(language.words("setDirection"));
    if (actions.locked("camera")) set.push(language.words("setCamera"));
    $("set-by-teacher").textContent = set.length ? language.words("setByTeacher", { things: language.list(set) }) : "";
    $("set-by-teacher").hidden = !set.length || !options.controls;
    $("reset").hidden = options.locks.length > 0;  // it would undo what is locked
  }

  return {
    build() {
      keys = makeKeyButtons(host, table, language, $("buttons"), $("controls"), actions.userKey);
      const own = table.controls.filter((c) => c.move);
      $("camera-summary").textContent = language.words("cameraSummary", { keys: own.map((c) => c.label).join(" ") });
      direction.build();
      numbers.build();
      layOutAlone($("panel").querySelectorAll(".alone"));
    },
    showState(s) {
      direction.show(s);
      setText($("projection-name"), projectionName(s.direction));
      numbers.show(s);
      keys.show(s);
    },
    showOptions,
    projectionName,
  };
}
