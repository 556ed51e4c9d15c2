// What goes wrong on the course's side, and who hears it. The student hears
// one plain line in their language, once, where a fault concerns them; the
// teacher gets the detail with a stable code, only when there is a fault:
// in the console, as a "problem" event on the document ({code, detail}),
// and, from the exercise alone, to a listed parent as {veltrano: 1, event:
// "problem", code, detail}.

// Each problem's code and what the student hears of it: reaching ("your
// answers may not reach your teacher"), setUp (the exercise is not set up
// to start), the detail itself (a line in the teacher's words that a
// student may read too), or nothing.
const REACHING = "reaching", SET_UP = "setUp", DETAIL = "detail";
export const PROBLEMS = Object.freeze({
  storeNotListed: REACHING,  // the launch's record store is not among data-record-origins: nothing is sent
  storeInvalid: REACHING,    // the launch's endpoint is no web address
  storeBlocked: REACHING,    // the exercise's policy (connect-src) does not let it reach the store: kept for a reload
  storeRefused: REACHING,    // the store refused a statement (4xx other than 429): not sent again
  storeRetrying: REACHING,   // the store failed (5xx, 429) or could not be reached: kept, and sent again
  storeFull: REACHING,       // more statements waited than are kept: the oldest is dropped
  lmsRefused: REACHING,      // the LMS refused a call, or answered what cannot be read
  masteryIgnored: null,      // the LMS's mastery score is no plain decimal: the package's pass counts
  noLanguage: null,          // the language asked for has no catalogue: the one spoken instead is said
  noSolid: null,             // the solid asked for is not the page's: one of chance
  lockUnknown: null,         // a lock the page does not have: the kind's own locks alone
  pageLost: null,            // the frame was taken to another page: reported nothing, its page loaded again
  noKind: SET_UP,
  badTaskSet: SET_UP,
  pageNotListed: SET_UP,
  notVeltranoAnswer: SET_UP,
  notVeltranoState: SET_UP,
  kindNeedsLock: DETAIL,     // its words are the teacher's: what to unlock, or which kind to choose
  pictureCannotRun: DETAIL,
});

const LINES = { [REACHING]: "answersMayNotReach", [SET_UP]: "notSetUp" };

// ctx: {language, note(text) (the student's line), toParent(message) (a listed parent, if any)}.
export function makeProblems(ctx) {
  const told = new Set();  // each code with its detail once
  const lines = new Set();
  return function problem(code, detail) {
    const says = PROBLEMS[code];
    if (says === undefined) throw new Error("no such problem: " + code);
    if (told.has(code + "\n" + detail)) return;
    told.add(code + "\n" + detail);
    console.warn("Veltrano exercise: " + code + ": " + detail);
    document.dispatchEvent(new CustomEvent("problem", { detail: { code, detail } }));
    ctx.toParent({ veltrano: 1, event: "problem", code, detail });
    const line = says === DETAIL ? detail : says && ctx.language.words(LINES[says]);
    if (line && !lines.has(line)) {
      lines.add(line);
      ctx.note([...lines].join(" "));
    }
  };
}
