// exercise.html alone: one exercise, its markup the document's. The entry
// of exercise.js: the exercise starts once the words of its language are at hand.
import { startExercise, spokenCode } from "./main.js";
import { loadCatalogue } from "../words/load.js";

const host = { $: (id) => document.getElementById(id), body: document.body, standalone: true };
loadCatalogue(spokenCode(host)).then(() => startExercise(host));
