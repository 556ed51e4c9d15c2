// The direction by value: its x and y typed (a person's number, a minus
// sign or a decimal comma, taken as the nearest float; the exact value
// shows while a field is edited), and a button for each classical
// projection of the presets' rows.
import { isFloat, typedNumber } from "../words/number_text.js";
import { element } from "./element.js";
import { PRESETS, projectionEntries } from "./presets.js";

// A field for each of x and y. actions: {now() (the state), setDirection(d)
// (the refusals), say(text)}.
function directionFields($, language, actions) {
  const fields = [["x", 0], ["y", 1]].map(([axis, index]) => {
    const field = $("direction-" + axis);
    field.addEventListener("focus", () => { field.value = language.exact(actions.now().direction[index]); });
    field.addEventListener("blur", () => { field.value = language.number(actions.now().direction[index]); });
    field.addEventListener("change", () => {
      const v = typedNumber(field.value);
      if (!isFloat(v)) {
        field.setAttribute("aria-invalid", "true");
        actions.say(language.words("directionIsNumber", { axis }));
        return;
      }
      const direction = actions.now().direction.slice();
      direction[index] = v;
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
      for (const [field, index] of fields) {
        const v = direction[index];
        if (document.activeElement !== field) field.value = language.number(v);
        field.title = language.exact(v);
      }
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
  };
}
