// The page alone in its document (index.html): one picture, its markup the
// document's. The entry of page.js: the program starts at once, the page
// around it once the words of the language it speaks are at hand (and it
// says so, if none can be).
import { startPage, spokenCode } from "./main.js";
import { startProgram } from "./boot.js";
import { NO_WORDS, loadWords } from "../words/load.js";

const host = {
  $: (id) => document.getElementById(id),
  id: (name) => name,
  body: document.body,
  root: document.documentElement,
  standalone: true,
  // veltrano.js comes after this script: both have run when the document's content is loaded.
  begin: new Promise((resolve) => document.addEventListener("DOMContentLoaded", resolve, { once: true })),
};
const program = startProgram(host.$("canvas"), host.begin);
loadWords(spokenCode(host)).then((spoken) => {
  if (spoken) return startPage({ ...host, program });
  host.$("notes").textContent = NO_WORDS;
  host.$("notes").hidden = false;
});
