// An exercise built on Veltrano's public API only. It embeds the page in a
// sandboxed frame (or, inside another page, beside it), sets a task of one
// kind, follows the change events with the kind's way of answering, says
// when the student has it, counts attempts and time, and reports each
// answer as an xAPI statement and the end as a "solved" event; a course's
// set of tasks is graded, through SCORM 1.2 when an LMS launched it.
//
//   exercise.html?kind=match|name|entries  the kind (else one of chance, each new exercise)
//                &solid=2 or =cube         the solid (else one of chance)
//                &page=URL                 Veltrano's page (this folder's by default; another origin only when listed)
//                &endpoint=...&auth=...&actor=...&registration=...  an xAPI launch
//
// startExercise(host) starts one: host is {$ (an element by its id),
// body, standalone (exercise.html alone: its query, its data-*, a frame
// for the page, messages to its parent, a record store, an LMS), or else
// parameters ({kind, solid, tasks, pass, locks}), veltrano (the page's API
// beside it), actor, language, answered(statement) and setEnded(standing,
// ms, response)}; it returns what a course may read and do of it.
import { chooseLanguage, languageAsked, makeLanguage, speakInMarkup } from "../words/language.js";
import { quoted } from "../words/number_text.js";
import { makeLife } from "../page/life.js";
import { KINDS, KIND_NAMES } from "./kinds.js";
import { isState, solidNames } from "./page_answers.js";
import { framePage, pageUrl, shownWhenSettled } from "./page_frame.js";
import { makeReports } from "./reports.js";
import { findScormApi, makeScormSession } from "./scorm.js";
import { makeTaskSet, taskSetOf } from "./task_set.js";
import { makeTasks } from "./tasks.js";
import { launchOf } from "./xapi.js";

// The language: lang= (or the package's data-lang) alone, the host's inside another page; else the reader's.
function languageOf(host, alone) {
  const asked = alone ? languageAsked(location.search) || languageAsked("?lang=" + (host.$("exercise").dataset.lang || ""))
                      : host.language || document.documentElement.lang || null;
  const language = makeLanguage(chooseLanguage(asked, navigator.languages || []));
  speakInMarkup(language, alone ? document.documentElement : host.body, host.body);
  return language;
}

// The teacher's settings: the page's data-* alone, the host's parameters inside another page.
function settingsOf(host, alone) {
  const given = host.parameters || {};
  if (alone) return { config: host.$("exercise").dataset, given };
  return { given, config: { kind: given.kind, tasks: given.tasks === undefined ? undefined : String(given.tasks),
                            pass: given.pass === undefined ? undefined : String(given.pass) } };
}

// The kind asked for (in the query, else by the settings' kind), else null
// for one of chance; refused when unknown.
function kindAsked(query, config, language) {
  const asked = query.has("kind") ? query.get("kind") : config.kind === undefined || config.kind === "any" ? null : config.kind;
  if (asked === null) return null;
  if (Object.prototype.hasOwnProperty.call(KINDS, asked)) return asked;
  throw new Error(language.words("noKind", { kind: quoted(asked, 20), kinds: KIND_NAMES.join(", ") }));
}

// The solid asked for, by number or name, else one of chance.
function solidChooser(query, given, solids, random, note, language) {
  return () => {
    const asked = query.has("solid") ? query.get("solid") : given.solid === undefined || given.solid === "any" ? null : String(given.solid);
    if (asked === null) return 1 + Math.floor(random() * solids().length);
    const n = /^\d+$/.test(asked) ? Number(asked) : solids().indexOf(asked) + 1;
    if (n >= 1 && n <= solids().length) return n;
    note(language.words("noSolid", { solid: quoted(asked, 20), solids: solids().join(", ") }));
    return 1 + Math.floor(random() * solids().length);
  };
}

// The line of attempts and time, and of the set's standing where there is a set.
function progressLine($, language, tasks, standing) {
  const seconds = Math.floor((performance.now() - tasks.startedAt) / 1000);
  const line = language.words("progress", { attempts: tasks.attempts, time: Math.floor(seconds / 60) + ":" + String(seconds % 60).padStart(2, "0") });
  const s = standing();
  $("progress").textContent = !s ? line : line + " \u00b7 " + language.words(s.over ? "setOver" : "setProgress",
    { task: Math.min(s.ended + (tasks.answered ? 0 : 1), s.tasks), tasks: s.tasks, solved: s.solved, needed: s.needed,
      status: language.words("status." + s.status) });
}

// The course's grade: the set (from the settings, or one task when an LMS
// launched the exercise and gave none), and the LMS's SCORM session.
function gradeOf(config, alone, language, note, life, sessionStart) {
  const given = taskSetOf(config, language);
  const api = alone ? findScormApi(window) : null;
  const asked = given || (api ? { tasks: 1, pass: 1 } : null);
  const set = asked ? makeTaskSet(asked) : null;
  const scorm = api ? makeScormSession(api, note, language) : null;
  if (scorm) {
    const mastery = scorm.start();
    if (mastery !== null) set.masteryScore(mastery);
    life.on(window, "pagehide", () => scorm.finish(performance.now() - sessionStart));
  }
  return { asked, set, scorm };
}

