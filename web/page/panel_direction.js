// The direction by value: its x and y typed (a person's number, a minus
// sign or a decimal comma, taken as the nearest float; the exact value
// shows while a field is edited), and a button for each classical
// projection of the presets' rows.
import { isFloat, typedNumber } from "../words/number_text.js";
import { element, setText, setTitle } from "./element.js";
import { PRESETS, projectionEntries } from "./presets.js";

// What the fields hold (fields=): the direction's x and y, or the matrix's
// entries a13 and a23 (x / 2 and y / 2), which a typed entry sets.
const HOLD = {
  direction: { legend: "directionLabel", names: ["x", "y"], of: (d) => d, to: (v) => v, problem: "directionIsNumber" },
  entries: { legend: "entriesLabel", names: ["a₁₃", "a₂₃"], of: projectionEntries, to: (v) => Math.fround(2 * v), problem: "entryIsNumber" },
};

// A field for each of x and y (or of the entries). actions: {now() (the
// state), setDirection(d) (the refusals), say(text)}.
function directionFields($, language, actions) {
  let hold = HOLD.direction;
  const shown = (index) => hold.of(actions.now().direction)[index];
  const fields = [["x", 0], ["y", 1]].map(([axis, index]) => {
    const field = $("direction-" + axis);
    field.addEventListener("focus", () => { field.value = language.exact(shown(index)); });
    field.addEventListener("blur", () => { field.value = language.number(shown(index)); });
    field.addEventListener("change", () => {
      const v = typedNumber(field.value);
      if (!isFloat(v)) {
        field.setAttribute("aria-invalid", "true");
        actions.say(language.words(hold.problem, { axis, entry: hold.names[index] }));
        return;
      }
      const direction = actions.now().direction.slice();
      direction[index] = hold.to(v);
      const [refused] = actions.setDirection(direction);
      if (refused) {
        field.setAttribute("aria-invalid", "true");
        actions.say(refused.error.message);
      } else field.removeAttribute("aria-invalid");
    });
    return [field, index];
  });
  return {
    show(direction) {
      const values = hold.of(direction);
      for (const [field, index] of fields) {
        const v = values[index];
        const text = language.number(v);
        if (document.activeElement !== field && field.value !== text) field.value = text;
        setTitle(field, language.exact(v));
      }
    },
    // Which the fields hold: "direction" or "entries".
    hold(name) {
      hold = HOLD[name];
      setText($("direction-legend"), language.words(hold.legend));
      hold.names.forEach((n, k) => setText($(`direction-${"xy"[k]}-name`), n));
      $("fixed-z").hidden = name !== "direction";
    },
  };
}

// The presets' buttons, in box; one already set says so, for nothing would change to be heard.
function presetButtons(box, language, actions) {
  box.style.setProperty("--count", String(PRESETS.length));
  for (const p of PRESETS) {
    const button = element("button", language.words("preset." + p.id), "preset");
    button.type = "button";
    const entries = projectionEntries(p.direction);
    button.title = language.words("presetTitle", { note: language.words("presetNote." + p.id), a: language.number(entries[0]),
                                                   b: language.number(entries[1]) });
    button.addEventListener("click", () => {
      const now = actions.now().direction;
      if (p.direction.every((v, k) => v === now[k])) actions.say(language.words("presetInUse", { answer: language.words("answer." + p.id) }));
      else actions.setDirection(p.direction);
    });
    box.append(button);
  }
}

export function makeDirectionPanel($, language, actions) {
  const fields = directionFields($, language, actions);
  return {
    build: () => presetButtons($("presets"), language, actions),
    show: (s) => fields.show(s.direction),
    hold: fields.hold,
  };
}
