// What a screen reader hears: one polite live region, told once after each
// action what it changed (the solid, a switch, a turn, the view, the
// camera, the direction and its projection's name), after the frame that
// shows it; nothing while a drag goes on or a key is held, and once when
// it ends. The direction is not said where something else says it: the
// pad's own value, after the pad's steps, or an exercise's feedback.
import { setText } from "./element.js";

// The change from one state to the next, in words; told: what the actions
// said of themselves (a turn, which the state does not show; a reset, which
// says all; the pad's steps, {pad: true}, which the pad's value says).
// ctx: {language, solids (names), switches [{field, caption}], numbers
// (whether numbers may be said), name(direction) (the projection's, or ""),
// fed() (whether an exercise's feedback speaks of the direction)}.
export function changeWords(before, after, told, ctx) {
  if (told.some((t) => t.whole)) return told.filter((t) => t.whole).map((t) => t.text).join(" ");
  const { words, number: peopleText } = ctx.language;
  const parts = [];
  const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
  const triple = (v) => v.map(peopleText).join(words("number.separator"));  // "0,5; 2" where the comma is the decimal mark
  if (after.solid !== before.solid) parts.push(words("saySolid", { solid: ctx.solids[after.solid - 1] || after.solid }));
  for (const s of ctx.switches)
    if (after[s.field] !== before[s.field]) parts.push(words(after[s.field] ? "saySwitchOn" : "saySwitchOff", { caption: s.caption }));
  for (const t of told) if (t.text) parts.push(t.text);
  if (!same(after.center, before.center)) parts.push(words("sayPan", { center: triple(after.center) }));
  else if (after.yaw !== before.yaw || after.pitch !== before.pitch)
    parts.push(words("sayOrbit", { distance: peopleText(after.distance) }));
  else if (after.distance !== before.distance)
    parts.push(words(after.distance < before.distance ? "sayNearer" : "sayFarther", { distance: peopleText(after.distance) }));
  const saidElsewhere = told.some((t) => t.pad) || ctx.fed();
  if (!same(after.direction, before.direction) && !saidElsewhere) {
    if (!ctx.numbers) parts.push(words("sayDirectionMoved"));
    else {
      const name = ctx.name(after.direction);
      parts.push(words(name ? "sayDirectionNamed" : "sayDirection", { direction: triple(after.direction), name }));
    }
  }
  return parts.length ? words("saySentence", { parts: parts.join(words("sentence.separator")) }) : "";
}

// How long an exercise's words must hold before they are said.
export const FEEDBACK_HOLD_MS = 150;

// A key held down on element is one action, said once it is let go (or
// the focus leaves); acts(e): whether the key does something there;
// released(): what follows the key's end.
export function holdWhileKeyDown(element, announcer, acts, released) {
  const down = new Set();
  const end = () => { announcer.release(); released(); };
  const letGo = () => { if (down.size) { down.clear(); end(); } };
  element.addEventListener("keydown", (e) => {
    if (down.has(e.key) || !acts(e)) return;
    if (!down.size) announcer.hold();
    down.add(e.key);
  });
  element.addEventListener("keyup", (e) => { if (down.delete(e.key) && !down.size) end(); });
  element.addEventListener("blur", letGo);
}

// An exercise's words of the student's work, said once they have held a
// moment (a key's steps or a drag's frames bring many: only the last is
// said) and differ from the words said last; mute(): not now.
function feedbackWords(say, mute) {
  let latest = "", said = "", timer = null;
  const soon = () => {
    clearTimeout(timer);
    timer = setTimeout(() => {
      if (mute() || !latest || latest === said) return;
      said = latest;
      say(latest);
    }, FEEDBACK_HOLD_MS);
  };
  return {
    set(text) {
      latest = text;
      if (!text) said = "";
      soon();
    },
    soon,
    forget: () => { said = ""; },
  };
}

// region: the live region; now(): the state; sentence(before, after,
// told): the words of a change; later(then): whether then() waits for the
// panel's words to catch up (said with them, in the frame that writes them).
export function makeAnnouncer(region, now, sentence, later) {
  let said = null;     // the state last said
  let asked = false;   // a frame to say it after
  let told = [];       // what the actions said of themselves since
  let holding = 0;     // drags under way
  let quiet = false;   // the next frame's change is the API's, said by whoever made it
  let moved = false;   // the student acted since the API last set the state

  // Changed in place where it changes (setText), but made anew when it
  // says the same again, so that a screen reader hears it again.
  const say = (text) => {
    if (region.textContent === text) region.textContent = text;
    else setText(region, text);
  };
  const fed = feedbackWords(say, () => holding > 0 || !moved);

  function speak() {
    asked = false;
    if (holding || !said) return;
    const state = now();
    if (quiet) {
      quiet = false;
      moved = false;
      fed.forget();
      said = state;
      told = [];
      return;
    }
    moved = true;
    const text = sentence(said, state, told);
    said = state;
    told = [];
    if (text) say(text);
  }
  // Said after the next frame, or with the panel's words if they are
  // behind, once however many actions ask for it.
  const soon = () => {
    if (asked) return;
    asked = true;
    if (!later(speak)) requestAnimationFrame(speak);
  };

  return {
    say,
    // The state from which changes count, as the page first shows it.
    start(state) { said = state; },
    // After the frame that shows an action's change; what the action tells
    // of itself, if anything: {text, whole}.
    after(tells) {
      if (tells) told.push(tells);
      soon();
    },
    // The state set by the API, not by the student: the changes from
    // here on count, the ones it made are not said.
    quiet() {
      quiet = true;
      soon();
    },
    // An exercise's words of the student's work (empty: none), said when
    // they change after the student's own action.
    feedback: (text) => fed.set(text),
    // A drag begins, or a key goes down; it ends, and is said.
    hold() { holding += 1; },
    holding: () => holding > 0,
    release() {
      if (!holding) return;
      holding -= 1;
      if (!holding) {
        this.after();
        fed.soon();
      }
    },
  };
}
