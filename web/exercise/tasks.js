// The task at hand, from its making to its end: the page set as its kind
// wants it, its words, the way it is answered, attempts, Show me, and the
// verdict with the values as they were at the check. Everything of a kind
// comes from its row.
import { KINDS } from "./kinds.js";

// ui: {$, say(text), note(text)}; ctx: {language, page (the picture's
// API), random, solidOf() (a solid's number for a new task), solidName(n),
// locks (more locks the course gives), answered(report) (one answer, as a
// course records it), ended(end) (the task is over: {kind, success, ...})}.
export function makeTasks(ui, ctx) {
  const { $ } = ui;
  const { language } = ctx;
  let kind = null, row = null, task = null, control = null;
  let answered = false, shown = false, attempts = 0, startedAt = 0;

  // One answer as a course records it.
  const report = (success, answer) => ctx.answered({
    kind, interactionType: row.interactionType, success, response: answer === undefined ? "" : row.response(task, answer),
    duration: performance.now() - startedAt, parameters: { kind, solid: ctx.solidName(task.solid), shown, attempts },
  });

  // The task ends: the verdict with the values as they were checked.
  function finish(success, answer) {
    answered = true;
    control.stop();
    const text = language.words(success ? row.words.solved : row.words.shown, row.verdictValues(task, answer, language));
    $("verdict").textContent = text;
    $("verdict").className = "verdict " + (success ? "solved" : "shown");
    ui.say(text);
    report(success, shown ? undefined : answer);
    $("show").disabled = true;
    ctx.ended({ kind, success, attempts, duration: performance.now() - startedAt });
  }

  // An answer came: right, it ends the task; wrong (a choice), it counts and says so.
  function answer(value) {
    if (answered) return;
    attempts += 1;
    if (control.right(value)) return finish(!shown, value);
    report(false, value);
    $("verdict").textContent = language.words(row.words.wrong, row.verdictValues(task, value, language));
    ui.say($("verdict").textContent);
    ctx.progressed();
  }

  async function begin(kindName) {
    kind = kindName;
    row = KINDS[kind];
    task = { ...row.make(ctx.random), solid: ctx.solidOf() };
    answered = shown = false;
    attempts = 0;
    if (control) control.stop();
    $("verdict").textContent = "";
    $("verdict").className = "verdict";
    $("task").textContent = language.words(row.words.task, { solid: language.solidName(ctx.solidName(task.solid)), ...row.taskValues(task, language) });
    $("how").textContent = language.words(row.words.how);
    // What the picture shows, in words, for whoever does not see it.
    $("seen").textContent = row.words.seen ? language.words(row.words.seen, row.seenValues(task, language)) : "";
    $("show").disabled = false;
    const page = ctx.page;
    control = row.control.start(ui, { row, task, language, page, answer });
    try {
      await page.setOptions({ ...row.options, lock: [...new Set([...row.options.lock, ...ctx.locks])] });
    } catch (e) {
      ui.note(e.message);  // a lock the page does not have: the kind's own locks alone
      await page.setOptions(row.options);
    }
    await page.setState({ solid: task.solid, direction: task.start, goal: task.goal || null });
    startedAt = performance.now();
    ctx.progressed();
  }

  return {
    begin,
    follow: (state) => { if (task && !answered) control.follow(state); },
    // Show me: the solution set (or named), the task counted as shown, not
    // a success; after the task, the solution shown again.
    showMe() {
      if (!task) return undefined;
      if (answered) return control.again();
      shown = true;
      attempts += 1;
      return control.solution().then((value) => { if (!answered) finish(false, value); });
    },
    get kind() { return kind; },
    get task() { return task; },
    get attempts() { return attempts; },
    get answered() { return answered; },
    get startedAt() { return startedAt; },
  };
}
