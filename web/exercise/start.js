// exercise.html alone: one exercise, its markup the document's. The entry
// of exercise.js: the exercise starts once the words of its language are
// at hand (and says so, if none can be).
import { startExercise, spokenCode } from "./main.js";
import { NO_WORDS, loadWords } from "../words/load.js";

const host = { $: (id) => document.getElementById(id), body: document.body, standalone: true };
loadWords(spokenCode(host)).then((spoken) => {
  if (spoken) return startExercise(host);
  host.$("exercise").classList.remove("starting");
  host.$("note").textContent = NO_WORDS;
  host.$("note").hidden = false;
});
