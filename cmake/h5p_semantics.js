// Writes the H5P library's semantics.json, in English, and a language file
// for every other catalogue (language/de.json, ...), all from the words'
// catalogues: the editor's labels, the kinds' and the solids' names.
//   node h5p_semantics.js web/ library-folder '["match",...]' '["cube",...]' '["solid",...]'
"use strict";
const fs = require("fs");
const path = require("path");
const vm = require("vm");

const [web, library, kindsJson, solidsJson, locksJson] = process.argv.slice(2);
const [kinds, solids, locks] = [kindsJson, solidsJson, locksJson].map((j) => JSON.parse(j));
const context = vm.createContext({});
const parts = ["page/strings.js", ...fs.readdirSync(path.join(web, "words")).filter((f) => f.endsWith(".js")).sort().map((f) => "words/" + f)];
for (const part of parts) vm.runInContext(fs.readFileSync(path.join(web, part), "utf8"), context, { filename: part });
const { CATALOGUES } = vm.runInContext("({ CATALOGUES })", context);

// The fields in the language's words; English's are the semantics themselves.
function fields(language) {
  const w = (key, values = {}) => vm.runInContext(`useLanguage(${JSON.stringify(language)}); words(${JSON.stringify(key)}, ${JSON.stringify(values)})`, context);
  const any = { value: "any", label: w("h5p.any") };
  return [
    { name: "kind", type: "select", label: w("h5p.kind"), default: "any",
      options: [any, ...kinds.map((k) => ({ value: k, label: w("kind." + k) }))] },
    { name: "solid", type: "select", label: w("h5p.solid"), default: "any",
      options: [any, ...solids.map((s) => ({ value: s, label: w("solid." + s) }))] },
    { name: "tasks", type: "number", label: w("h5p.tasks"), default: 1, min: 1, max: 99 },
    { name: "pass", type: "number", label: w("h5p.pass"), default: 1, min: 1, max: 99, description: w("h5p.passHelp") },
    { name: "locks", type: "text", label: w("h5p.locks"), optional: true, default: "",
      description: w("h5p.locksHelp", { locks: locks.join(", ") }) },
  ];
}

fs.writeFileSync(path.join(library, "semantics.json"), JSON.stringify(fields("en"), null, 2) + "\n");
fs.mkdirSync(path.join(library, "language"), { recursive: true });
// A language file keeps the semantics' shape with its words only (what H5P's editor translates).
const words = (field) => ({ label: field.label, ...(field.description ? { description: field.description } : {}),
                            ...(field.options ? { options: field.options.map((o) => ({ label: o.label })) } : {}) });
for (const language of Object.keys(CATALOGUES).filter((l) => l !== "en"))
  fs.writeFileSync(path.join(library, "language", language + ".json"), JSON.stringify({ semantics: fields(language).map(words) }, null, 2) + "\n");
