// H5P.Veltrano, the exercise as an H5P content type: the exercise and its
// picture built in the host's element from this library's scripts (no
// frame, no file of their own), each instance with its own ids, its own
// program (createVeltrano) and its own state, so that several share one
// document. It follows H5P's question contract (getScore, getMaxScore,
// getAnswerGiven, showSolutions, resetTask, getXAPIData), keeps its set
// as H5P's state (getCurrentState, and previousState handed back), and
// triggers xAPI: each task's answer as sub-content, the set's result once
// as the root statement (statements.js); H5P gives them the host's actor
// and object. instance.veltrano is the
// picture's API, instance.exercise what the task is. An instance whose
// element leaves the document stops and lets go of what it holds, and one
// out of view gives its picture's graphics back (presence.js).
//
// Its parameters (semantics.json): kind (any, or one of the kinds), solid
// (any, or one by name), tasks (how many make the set), pass (how many
// solved pass), locks (more of the page's locks, a checkbox each) and
// behaviour (enableShowMe, enableNewExercise).
import exerciseHtml from "../exercise.html";
import pageHtml from "../index.html";
import { startExercise } from "../exercise/main.js";
// Every language at once: instances in several languages share the document.
import "../words/catalogues.js";
import { makeLife } from "../page/life.js";
import { startPage } from "../page/main.js";
import { buildMarkup, markupOf } from "./markup.js";
import { lockNames } from "./locks.js";
import { watchPresence } from "./presence.js";
import { setResult, setStatement, taskStatement } from "./statements.js";

const EXERCISE_MARKUP = markupOf(exerciseHtml);
const PAGE_MARKUP = markupOf(pageHtml);

// H5P's own, which the host's page gives: its EventDispatcher, createTitle.
const H5P = window.H5P;

// The content's parameters as the exercise takes them: a set of 1 to 99
// tasks, its pass at most the tasks (H5P's editor cannot compare two
// fields: a larger pass counts as all of them), the locks chosen (a
// checkbox each; the old text of names, with commas, is taken too), and
// whether Show me and New exercise are offered.
function parametersOf(p) {
  const tasks = Number.isInteger(p.tasks) && p.tasks >= 1 && p.tasks <= 99 ? p.tasks : 1;
  const pass = Number.isInteger(p.pass) && p.pass >= 1 ? Math.min(p.pass, tasks) : tasks;
  const locks = lockNames(p.locks);
  const behaviour = p.behaviour && typeof p.behaviour === "object" ? p.behaviour : {};
  return {
    kind: typeof p.kind === "string" ? p.kind : "any",
    solid: typeof p.solid === "string" || typeof p.solid === "number" ? p.solid : "any",
    tasks, pass, locks, showMe: behaviour.enableShowMe !== false, newExercise: behaviour.enableNewExercise !== false,
  };
}

function VeltranoContent(params, contentId, extras) {
  H5P.EventDispatcher.call(this);
  this.contentId = contentId;
  this.extras = extras || {};
  this.parameters = parametersOf(params && typeof params === "object" ? params : {});
  this.exercise = null;
  this.result = null;     // the set's result, once it is over
  this.responses = [];    // each task's response, in the set's order
}
VeltranoContent.prototype = Object.create(H5P.EventDispatcher.prototype);
VeltranoContent.prototype.constructor = VeltranoContent;

const element = (className, ...children) => {
  const e = document.createElement("div");
  e.className = className;
  e.append(...children);
  return e;
};

// The exercise's and the picture's markup, with ids of this instance's
// own (a number no other instance in the document has: this script may be
// loaded once for each content), the picture in the frame's place.
function instanceMarkup() {
  const taken = [...document.querySelectorAll("[data-veltrano-instance]")].map((e) => Number(e.dataset.veltranoInstance));
  const number = Math.max(0, ...taken) + 1;
  const prefix = "veltrano-" + number + "-";   // the exercise's ids
  const pagePrefix = prefix + "page-";           // the picture's, which has some of the same names
  const exerciseBody = element("veltrano-exercise-body", ...buildMarkup(EXERCISE_MARKUP, prefix, { main: "section" }));
  const pageBody = element("veltrano-page-body", ...buildMarkup(PAGE_MARKUP, pagePrefix, { main: "div", header: "div" }));
  const pageRoot = element("veltrano-page fit-height stacked no-bar", pageBody);
  const wrapper = element("veltrano-exercise", exerciseBody);
  wrapper.dataset.veltranoInstance = number;
  const within = (start) => (id) => wrapper.querySelector('[id="' + start + id + '"]');
  within(prefix)("frame").replaceWith(pageRoot);
  within(prefix)("exercise").setAttribute("aria-labelledby", prefix + "title");
  return { wrapper, exerciseBody, pageBody, pageRoot, $: within(prefix), $page: within(pagePrefix), pagePrefix };
}

