// exercise.html alone: one exercise, its markup the document's. The entry of exercise.js.
import { startExercise } from "./main.js";

startExercise({ $: (id) => document.getElementById(id), body: document.body, standalone: true });
