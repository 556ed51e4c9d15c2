// exercise.html alone: one exercise, its markup the document's. The entry
// of exercise.js: the exercise starts once the words of its language are
// at hand (and says so, if none can be).
import { startExercise, spokenCode } from "./main.js";
import { NO_WORDS, loadWords } from "../words/load.js";

const host = { $: (id) => document.getElementById(id), body: document.body, standalone: true };
// The picture and what is under it are shown once the words above them are written: nothing moves as it loads.
const shown = () => host.$("exercise").classList.remove("starting");
loadWords(spokenCode(host)).then((spoken) => {
  try {
    if (spoken) return startExercise(host);
    host.$("note").textContent = NO_WORDS;
    host.$("note").hidden = false;
  } finally {
    shown();
  }
}, shown);
