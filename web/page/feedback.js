// What an exercise, or a teacher's own page, says of the student's work,
// shown where the hand is, beside the direction pad: how close (a meter),
// which way to go (words) and the verdict. The words are said once each
// time they change after the student's own action (not after the API's),
// once no drag or held key goes on; the verdict is shown, and said by
// whoever gave it.
import { refusal } from "../words/language.js";
import { setText } from "./element.js";
import { isPlainObject } from "./state_checks.js";

// The longest words or verdict taken: a sentence or two, never a document.
export const FEEDBACK_LENGTH = 400;

const text = (v) => v === undefined || (typeof v === "string" && v.length <= FEEDBACK_LENGTH);
const FIELDS = Object.freeze({
  level: (v) => v === undefined || v === null || (typeof v === "number" && v >= 0 && v <= 1),
  words: text,
  verdict: text,
  solved: (v) => v === undefined || typeof v === "boolean",
});

// feedback as setFeedback takes it: null (none), or {level (0 to 1, or
// null: no meter), words, verdict, solved (the verdict is a success)};
// anything else is refused, in time linear in its size.
export function checkedFeedback(feedback, language) {
  if (feedback === null) return null;
  if (!isPlainObject(feedback)) throw refusal(language, TypeError, "feedbackIs", "feedback");
  for (const key of Object.keys(feedback))
    if (!Object.prototype.hasOwnProperty.call(FIELDS, key) || !FIELDS[key](feedback[key]))
      throw refusal(language, TypeError, "feedbackIs", key);
  const { level = null, words = "", verdict = "", solved = false } = feedback;
  return { level, words, verdict, solved };
}

// els: {box, gauge (the meter and its label), meter, words, verdict}; announcer: the page's, which says the words.
export function makeFeedback(els, announcer) {
  let shown = null;
  let room = false;  // kept from the start, so that nothing moves when the feedback comes
  return {
    // Whether an exercise speaks of the direction now: the page then says no more of it.
    get active() { return shown !== null; },
    // Room kept for the feedback (the option), or only while there is some.
    room(on) {
      room = on;
      els.box.hidden = !(shown || room);
    },
    set(feedback) {
      shown = feedback;
      els.box.hidden = !(shown || room);
      if (!feedback) {
        els.gauge.hidden = true;
        setText(els.words, "");
        setText(els.verdict, "");
        return announcer.feedback("");
      }
      els.gauge.hidden = feedback.level === null;
      if (feedback.level !== null && els.meter.value !== feedback.level) els.meter.value = feedback.level;
      setText(els.words, feedback.words);
      setText(els.verdict, feedback.verdict);
      els.verdict.classList.toggle("solved", feedback.solved);
      announcer.feedback(feedback.words);
    },
  };
}
