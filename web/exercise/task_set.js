// A set of tasks a course grades: how many make it, how many solved make a
// pass (or the share a mastery score in percent asks), and what the set
// stands at after each task ends: its score in percent and its status,
// "incomplete" until the pass is reached ("passed") or out of reach
// ("failed").
import { quoted } from "../words/number_text.js";

// so far: {ended, solved}, of a set left halfway and taken up again.
export function makeTaskSet({ tasks, pass }, so = { ended: 0, solved: 0 }) {
  let { ended, solved } = so;
  let needed = pass;
  return {
    // A mastery score of the course's, 0 to 100, sets how many must be solved.
    masteryScore(percent) {
      needed = Math.min(tasks, Math.max(0, Math.ceil((percent * tasks) / 100 - 1e-9)));
    },
    // A task ended, solved or not; false once the set is over.
    ended(success) {
      if (ended >= tasks) return false;
      ended += 1;
      if (success) solved += 1;
      return true;
    },
    get standing() {
      const status = solved >= needed ? "passed" : solved + (tasks - ended) < needed ? "failed" : "incomplete";
      return { raw: Math.round((100 * solved) / tasks), status, ended, solved, tasks, needed, over: ended >= tasks };
    },
  };
}

// A mastery score as SCORM 1.2 writes one: a plain decimal from 0 to 100;
// NaN for anything else ("0x32", "50%", "").
export const masteryPercent = (text) =>
  typeof text === "string" && /^\d{1,3}(\.\d+)?$/.test(text) && Number(text) <= 100 ? Number(text) : NaN;

// The course's set from the exercise's own page: data-tasks and data-pass
// on <main>, whole numbers with 1 <= pass <= tasks; null when none is set.
export function taskSetOf(dataset, language) {
  if (dataset.tasks === undefined && dataset.pass === undefined) return null;
  const tasks = /^[1-9]\d?$/.test(dataset.tasks || "") ? Number(dataset.tasks) : NaN;
  const pass = dataset.pass === undefined ? tasks : /^\d{1,2}$/.test(dataset.pass) ? Number(dataset.pass) : NaN;
  if (!(tasks >= 1 && pass >= 1 && pass <= tasks))
    throw Object.assign(new RangeError(language.words("badTaskSet", { tasks: quoted(String(dataset.tasks), 8), pass: quoted(String(dataset.pass), 8) })),
                        { code: "badTaskSet" });
  return { tasks, pass };
}