VeltranoContent.prototype.attach = function ($container) {
  const container = $container && $container.get ? $container.get(0) : $container;
  container.classList.add("h5p-veltrano");
  if (this.exercise) {
    container.append(this.wrapper);
    return this.presence.back();
  }
  const m = instanceMarkup();
  this.wrapper = m.wrapper;
  container.append(m.wrapper);
  const life = makeLife();
  const pictureLife = makeLife();
  this.presence = watchPresence(m.wrapper, life, pictureLife);
  const language = (this.extras.metadata && this.extras.metadata.defaultLanguage) || null;
  // The picture starts once it is first in view: a document of many holds
  // no more graphics at once than the browser keeps.
  const page = startPage({ language, $: m.$page, id: (name) => m.pagePrefix + name, body: m.pageBody, root: m.pageRoot, standalone: false,
                           options: { panel: 0, mode: "direction" }, touch: "direct", life, pictureLife, begin: this.presence.firstSeen });
  this.veltrano = page;  // the picture's calls, as window.veltrano has them on the page alone
  const previous = this.extras.previousState;
  this.exercise = startExercise({
    $: m.$, body: m.exerciseBody, language, parameters: this.parameters, veltrano: page, life,
    saved: previous && typeof previous === "object" ? JSON.stringify(previous) : null,
    answered: (answer) => this.answered(answer),
    setEnded: (standing, ms) => this.ended(standing, ms),
  });
  // The host's frame follows the exercise's height.
  const resized = new ResizeObserver(() => this.trigger("resize"));
  life.hold(() => resized.observe(m.wrapper), () => resized.disconnect());
  this.presence.back();
};

// One task's answer: a statement of sub-content, never a root one with a result.
VeltranoContent.prototype.answered = function (answer) {
  if (answer.response) this.responses.push(answer.response);
  const event = this.createXAPIEventTemplate("answered");
  taskStatement(event.data.statement, this.responses.length || 1, answer);
  this.trigger(event);
};

// The set is over: its result, in the one root statement of the set.
VeltranoContent.prototype.ended = function (standing, ms) {
  this.result = setResult(standing, ms, this.responses);
  const event = this.createXAPIEventTemplate("completed");
  setStatement(event.data.statement, this.getTitle(), this.result);
  this.trigger(event);
};

VeltranoContent.prototype.getScore = function () {
  const s = this.exercise && this.exercise.standing;
  return s ? s.solved : 0;
};
VeltranoContent.prototype.getMaxScore = function () {
  const s = this.exercise && this.exercise.standing;
  return s ? s.tasks : this.parameters.tasks;
};
VeltranoContent.prototype.getAnswerGiven = function () {
  const s = this.exercise && this.exercise.standing;
  return !!(s && s.ended > 0) || !!(this.exercise && this.exercise.answered);
};
// The goal shown: its direction set (or the answer named); not a success.
VeltranoContent.prototype.showSolutions = function () {
  if (this.exercise) this.exercise.showMe();
};
// A new set, nothing answered, and nothing of the old one kept.
VeltranoContent.prototype.resetTask = function () {
  this.result = null;
  this.responses = [];
  if (this.exercise) this.exercise.restart();
};
// The set's statement, as the root one has it (its result once it is over).
VeltranoContent.prototype.getXAPIData = function () {
  const event = this.createXAPIEventTemplate(this.result ? "completed" : "answered");
  const standing = this.exercise && this.exercise.standing;
  const result = this.result || (standing ? setResult(standing, 0, this.responses) : null);
  if (result) setStatement(event.data.statement, this.getTitle(), result);
  return { statement: event.data.statement };
};
// The set as it stands, for H5P to keep and hand back as previousState: the task at hand, the tasks ended and solved.
VeltranoContent.prototype.getCurrentState = function () {
  const kept = this.exercise && this.exercise.kept;
  return kept ? JSON.parse(kept) : undefined;
};
VeltranoContent.prototype.getTitle = function () {
  const metadata = this.extras.metadata || {};
  return H5P.createTitle ? H5P.createTitle(metadata.title || "Veltrano") : metadata.title || "Veltrano";
};

// The content type, under the name H5P looks for.
H5P.Veltrano = VeltranoContent;
