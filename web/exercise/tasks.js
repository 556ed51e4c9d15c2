// The task at hand, from its making to its end: the page set as its kind
// wants it, its words, the way it is answered, attempts, Show me, and the
// verdict with the values as they were at the check. Everything of a kind
// comes from its row.
import { KINDS } from "./kinds.js";

// One answer as a course records it: the task's state t, its success, the
// answer (none when shown), in the machine form of its kind's row.
const report = (t, ctx, success, answer) => {
  const response = answer === undefined ? "" : t.row.response(t.task, answer);
  ctx.answered({
    kind: t.kind, interactionType: t.row.interactionType, success, response, duration: performance.now() - t.startedAt,
    parameters: { kind: t.kind, solid: ctx.solidName(t.task.solid), shown: t.shown, attempts: t.attempts },
  });
  return response;
};

// The task ends: the verdict with the values as they were checked (its
// words: solved, shown, or for an answer that ends it wrong, wrongEnded),
// or the text given.
function finish(t, ui, ctx, success, answer, words, given) {
  const { language } = ctx;
  t.answered = true;
  t.control.stop();
  const text = given || language.words(words || (success ? t.row.words.solved : t.row.words.shown), t.row.verdictValues(t.task, answer, language));
  ui.$("verdict").textContent = text;
  ui.$("verdict").className = "verdict " + (success ? "solved" : "shown");
  t.control.ended(text, success);
  ui.say(text);
  const response = report(t, ctx, success, t.shown ? undefined : answer) || (given ? "skipped" : "");
  ui.$("show").disabled = true;
  ctx.ended({ kind: t.kind, row: t.row, success, response, attempts: t.attempts, shown: t.shown, duration: performance.now() - t.startedAt });
}

// An answer came: right, it ends the task; wrong (a choice), it ends it
// unsolved in a graded set, and outside one it counts and says so.
function answered(t, ui, ctx, value) {
  if (t.answered || t.held) return;
  t.attempts += 1;
  if (t.control.right(value)) return finish(t, ui, ctx, !t.shown, value);
  if (ctx.inSet()) return finish(t, ui, ctx, false, value, t.row.words.wrongEnded);
  report(t, ctx, false, value);
  ui.$("verdict").textContent = ctx.language.words(t.row.words.wrong, t.row.verdictValues(t.task, value, ctx.language));
  ui.say(ui.$("verdict").textContent);
  ctx.progressed();
}

// The words of a new task of t's kind.
function showTask(t, ui, ctx) {
  const { $ } = ui;
  const { language } = ctx;
  $("verdict").textContent = "";
  $("verdict").className = "verdict";
  $("task").textContent = language.words(t.row.words.task, { solid: language.solidName(ctx.solidName(t.task.solid)), ...t.row.taskValues(t.task, language) });
  $("how").textContent = language.words(t.row.words.how);
  // What the picture shows, in words, for whoever does not see it.
  $("seen").textContent = t.row.words.seen ? language.words(t.row.words.seen, t.row.seenValues(t.task, language)) : "";
  $("show").disabled = false;
}

// A new task of this kind (the one made ahead for it, if any; or, taken up
// again, {made, solid, attempts, shown} as a set left halfway kept it), the
// page set for it.
async function begin(t, ui, ctx, kind, again = null) {
  if (t.control) t.control.stop();
  const made = again ? again.made : t.ahead && t.ahead.kind === kind ? t.ahead.made : KINDS[kind].make(ctx.random);
  t.ahead = null;
  Object.assign(t, { kind, row: KINDS[kind], made, answered: false, shown: again ? again.shown : false, attempts: again ? again.attempts : 0 });
  t.task = { ...made, solid: again ? again.solid : ctx.solidOf() };
  ctx.begun();
  showTask(t, ui, ctx);
  ui.say(ui.$("task").textContent);  // the task first; the feedback only once the student acts
  const page = ctx.page;
  t.control = t.row.control.start(ui, { row: t.row, task: t.task, language: ctx.language, page, answer: (value) => answered(t, ui, ctx, value) });
  const { options } = t.row;
  try {
    await page.setOptions({ ...options, lock: [...new Set([...options.lock, ...ctx.locks])] });
  } catch (e) {
    ui.problem("lockUnknown", e.message);  // a lock the page does not have: the kind's own locks alone
    await page.setOptions(options);
  }
  await page.setState({ solid: t.task.solid, direction: t.task.start, goal: t.task.goal || null, ...(t.row.camera || {}) });
  t.startedAt = performance.now();
  ctx.progressed();
}

// ui: {$, say(text), problem(code, detail)}; ctx: {language, page (the picture's
// API), random, solidOf() (a solid's number for a new task), solidName(n),
// locks (more locks the course gives), inSet() (whether a graded set is
// under way), begun() (a task begun or shown: its set to keep),
// answered(report) (one answer, as a course records it), ended(end) (the
// task is over: {kind, row, success, response, attempts, shown, duration}),
// progressed() (attempts or time to show again)}.
export function makeTasks(ui, ctx) {
  const t = { kind: null, row: null, made: null, task: null, control: null, answered: false, shown: false, attempts: 0, startedAt: 0,
              ahead: null, held: false };
  const kept = () => (t.task && !t.answered ? { kind: t.kind, made: t.made, solid: t.task.solid, attempts: t.attempts, shown: t.shown } : null);
  return {
    begin: (kind) => begin(t, ui, ctx, kind),
    // The task a set left halfway kept, taken up again: {kind, made, solid, attempts, shown}.
    resume: (kept) => begin(t, ui, ctx, kept.kind, kept),
    // The task at hand as a set keeps it, or null once it has ended.
    get kept() { return kept(); },
    // The picture is not to be trusted (its frame was taken elsewhere): nothing it says counts until again().
    hold() {
      t.held = true;
      if (t.control) t.control.stop();
    },
    // The picture trusted again: the task at hand set in it again, as it was.
    again() {
      t.held = false;
      const k = kept();
      return k ? begin(t, ui, ctx, k.kind, k) : undefined;
    },
    // The next task of this kind made now, before the page is there: the
    // state it starts the page with ({direction, goal}).
    ahead(kind) {
      const made = KINDS[kind].make(ctx.random);
      t.ahead = { kind, made };
      return { direction: made.start, goal: made.goal || null, camera: KINDS[kind].camera || null };
    },
    follow: (state) => { if (t.task && !t.answered && !t.held) t.control.follow(state); },
    // Show me: the solution set (or named), the task counted as shown, not
    // a success; after the task, the solution shown again.
    showMe() {
      if (!t.task || t.held) return undefined;
      if (t.answered) return t.control.again();
      t.shown = true;
      t.attempts += 1;
      ctx.begun();  // kept as shown: a reload does not give the task back unshown
      return t.control.solution().then((value) => { if (!t.answered) finish(t, ui, ctx, false, value); });
    },
    // The task at hand skipped: ended, unsolved.
    skip() {
      if (t.task && !t.answered) finish(t, ui, ctx, false, undefined, null, ctx.language.words("taskSkipped"));
    },
    get kind() { return t.kind; },
    get task() { return t.task; },
    get attempts() { return t.attempts; },
    get answered() { return t.answered; },
    get startedAt() { return t.startedAt; },
  };
}
