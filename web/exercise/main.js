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
// beside it), actor, language, life, saved (the set it kept before, as
// text), answered(answer) and setEnded(standing, ms)}; it returns what a
// course may read and do of it.
import { chooseLanguage, languageAsked, languageRefused, makeLanguage, speakInMarkup } from "../words/language.js";
import { quoted } from "../words/number_text.js";
import { makeLife } from "../page/life.js";
import { KINDS, KIND_NAMES } from "./kinds.js";
import { isState, solidNames } from "./page_answers.js";
import { framePage, keepInViewOnTab, pageUrl, shownWhenSettled } from "./page_frame.js";
import { originsOf } from "./origins.js";
import { makeReports } from "./reports.js";
import { makeGrade } from "./grade.js";
import { makeTasks } from "./tasks.js";
import { makeProblems } from "./problems.js";
import { parentOrigin, sessionStore, takeLaunch } from "./xapi.js";

// The language: lang= (or the package's data-lang) alone, the host's inside another page; else the reader's.
// The code of the language the exercise speaks, whose words must be at hand before it starts.
export function spokenCode(host) {
  const asked = host.standalone ? languageAsked(location.search) || languageAsked("?lang=" + (host.$("exercise").dataset.lang || ""))
                                : host.language || document.documentElement.lang || null;
  return chooseLanguage(asked, navigator.languages || []);
}

function languageOf(host, alone) {
  const language = makeLanguage(spokenCode(host));
  speakInMarkup(language, alone ? document.documentElement : host.body, host.body);
  return language;
}

// The teacher's settings: the page's data-* alone, the host's parameters inside another page.
function settingsOf(host, alone) {
  const given = host.parameters || {};
  if (alone) return { config: host.$("exercise").dataset, given };
  return { given, config: { kind: given.kind, solid: given.solid, tasks: given.tasks === undefined ? undefined : String(given.tasks),
                            pass: given.pass === undefined ? undefined : String(given.pass),
                            showMe: given.showMe, newExercise: given.newExercise } };
}

// The kind asked for (by the settings' kind, which a package fixes, else in
// the query), else null for one of chance; refused when unknown, or when
// the course's locks take what its way of answering needs.
function kindAsked(query, config, locks, language) {
  const asked = config.kind !== undefined ? (config.kind === "any" ? null : config.kind) : query.has("kind") ? query.get("kind") : null;
  if (asked !== null && !Object.prototype.hasOwnProperty.call(KINDS, asked))
    throw Object.assign(new Error(language.words("noKind", { kind: quoted(asked, 20), kinds: KIND_NAMES.join(", ") })), { code: "noKind" });
  const blocked = (k) => locks.includes(KINDS[k].control.needs);
  const refuse = (k) => Object.assign(new Error(language.words("kindNeedsLock", { kind: language.words(KINDS[k].words.kind),
                                                                                  lock: language.words("lock." + KINDS[k].control.needs) })), { code: "kindNeedsLock" });
  if (asked !== null && blocked(asked)) throw refuse(asked);
  const open = KIND_NAMES.filter((k) => !blocked(k));
  if (!open.length) throw refuse(KIND_NAMES[0]);
  return { fixed: asked, open };
}

