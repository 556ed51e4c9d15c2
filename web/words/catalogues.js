// The languages the page and the exercise speak, each one catalogue of
// web/words/ by its code: one list, read by the choice of language, the
// H5P editor's language files and the tests.
import ar from "./ar.js";
import de from "./de.js";
import en from "./en.js";
import es from "./es.js";
import fr from "./fr.js";

export const CATALOGUES = Object.freeze({ en, de, fr, es, ar });
