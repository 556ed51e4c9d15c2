// Writes each language's catalogue as the classic script the page and the
// exercise load when they speak it (English's too where another cannot be):
// it hands its words to the script element that loads it, in a "words" event.
// node words_scripts.mjs <folder> <code>...
import fs from "fs";
import path from "path";
import { CATALOGUES } from "../web/words/catalogues.js";

const [folder, ...codes] = process.argv.slice(2);
fs.mkdirSync(folder, { recursive: true });
for (const code of codes) {
  if (!CATALOGUES[code]) throw new Error(`no catalogue "${code}" in web/words/catalogues.js`);
  const detail = JSON.stringify(CATALOGUES[code]);
  fs.writeFileSync(path.join(folder, code + ".js"),
                   `document.currentScript.dispatchEvent(new CustomEvent("words",{detail:${detail}}));\n`);
}
