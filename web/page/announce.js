// What a screen reader hears: one polite live region, told once after each
// action what it changed (the solid, a switch, a turn, the view, the
// camera, the direction and its projection's name), after the frame that
// shows it; nothing while a drag goes on, and once when it ends.

// The change from one state to the next, in words; told: what the actions
// said of themselves (a turn, which the state does not show; a reset, which
// says all). ctx: {language, solids (names), switches [{field, caption}],
// numbers (whether numbers may be said), name(direction) (the projection's, or "")}.
export function changeWords(before, after, told, ctx) {
  if (told.some((t) => t.whole)) return told.filter((t) => t.whole).map((t) => t.text).join(" ");
  const { words, number: peopleText } = ctx.language;
  const parts = [];
  const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
  const triple = (v) => v.map(peopleText).join(words("number.separator"));  // "0,5; 2" where the comma is the decimal mark
  if (after.solid !== before.solid) parts.push(words("saySolid", { solid: ctx.solids[after.solid - 1] || after.solid }));
  for (const s of ctx.switches)
    if (after[s.field] !== before[s.field]) parts.push(words(after[s.field] ? "saySwitchOn" : "saySwitchOff", { caption: s.caption }));
  for (const t of told) parts.push(t.text);
  if (!same(after.center, before.center)) parts.push(words("sayPan", { center: triple(after.center) }));
  else if (after.yaw !== before.yaw || after.pitch !== before.pitch)
    parts.push(words("sayOrbit", { distance: peopleText(after.distance) }));
  else if (after.distance !== before.distance)
    parts.push(words(after.distance < before.distance ? "sayNearer" : "sayFarther", { distance: peopleText(after.distance) }));
  if (!same(after.direction, before.direction)) {
    if (!ctx.numbers) parts.push(words("sayDirectionMoved"));
    else {
      const name = ctx.name(after.direction);
      parts.push(words(name ? "sayDirectionNamed" : "sayDirection", { direction: triple(after.direction), name }));
    }
  }
  return parts.length ? words("saySentence", { parts: parts.join(words("sentence.separator")) }) : "";
}

export function makeAnnouncer(region, now, sentence) {
  let said = null;     // the state last said
  let asked = false;   // a frame to say it after
  let told = [];       // what the actions said of themselves since
  let holding = 0;     // drags under way
  let quiet = false;   // the next frame's change is the API's, said by whoever made it

  const say = (text) => { region.textContent = text; };

  function speak() {
    asked = false;
    if (holding || !said) return;
    const state = now();
    if (quiet) {
      quiet = false;
      said = state;
      told = [];
      return;
    }
    const text = sentence(said, state, told);
    said = state;
    told = [];
    if (text) say(text);
  }

  return {
    say,
    // The state from which changes count, as the page first shows it.
    start(state) { said = state; },
    // After the frame that shows an action's change; what the action tells
    // of itself, if anything: {text, whole}.
    after(tells) {
      if (tells) told.push(tells);
      if (asked) return;
      asked = true;
      requestAnimationFrame(speak);
    },
    // The state set by the API, not by the student: the changes from
    // here on count, the ones it made are not said.
    quiet() {
      quiet = true;
      if (asked) return;
      asked = true;
      requestAnimationFrame(speak);
    },
    // A drag begins; it ends, and is said.
    hold() { holding += 1; },
    holding: () => holding > 0,
    release() {
      if (!holding) return;
      holding -= 1;
      if (!holding) this.after();
    },
  };
}
