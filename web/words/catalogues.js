// Every language's catalogue at once, each of web/words/ by its code, for
// what speaks them all in one document (the H5P library, several
// instances in several languages), the H5P editor's language files and the
// tests; importing it makes each one a language can be made of. The page
// and the exercise alone load only the one they speak (load.js).
import ar from "./ar.js";
import de from "./de.js";
import en from "./en.js";
import es from "./es.js";
import fr from "./fr.js";
import { LANGUAGES } from "./codes.js";
import { addCatalogue } from "./language.js";

export const CATALOGUES = Object.freeze({ en, de, fr, es, ar });
for (const code of LANGUAGES) {
  if (!CATALOGUES[code]) throw new Error(`web/words/catalogues.js lacks the language "${code}" of codes.js`);
  addCatalogue(code, CATALOGUES[code]);
}
for (const code of Object.keys(CATALOGUES))
  if (!LANGUAGES.includes(code)) throw new Error(`web/words/codes.js lacks the language "${code}" of catalogues.js`);