// What the exercise stands on: its language, its settings, its launch, the
// note and the live region, and what it listens to outside its elements.
function contextOf(host) {
  const alone = !!host.standalone;
  const language = languageOf(host, alone);
  const query = alone ? new URLSearchParams(location.search) : new URLSearchParams();
  const { config, given } = settingsOf(host, alone);
  const activity = location.href.split(/[?#]/)[0];
  const launch = alone ? launchOf(query, activity) : { actor: host.actor || null, endpoint: null, refused: null };
  const note = (text) => { host.$("note").textContent = text; host.$("note").hidden = !text; };
  return {
    host, alone, language, query, config, given, activity, launch, note, life: host.life || makeLife(), sessionStart: performance.now(),
    listed: (name) => (config[name] || "").split(/\s+/).filter((o) => o),
    say: (text) => { host.$("announce").textContent = text; },
  };
}

// The tasks, one after another, with the course's grade after each.
function tasksOf(ex, grade, solids, pageOf) {
  const { host, language, note } = ex;
  const reports = makeReports({ ...ex, answered: host.answered });
  const random = Math.random;
  let lastResponse = "";
  const standing = () => grade.set && grade.set.standing;
  const progress = () => progressLine(host.$, language, tasks, standing);
  const tasks = makeTasks({ $: host.$, say: ex.say, note }, {
    language, random, locks: ex.given.locks || [],
    get page() { return pageOf(); },
    solidOf: solidChooser(ex.query, ex.given, solids, random, note, language),
    solidName: (n) => solids()[n - 1],
    answered: (answer) => { lastResponse = answer.response; reports.answered(answer); },
    progressed: progress,
    ended(end) {
      reports.ended(end);
      if (grade.set && grade.set.ended(end.success)) {
        const ms = performance.now() - ex.sessionStart;
        if (grade.scorm) grade.scorm.report(grade.set.standing, ms);
        if (grade.scorm && grade.set.standing.over) grade.scorm.finish(ms);
        if (host.setEnded && grade.set.standing.over) host.setEnded(grade.set.standing, ms, lastResponse);
      }
      progress();
    },
  });
  ex.life.every(1000, () => { if (tasks.task && !tasks.answered) progress(); });
  return { tasks, standing };
}

// The page answers: its solids are read, and the first task set.
function whenThePageRuns(ex, page, solidsRead, begin) {
  const { host, language, note } = ex;
  Promise.resolve(page.ready)
    .then(() => page.controls())
    .then((rows) => {
      const solids = solidNames(rows);
      if (!solids || !solids.length) throw new Error(language.words("notVeltranoAnswer"));
      solidsRead(solids);
      return begin();
    })
    .then(() => { if (ex.alone) shownWhenSettled(host.$("frame"), host.body); })
    .catch((e) => {
      host.body.classList.remove("settling");
      host.$("task").textContent = language.words("cannotStart");
      note(language.words("pictureCannotRun", { reason: e.code === "noAnswer" ? language.words("noAnswer") : e.message }));
    });
}

// What a course page may read of the task at hand, and do.
function exerciseApi(tasks, standing, restart) {
  return Object.freeze({
    get kind() { return tasks.kind; },
    get task() { return tasks.task && JSON.parse(JSON.stringify(tasks.task)); },
    get attempts() { return tasks.attempts; },
    get answered() { return tasks.answered; },
    get standing() { return standing(); },
    showMe: () => tasks.showMe(),
    restart,
  });
}

export function startExercise(host) {
  const ex = contextOf(host);
  const { $ } = host;
  const { language, note } = ex;
  let fixed = null, url = null, grade = null;
  try {
    if (ex.alone) url = pageUrl(ex.query, $("frame"), language);
    fixed = kindAsked(ex.query, ex.config, language);
    grade = gradeOf(ex.config, ex.alone, language, note, ex.life, ex.sessionStart);
  } catch (e) {
    $("task").textContent = language.words("cannotStart");
    note(e.message);
    return exerciseApi({ kind: null, task: null, attempts: 0, answered: false, showMe() {} }, () => null, () => Promise.resolve());
  }
  let solids = [];
  let page = null;
  const { tasks, standing } = tasksOf(ex, grade, () => solids, () => page);
  const kindOfChance = () => KIND_NAMES[Math.floor(Math.random() * KIND_NAMES.length)];
  if (ex.launch.refused) note(language.words("storeNotListed", { store: quoted(ex.launch.refused, 60) }));
  $("title").textContent = language.words("exerciseTitle");
  if (ex.alone) document.title = language.words("exerciseTitle");
  // The first task's kind now, so that the page starts with its options
  // and the words that say how are there before the picture.
  const first = fixed || kindOfChance();
  $("how").textContent = language.words(KINDS[first].words.how);
  if (ex.alone) host.body.classList.add("settling");
  page = ex.alone ? framePage($("frame"), url, KINDS[first].options, tasks.ahead(first), language) : host.veltrano;
  page.on("change", (state) => (isState(state) ? tasks.follow(state) : note(language.words("notVeltranoState"))));
  $("show").addEventListener("click", () => tasks.showMe());
  $("next").addEventListener("click", () => tasks.begin(fixed || kindOfChance()));
  whenThePageRuns(ex, page, (read) => { solids = read; }, () => tasks.begin(first));
  const exercise = exerciseApi(tasks, standing, () => {
    if (grade.asked) grade.set = makeTaskSet(grade.asked);  // a fresh set, as at the start: nothing answered, a new task
    return Promise.resolve(page.ready).then(() => tasks.begin(fixed || kindOfChance()));
  });
  if (ex.alone) window.veltranoExercise = exercise;
  return exercise;
}
