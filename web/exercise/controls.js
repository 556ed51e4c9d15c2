// The ways a task is answered, each the same few calls: by the state the
// student brings the picture to (taken once it has stayed within the
// tolerance for a while: the hand has let go), with a closeness meter on
// the way; or by a choice among buttons. A kind's row names its way.
//
// start(ui, ctx) begins a task: ui {$, say(text)}; ctx {row, task,
// language, page (the picture's API: its calls by promise or at once),
// answer(value) (an answer came: a state, or a choice's id)}. It returns
// {follow(state) (each change of the picture), right(value), solution()
// (a promise of the answer that is right, shown in the picture), again()
// (the solution shown again, after the task), stop()}.

import { isState } from "./page_answers.js";

// A change that stays within the tolerance this long answers.
export const SETTLE_MS = 500;

// How a closeness reads, in bands: the words change only between them.
export function band(closeness) {
  return closeness <= 1 ? "there" : closeness <= 3 ? "close" : closeness <= 8 ? "nearer" : "far";
}

// The state settles within the tolerance: row.closeness(state, task) is the
// distance in tolerances, 1 or less there; the state at the check answers.
// It needs the direction free: a lock on it leaves nothing to answer with.
export const SETTLING = Object.freeze({
  needs: "direction",
  start(ui, { row, task, language, page, answer }) {
    const { $ } = ui;
    $("answers").hidden = true;
    $("closeness").hidden = false;
    $("meter").value = 0;
    $("closeness-words").textContent = "";
    const settled = (state) => row.closeness(state, task) <= 1;
    // The state as it is at the check: the values the verdict reports.
    let stopped = false;  // a check on its way when the task stops answers nothing
    const check = () => Promise.resolve(page.getState()).then((state) => { if (!stopped && isState(state) && settled(state)) answer(state); });
    const shown = () => Promise.resolve(page.setState({ direction: row.solution(task) })).then(() => page.getState());
    let said = null;   // the band last said
    let timer = null;  // the check once a good state stays
    return {
      follow(state) {
        const closeness = row.closeness(state, task);
        $("meter").value = Math.max(0, 1 - closeness / 10);
        const b = band(closeness);
        $("closeness-words").textContent = language.words("band." + b);
        if (b !== said) {
          said = b;
          ui.say(language.words("band." + b));
        }
        clearTimeout(timer);
        if (closeness <= 1) timer = setTimeout(check, SETTLE_MS);
      },
      right: settled,
      solution: shown,
      again: shown,
      stop: () => { stopped = true; clearTimeout(timer); },
    };
  },
});

// A choice among the row's answers, a button each (in the order
// row.choices gives them, its words by row.choiceWords); the id pressed answers.
export const CHOOSING = Object.freeze({
  needs: null,
  start(ui, { row, task, language, answer }) {
    const { $ } = ui;
    $("closeness").hidden = true;
    const box = $("answers");
    box.replaceChildren(...row.choices(task).map((id) => {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = language.words(row.choiceWords(id));
      button.dataset.answer = id;
      button.addEventListener("click", () => answer(id));
      return button;
    }));
    box.hidden = false;
    return {
      follow() {},
      right: (id) => row.right(task, id),
      solution: () => Promise.resolve(row.solution(task)),
      again: () => Promise.resolve(),
      stop() {},
    };
  },
});
