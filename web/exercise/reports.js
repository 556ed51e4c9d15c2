// What a course hears of the exercise alone: each answer as an xAPI
// statement, on the document, to a listed parent without the actor, and to
// the launch's record store when this exercise lists its origin; and each
// task's end as a "solved" event, on the document and to a listed parent.
import { quoted } from "../words/number_text.js";
import { answerStatement, isoDuration, parentOrigin, postStatement } from "./xapi.js";

// ctx: {alone (exercise.html alone), launch, activity (its address),
// listed(name) (the origins a data- list names), note(text), language,
// answered(answer) (the host's own hearing of each answer, inside another page)}.
export function makeReports(ctx) {
  const { launch, language } = ctx;
  const toParent = (message) => {
    const origin = parentOrigin(ctx.listed("parentOrigins"));
    if (origin) window.parent.postMessage(message, origin);
  };
  return {
    // One answer: {kind, interactionType, success, response, duration, parameters}.
    answered(answer) {
      const statement = answerStatement(launch.actor, ctx.activity, { ...answer, score: answer.success ? 1 : 0, at: Date.now() },
                                        launch.registration);
      if (ctx.answered) ctx.answered(answer);
      if (!ctx.alone) return;
      document.dispatchEvent(new CustomEvent("xapi", { detail: statement }));
      const { actor, ...anonymous } = statement;
      toParent({ veltrano: 1, event: "xapi", statement: anonymous });
      if (!launch.endpoint) return;
      if (!ctx.listed("recordOrigins").includes(new URL(launch.endpoint).origin))
        return ctx.note(language.words("storeNotListed", { store: quoted(launch.endpoint, 60) }));
      postStatement(launch, statement, language).then((problem) => { if (problem) ctx.note(problem); });
    },
    // A task's end: {kind, success, attempts, duration}.
    ended(end) {
      if (!ctx.alone) return;
      const detail = { kind: end.kind, score: end.success ? 1 : 0, attempts: end.attempts, duration: isoDuration(end.duration) };
      document.dispatchEvent(new CustomEvent("solved", { detail }));
      toParent({ veltrano: 1, event: "solved", ...detail });
    },
  };
}
