// What a course hears of the exercise alone: each answer as an xAPI
// statement, on the document, to a listed parent without the actor, and to
// the launch's record store when this exercise lists its origin (through
// the outbox, which keeps what the store has not taken and sends it
// again); and each task's end as a "solved" event, on the document and to
// a listed parent.
import { quoted } from "../words/number_text.js";
import { makeOutbox } from "./outbox.js";
import { listed, originOf } from "./origins.js";
import { answerStatement, isoDuration, postStatement } from "./xapi.js";

// The record store's outbox, or null when the launch names none (or one not listed, a problem said).
function storeOf(ctx) {
  const { launch, language, problem } = ctx;
  if (launch.refused) problem("storeInvalid", language.words("storeInvalid", { store: quoted(launch.refused, 60) }));
  if (!launch.endpoint) return null;
  if (!listed(ctx.config.recordOrigins, launch.endpoint)) {
    problem("storeNotListed", language.words("storeNotListed", { store: quoted(launch.endpoint, 60) }));
    return null;
  }
  // The policy's refusals of connect-src, by the address refused: a request it stops fails as one the network lost.
  const blocked = [];
  ctx.life.on(document, "securitypolicyviolation", (e) => {
    if (/^connect-src/.test(e.effectiveDirective || e.violatedDirective || "")) blocked.push(e.blockedURI || "");
  });
  const blockedBy = (url) => (blocked.some((uri) => uri === "" || originOf(uri) === originOf(url)) ? "connect-src" : null);
  return makeOutbox({
    storage: ctx.storage, key: "veltrano:outbox:" + ctx.activity + " " + launch.endpoint, life: ctx.life,
    send: (statement) => postStatement(launch, statement, language, blockedBy),
    problem: (code, values) => problem(code, language.words(code, values)),
  });
}

// ctx: {alone (exercise.html alone), launch, activity (its address),
// config (the exercise's data-*), storage, language, life, problem(code,
// detail), toParent(message), answered(answer) (the host's own hearing of
// each answer, inside another page)}.
export function makeReports(ctx) {
  const { launch, language } = ctx;
  const store = ctx.alone ? storeOf(ctx) : null;
  return {
    // One answer: {kind, interactionType, success, response, duration, parameters}.
    answered(answer) {
      if (ctx.answered) ctx.answered(answer);
      if (!ctx.alone) return;
      const statement = answerStatement(launch.actor, ctx.activity, { ...answer, score: answer.success ? 1 : 0, at: Date.now() },
                                        launch.registration, language);
      document.dispatchEvent(new CustomEvent("xapi", { detail: statement }));
      const { actor, ...anonymous } = statement;
      ctx.toParent({ veltrano: 1, event: "xapi", statement: anonymous });
      if (store) store.add(statement);
    },
    // A task's end: {kind, success, attempts, duration}.
    ended(end) {
      if (!ctx.alone) return;
      const detail = { kind: end.kind, score: end.success ? 1 : 0, attempts: end.attempts, duration: isoDuration(end.duration) };
      document.dispatchEvent(new CustomEvent("solved", { detail }));
      ctx.toParent({ veltrano: 1, event: "solved", ...detail });
    },
  };
}
