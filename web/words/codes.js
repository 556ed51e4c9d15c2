// The languages there are, by their codes: one list, read by the choice
// of language (which needs no catalogue to choose), the build (each is a
// file of its own beside the page, words/<code>.js) and
// web/words/catalogues.js, which holds them all.
export const LANGUAGES = Object.freeze(["en", "de", "fr", "es", "ar"]);