// The solid asked for (by the settings, which a package fixes, else in the
// query), by number or name, else one of chance.
function solidChooser(query, config, given, solids, random, problem, language) {
  return () => {
    const fixed = config.solid !== undefined ? config.solid : given.solid;
    const asked = fixed !== undefined ? (fixed === "any" ? null : String(fixed)) : query.has("solid") ? query.get("solid") : null;
    if (asked === null) return 1 + Math.floor(random() * solids().length);
    const n = /^\d+$/.test(asked) ? Number(asked) : solids().indexOf(asked) + 1;
    if (n >= 1 && n <= solids().length) return n;
    problem("noSolid", language.words("noSolid", { solid: quoted(asked, 20), solids: solids().join(", ") }));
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

// What the exercise stands on: its launch (taken out of the address before
// anything loads), its language, its settings, the student's note, the
// teacher's problems, the live region, and what it listens to outside its elements.
function contextOf(host) {
  const alone = !!host.standalone;
  const activity = location.href.split(/[?#]/)[0];
  const storage = alone ? sessionStore() : null;
  const { query, launch } = alone ? takeLaunch(activity, storage)
    : { query: new URLSearchParams(), launch: { actor: host.actor || null, endpoint: null, refused: null } };
  const language = languageOf(host, alone);
  const { config, given } = settingsOf(host, alone);
  const note = (text) => { host.$("note").textContent = text; host.$("note").hidden = !text; };
  const toParent = (message) => {
    const origin = alone ? parentOrigin(originsOf(config.parentOrigins)) : null;
    if (origin) window.parent.postMessage(message, origin);
  };
  const problem = makeProblems({ language, note, toParent });
  const otherLanguage = alone && languageRefused(query.getAll("lang").pop() || config.lang, language);
  if (otherLanguage) problem("noLanguage", otherLanguage);
  return {
    host, alone, language, query, config, given, activity, launch, storage, note, toParent, problem,
    life: host.life || makeLife(), sessionStart: performance.now(), say: (text) => { host.$("announce").textContent = text; },
  };
}

// The buttons that move on: Show me, and New exercise, each where the
// teacher offers it; in a graded set New exercise skips the task at hand
// (which ends unsolved), and once it has ended it is Next task.
function moveOnButtons(ex, grade, tasks) {
  const { $ } = ex.host;
  const offered = (name) => ex.config[name] !== "0" && ex.config[name] !== false;
  return () => {
    const inSet = !!grade.set, over = inSet && grade.set.standing.over;
    $("show").hidden = !offered("showMe");
    $("next").textContent = ex.language.words(!inSet ? "newExercise" : tasks.answered ? "nextTask" : "skipTask");
    $("next").hidden = over || (!offered("newExercise") && !(inSet && tasks.answered));
  };
}

// The tasks, one after another, with the course's grade after each.
function tasksOf(ex, grade, solids, pageOf) {
  const { host, language, problem } = ex;
  const reports = makeReports({ ...ex, answered: host.answered });
  const random = Math.random;
  const standing = () => grade.set && grade.set.standing;
  const progress = () => progressLine(host.$, language, tasks, standing);
  let buttons = () => {};
  const tasks = makeTasks({ $: host.$, say: ex.say, problem }, {
    language, random, locks: ex.given.locks || [],
    get page() { return pageOf(); },
    solidOf: solidChooser(ex.query, ex.config, ex.given, solids, random, problem, language),
    solidName: (n) => solids()[n - 1],
    inSet: () => !!grade.set,
    begun: () => { grade.begun(tasks.kept); buttons(); },
    answered: (answer) => reports.answered(answer),
    progressed: progress,
    ended(end) {
      reports.ended(end);
      grade.ended(end);
      buttons();
      progress();
    },
  });
  buttons = moveOnButtons(ex, grade, tasks);
  ex.life.every(1000, () => { if (tasks.task && !tasks.answered) progress(); });
  return { tasks, standing };
}

// The page answers: its solids are read, and the first task set.
function whenThePageRuns(ex, page, solidsRead, begin) {
  const { host, language, problem } = ex;
  Promise.resolve(page.ready)
    .then(() => page.controls())
    .then((rows) => {
      const solids = solidNames(rows);
      if (!solids || !solids.length) throw Object.assign(new Error(language.words("notVeltranoAnswer")), { code: "notVeltranoAnswer" });
      solidsRead(solids);
      return begin();
    })
    .then(() => { if (ex.alone) shownWhenSettled(host.$("frame"), host.body); })
    .catch((e) => {
      host.body.classList.remove("settling");
      host.$("task").textContent = language.words("cannotStart");
      if (e.code === "notVeltranoAnswer") return problem(e.code, e.message);
      problem("pictureCannotRun", language.words("pictureCannotRun", { reason: e.code === "noAnswer" ? language.words("noAnswer") : e.message }));
    });
}

// The picture the tasks use: the page beside the exercise inside another
// page, or alone the page in the exercise's frame, taken again whenever
// someone else takes the frame elsewhere: until its own page runs again,
// nothing from the frame counts; then the task at hand is set again.
function pictureOf(ex, tasks, url, first) {
  const { host, language, problem } = ex;
  const picture = { page: host.veltrano, trusted: true };
  const listen = (page) => page.on("change", (state) => {
    if (!picture.trusted) return;
    if (isState(state)) tasks.follow(state);
    else problem("notVeltranoState", language.words("notVeltranoState"));
  });
  if (!ex.alone) return listen(picture.page), picture;
  const framed = framePage(host.$("frame"), url, KINDS[first].options, tasks.ahead(first), language, () => {
    picture.trusted = false;
    tasks.hold();
    problem("pageLost", language.words("pageLost"));
    picture.page = framed.again();
    listen(picture.page);
    Promise.resolve(picture.page.ready).then(() => { picture.trusted = true; return tasks.again(); })
      .catch((e) => problem("pictureCannotRun", language.words("pictureCannotRun", { reason: e.message })));
  });
  picture.page = framed.page;
  listen(picture.page);
  keepInViewOnTab(() => framed.frame, ex.life);
  return picture;
}

// What a course page may read of the task at hand, and do; kept: the set
// as it is kept, for a host that keeps it (H5P's state).
function exerciseApi(tasks, standing, grade, restart) {
  return Object.freeze({
    get kept() { return grade && grade.set ? grade.text : null; },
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
  const { language } = ex;
  let fixed = null, open = KIND_NAMES, url = null, grade = null;
  try {
    if (ex.alone) url = pageUrl(ex.query, $("frame"), language);
    ({ fixed, open } = kindAsked(ex.query, ex.config, ex.given.locks || [], language));
    grade = makeGrade(ex);
  } catch (e) {
    $("exercise").classList.remove("starting");
    $("task").textContent = language.words("cannotStart");
    ex.problem(e.code || "pageNotListed", e.message);
    return exerciseApi({ kind: null, task: null, attempts: 0, answered: false, showMe() {} }, () => null, null, () => Promise.resolve());
  }
  let solids = [];
  let picture = null;
  const { tasks, standing } = tasksOf(ex, grade, () => solids, () => picture.page);
  const kindOfChance = () => open[Math.floor(Math.random() * open.length)];
  $("title").textContent = language.words("exerciseTitle");
  if (ex.alone) document.title = language.words("exerciseTitle");
  // The first task's kind now, so that the page starts with its options
  // and the words that say how are there before the picture.
  const first = fixed || kindOfChance();
  $("how").textContent = language.words(KINDS[first].words.how);
  // The picture and what is under it were kept unseen until the words above them were written: nothing moves as it loads.
  $("exercise").classList.remove("starting");
  if (ex.alone) host.body.classList.add("settling");
  picture = pictureOf(ex, tasks, url, first);
  $("show").addEventListener("click", () => tasks.showMe());
  $("next").addEventListener("click", () => {
    if (grade.set) tasks.skip();  // in a graded set, a task left is a task ended
    if (!(grade.set && grade.set.standing.over)) tasks.begin(fixed || kindOfChance());
  });
  $("recorded").textContent = grade.words();
  $("recorded").hidden = !grade.words();
  // The first task: the one a set left halfway kept, else a new one.
  whenThePageRuns(ex, picture.page, (read) => { solids = read; }, () => {
    const kept = grade.resumed(solids.length);
    return kept ? tasks.resume(kept) : tasks.begin(first);
  });
  const exercise = exerciseApi(tasks, standing, grade, () => {
    grade.restart();
    return Promise.resolve(picture.page.ready).then(() => tasks.begin(fixed || kindOfChance()));
  });
  if (ex.alone) window.veltranoExercise = exercise;
  return exercise;
}
