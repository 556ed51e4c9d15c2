// The set's record as a course keeps it, whatever the platform (an LMS
// through SCORM 1.2, an H5P host that keeps a content's state): how this
// launch may grade, the saved set a set left halfway resumes from (the task
// at hand with its goal, the tasks ended and solved, the time so far), and
// what is written after each task, when the student leaves, and at the end.
// A finished attempt is never lowered: its relaunch is practice and writes
// no grade; a review or a launch without credit writes none either.
import { KINDS } from "./kinds.js";

// How a launch records, by what the platform says of it.
export const RECORDING = Object.freeze({ graded: "graded", practice: "practice", review: "review", noCredit: "noCredit" });
const FINISHED = ["passed", "failed", "completed"];

// The recording of an LMS's launch: {mode, credit, status} as it gave them.
export function recordingOf({ mode, credit, status }) {
  if (mode === "review") return RECORDING.review;
  if (credit === "no-credit") return RECORDING.noCredit;
  return FINISHED.includes(status) ? RECORDING.practice : RECORDING.graded;
}

const whole = (n, most) => Number.isInteger(n) && n >= 0 && n <= most;

// A set as it was saved, checked: {ended, solved, ms, task: {kind, made,
// solid, attempts, shown}}, or null for
// anything else (another version, a set of another size, a task no kind
// can take, a solid the page does not have).
export function savedSet(text, tasks, solids) {
  let s = null;
  try {
    s = JSON.parse(text);
  } catch (e) {
    return null;
  }
  if (!s || s.v !== 1 || !whole(s.ended, tasks) || !whole(s.solved, s.ended) || !(s.ms >= 0)) return null;
  const t = s.task;
  if (s.ended === tasks) return { ended: s.ended, solved: s.solved, ms: s.ms, task: null };
  if (!t || typeof t !== "object" || !Object.prototype.hasOwnProperty.call(KINDS, t.kind) || !whole(t.solid - 1, solids - 1) ||
      !whole(t.attempts, 9999) || typeof t.shown !== "boolean" || !t.made || typeof t.made !== "object") return null;
  const made = KINDS[t.kind].restore(t.made);
  return made ? { ended: s.ended, solved: s.solved, ms: s.ms, task: { kind: t.kind, made, solid: t.solid, attempts: t.attempts, shown: t.shown } } : null;
}

// The set as it is saved: short, so that it stays well inside SCORM 1.2's
// 4096 characters of suspend_data (a few hundred at most).
export const savedText = ({ ended, solved, ms, task }) =>
  JSON.stringify({ v: 1, ended, solved, ms: Math.round(ms), task: task ? { kind: task.kind, made: task.made, solid: task.solid,
                                                                                 attempts: task.attempts, shown: task.shown } : null });

// What an LMS is told, through its SCORM session, under this recording;
// each task's interaction is written after those the LMS has (its _count).
export function scormRecord(scorm, recording, interactionsBefore) {
  let n = interactionsBefore;
  const graded = recording === RECORDING.graded;
  return {
    // The set as it stands (a task begun, or ended), saved so that a reload takes it up again.
    save(text) {
      if (!graded) return;
      scorm.set("cmi.suspend_data", text);
      scorm.commit();
    },
    // A task ended: its record as an interaction, the grade, and the set saved.
    ended(task, standing, text) {
      if (!graded) return;
      scorm.interaction(n++, task);
      scorm.grade(standing.raw, standing.status);
      scorm.set("cmi.suspend_data", text);
      scorm.commit();
    },
    // The student leaves: a set not over is suspended, to be resumed; a set over has no exit.
    left(over, text, ms) {
      if (graded) {
        scorm.set("cmi.core.exit", over ? "" : "suspend");
        scorm.set("cmi.suspend_data", over ? "" : text);
      }
      scorm.finish(ms);
    },
  };
}
