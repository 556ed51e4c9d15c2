// Writes the H5P library's semantics.json, in English, and a language file
// for every other catalogue (language/de.json, ...), all from the page's
// own lists: the words' catalogues (the editor's labels, the kinds' and the
// solids' names), the exercise's kinds, and the program's solids and locks
// as its lists tool prints them.
//   node h5p_semantics.mjs library-folder lists.json
import fs from "fs";
import path from "path";
import { CATALOGUES } from "../web/words/catalogues.js";
import { makeLanguage } from "../web/words/language.js";
import { KIND_NAMES } from "../web/exercise/kinds.js";

const [library, listsFile] = process.argv.slice(2);
const { solids, locks } = JSON.parse(fs.readFileSync(listsFile, "utf8"));

// The fields in the language's words; English's are the semantics themselves.
function fields(code) {
  const { words } = makeLanguage(code);
  const any = { value: "any", label: words("h5p.any") };
  return [
    { name: "kind", type: "select", label: words("h5p.kind"), default: "any",
      options: [any, ...KIND_NAMES.map((k) => ({ value: k, label: words("kind." + k) }))] },
    { name: "solid", type: "select", label: words("h5p.solid"), default: "any",
      options: [any, ...solids.map((s) => ({ value: s, label: words("solid." + s) }))] },
    { name: "tasks", type: "number", label: words("h5p.tasks"), default: 1, min: 1, max: 99 },
    { name: "pass", type: "number", label: words("h5p.pass"), default: 1, min: 1, max: 99, description: words("h5p.passHelp") },
    // A checkbox for each lock, labelled in the teacher's language: no name to mistype.
    { name: "locks", type: "group", label: words("h5p.locks"), description: words("h5p.locksHelp"), optional: true,
      fields: locks.map((lock) => ({ name: lock, type: "boolean", label: words("lock." + lock), default: false })) },
    { name: "behaviour", type: "group", label: words("h5p.behaviour"), importance: "low",
      fields: [{ name: "enableShowMe", type: "boolean", label: words("h5p.showMe"), default: true },
               { name: "enableNewExercise", type: "boolean", label: words("h5p.newExercise"), default: true }] },
  ];
}

fs.writeFileSync(path.join(library, "semantics.json"), JSON.stringify(fields("en"), null, 2) + "\n");
fs.mkdirSync(path.join(library, "language"), { recursive: true });
// A language file keeps the semantics' shape with its words only (what H5P's editor translates).
const labels = (field) => ({ label: field.label, ...(field.description ? { description: field.description } : {}),
                             ...(field.options ? { options: field.options.map((o) => ({ label: o.label })) } : {}),
                             ...(field.fields ? { fields: field.fields.map(labels) } : {}) });
for (const code of Object.keys(CATALOGUES).filter((l) => l !== "en"))
  fs.writeFileSync(path.join(library, "language", code + ".json"), JSON.stringify({ semantics: fields(code).map(labels) }, null, 2) + "\n");
