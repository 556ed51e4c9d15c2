// The course's grade of the exercise: its set (the settings' size, or one
// task when an LMS launched the exercise and gave none), how this launch
// records, the LMS's session, the set kept after each step so that a
// reload takes it up again (the LMS's suspend_data, or the state an H5P
// host keeps), and what each task's end and the student's leaving write.
import { RECORDING, recordingOf, savedSet, savedText, scormRecord } from "./course.js";
import { findScormApi, makeScormSession } from "./scorm.js";
import { makeTaskSet, masteryPercent, taskSetOf } from "./task_set.js";
import { plainNumber, quoted } from "../words/number_text.js";

// The LMS's launch taken: how it records, the mastery score, the set to resume.
function scormLaunch(grade, api, ex) {
  const scorm = makeScormSession(api, (words) => ex.problem("lmsRefused", words), ex.language);
  const launch = scorm.start();
  if (!launch) return;
  grade.scorm = scorm;
  grade.recording = recordingOf(launch);
  grade.record = scormRecord(scorm, grade.recording, /^\d{1,4}$/.test(launch.interactions) ? Number(launch.interactions) : 0);
  grade.stored = { raw: launch.raw, status: launch.status };
  if (grade.recording === RECORDING.graded) {
    if (launch.status === "not attempted" || launch.status === "") scorm.set("cmi.core.lesson_status", "incomplete");
    // A set suspended is taken up again (some LMSs say "" rather than resume); a first launch has none.
    if (launch.entry !== "ab-initio" && launch.suspended) grade.keptText = launch.suspended;
  }
  grade.mastery = masteryPercent(launch.mastery);
  withMastery(grade.set, grade.mastery);
  if (Number.isNaN(grade.mastery) && launch.mastery) ex.problem("masteryIgnored", ex.language.words("masteryIgnored", { score: quoted(launch.mastery, 12) }));
  ex.life.on(window, "pagehide", () => grade.left());
}

// What the page says of a launch that writes no grade, or "".
function recordingWords(grade, language) {
  if (grade.recording === RECORDING.review) return language.words("recordingReview");
  if (grade.recording === RECORDING.noCredit) return language.words("recordingNoCredit");
  if (grade.recording === RECORDING.practice) {
    const raw = plainNumber(grade.stored.raw || "");
    return language.words("recordingPractice", { score: Number.isNaN(raw) ? "\u2013" : language.number(raw), status: language.words("status." + grade.stored.status) });
  }
  return "";
}

// A task's end told: the LMS its interaction and the grade; at the set's
// end, the LMS's session finished and the H5P host told.
function told(grade, ex, end) {
  const s = grade.set.standing;
  if (grade.record) grade.record.ended({ id: "task-" + s.ended + "-" + end.kind, type: end.row.scormType, response: end.response || "shown",
                                        result: end.success ? "correct" : "wrong", ms: end.duration }, s, grade.text);
  if (s.over && grade.scorm) grade.left();
  if (s.over && ex.host.setEnded) ex.host.setEnded(s, grade.ms, end.response);
}

// A set with the LMS's mastery score, when it gave one.
function withMastery(set, percent) {
  if (!Number.isNaN(percent)) set.masteryScore(percent);
  return set;
}

// ex: the exercise's context ({config, alone, language, note, life, host,
// sessionStart}); host.saved: the set an H5P host kept, host.setEnded(standing, ms, response).
export function makeGrade(ex) {
  const asked = taskSetOf(ex.config, ex.language);
  const api = ex.alone ? findScormApi(window) : null;
  const size = asked || (api ? { tasks: 1, pass: 1 } : null);
  let msBefore = 0;      // the time of the sessions before this one, in a set taken up again
  let last = null;       // the task at hand as it was last kept
  const grade = {
    size, set: size ? makeTaskSet(size) : null, scorm: null, mastery: NaN, record: null, recording: RECORDING.graded, stored: null,
    keptText: ex.host.saved || null,
    // The set as it stands now, as it is kept.
    get text() {
      const s = grade.set.standing;
      return savedText({ ended: s.ended, solved: s.solved, ms: grade.ms, task: last });
    },
    get ms() { return msBefore + performance.now() - ex.sessionStart; },
    // The set kept of an earlier session, once the page's solids are known: its task at hand, or null.
    resumed(solidCount) {
      const kept = grade.set && grade.keptText ? savedSet(grade.keptText, grade.set.standing.tasks, solidCount) : null;
      if (!kept) return null;
      grade.set = grade.fresh(kept);
      msBefore = kept.ms;
      return kept.task;
    },
    // A task begun (or shown): the set kept with it.
    begun(kept) {
      last = kept;
      if (grade.record && grade.set) grade.record.save(grade.text);
    },
    // A task ended: {row, success, response, duration}; false once the set is over.
    ended(end) {
      if (!grade.set || !grade.set.ended(end.success)) return false;
      last = null;
      told(grade, ex, end);
      return true;
    },
    // The student leaves, or the set is over: the LMS told, once.
    left() {
      if (grade.record && grade.scorm.open) grade.record.left(grade.set.standing.over, grade.text, performance.now() - ex.sessionStart);
    },
    // A fresh set, as at the start: nothing answered.
    restart() {
      if (!size) return;
      grade.set = grade.fresh();
      msBefore = 0;
      last = null;
    },
    // The set anew (or as far as it had gone), with the LMS's mastery score.
    fresh: (so) => withMastery(makeTaskSet(size, so), grade.mastery),
    words: () => recordingWords(grade, ex.language),
  };
  if (api) scormLaunch(grade, api, ex);
  return grade;
}
