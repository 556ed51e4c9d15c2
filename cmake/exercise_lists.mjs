// Prints the exercise's kinds and the languages it speaks, as JSON, for
// the packaging scripts that must check a teacher's choice against them:
//   node exercise_lists.mjs
import { CATALOGUES } from "../web/words/catalogues.js";
import { KIND_NAMES } from "../web/exercise/kinds.js";

console.log(JSON.stringify({ kinds: KIND_NAMES, languages: Object.keys(CATALOGUES).sort() }));
