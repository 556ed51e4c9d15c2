// A language as one instance (a page, an exercise) speaks it: its
// catalogue, with English's sentence for any key it lacks, its numbers
// with its decimal mark, its vectors and lists with its separators. The
// language is the instance's, never the module's: two instances in two
// languages share a document.
import { LANGUAGES } from "./codes.js";
import { floatText, peopleNumber, quoted } from "./number_text.js";

const has = (object, key) => Object.prototype.hasOwnProperty.call(object, key);
// The catalogues at hand, by code, once added (catalogues.js adds them
// all; the page and the exercise alone load only the one they speak).
const catalogues = new Map();
const OWN_KEYS = ["language.name", "language.dir", "number.decimal", "number.separator", "list.separator", "sentence.separator"];

// Adds code's catalogue, if it is one of the languages and reads as one: a
// plain object of sentences, its own keys among them; else nothing.
export function addCatalogue(code, words) {
  if (!LANGUAGES.includes(code) || catalogues.has(code) || !words || typeof words !== "object" || Array.isArray(words)) return false;
  if (!OWN_KEYS.every((key) => has(words, key)) || !Object.values(words).every((text) => typeof text === "string")) return false;
  catalogues.set(code, Object.freeze({ ...words }));
  return true;
}

// Whether code's catalogue is at hand.
export const hasCatalogue = (code) => catalogues.has(code);
// A language tag's primary subtag, when a catalogue has it ("de-AT" is "de").
const primary = (tag) => (typeof tag === "string" ? tag.toLowerCase().split("-")[0] : "");

// The language to speak: asked (a tag such as "de" or "de-AT", or null),
// else the first of preferred (navigator.languages) that a catalogue has,
// by its primary subtag; else English.
export function chooseLanguage(asked, preferred = []) {
  const chosen = [asked, ...preferred].find((tag) => LANGUAGES.includes(primary(tag)));
  return chosen ? primary(chosen) : "en";
}

// The language a query asks for (lang=de, its last place), or null: a tag
// of letters and hyphens only.
export function languageAsked(search) {
  const asked = new URLSearchParams(search).getAll("lang").pop();
  return asked && /^[A-Za-z]{2,3}(-[A-Za-z0-9]{1,8})*$/.test(asked) ? asked : null;
}

// First-strong isolates, so that in right-to-left text a number, a
// vector or an entry keeps its own order (an isolate with no letter in it
// runs left to right) and a name in Arabic stays right to left.
const FSI = "\u2068", PDI = "\u2069";

// The language of code (a catalogue's), as an instance speaks it.
export function makeLanguage(code) {
  const english = catalogues.get("en") || {};
  const own = catalogues.get(code) || english;
  const catalogued = (key) => (has(own, key) ? own[key] : has(english, key) ? english[key] : undefined);
  const dir = catalogued("language.dir");
  const filled = dir === "rtl" ? (value) => FSI + String(value) + PDI : String;
  // A key's sentence with its named placeholders ({field}) filled, each
  // value isolated in right-to-left text.
  const words = (key, values = {}) => {
    const text = catalogued(key);
    if (typeof text !== "string") throw new Error(`no words for the key "${key}", not even in English`);
    return text.replace(/\{(\w+)\}/g, (_, name) => filled(values[name]));
  };
  // A name the program gives (a solid's, a caption, what a row does) by
  // its key, or as the program gives it when no catalogue has the key.
  const named = (key, given) => {
    const text = catalogued(key);
    return text === undefined ? given : text;
  };
  const mark = words("number.decimal");
  const number = (x) => peopleNumber(x, mark);
  // The exact float, as the link writes it, with a minus sign and the language's mark.
  const exact = (x) => floatText(x).replace(/^-/, "\u2212").replace(".", mark);
  const vectorOf = (write) => (v) => "(" + v.map(write).join(words("number.separator")) + ")";
  return Object.freeze({
    code: catalogues.has(code) ? code : "en",
    dir,
    words, named, number, exact,
    // (0.5, 2) or, where the comma is the decimal mark, (0,5; 2); exactly: each float whole.
    vector: vectorOf(number),
    exactVector: vectorOf(exact),
    list: (items) => items.join(words("list.separator")),
    solidName: (name) => named("solid." + name, name),
  });
}

// The note for a language asked (lang=it) that is not there, or whose
// catalogue could not be loaded, or null: it names the languages there
// are (or the file) and the one spoken instead.
export function languageRefused(asked, language) {
  if (!asked || primary(asked) === language.code) return null;
  const spoken = language.words("language.name");
  if (LANGUAGES.includes(primary(asked)))
    return language.words("languageNotLoaded", { option: "lang=" + quoted(asked), file: "words/" + primary(asked) + ".js", spoken });
  return language.words("noLanguage", { option: "lang=" + quoted(asked), languages: LANGUAGES.join(", "), spoken });
}

// A refusal: an Error of its Type whose message is the words of code in
// the language, and whose code (the words' key) and field (the field or
// option refused) stay the same in every language.
export function refusal(language, Type, code, field, values = {}) {
  const error = new Type(language.words(code, { field, ...values }));
  error.code = code;
  error.field = field;
  return error;
}

// The markup's own words: each element's data-word as its text, and
// data-word-label, data-word-title as its aria-label and title; root
// takes the language's lang and dir.
export function speakInMarkup(language, root, body) {
  root.lang = language.code;
  root.dir = language.dir;
  for (const e of body.querySelectorAll("[data-word]")) e.textContent = language.words(e.dataset.word);
  for (const e of body.querySelectorAll("[data-word-label]")) e.setAttribute("aria-label", language.words(e.dataset.wordLabel));
  for (const e of body.querySelectorAll("[data-word-title]")) e.title = language.words(e.dataset.wordTitle);
}
