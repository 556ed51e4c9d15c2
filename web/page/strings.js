// The page's words in the language it speaks: one catalogue per language
// (web/words/), English the fallback of every key. useLanguage() picks the
// language asked for, else the first of the reader's preferred ones that a
// catalogue has, else English; words() fills a sentence's named
// placeholders ({field}).
const CATALOGUES = {};
let language = "en";

// The language: asked (a tag such as "de" or "de-AT", or null), else the
// first of preferred (navigator.languages) that has a catalogue, by its
// primary subtag; else English. A language without one falls back quietly.
function useLanguage(asked, preferred = []) {
  const has = (tag) => typeof tag === "string" && Object.prototype.hasOwnProperty.call(CATALOGUES, tag.toLowerCase().split("-")[0]);
  const chosen = [asked, ...preferred].find(has);
  language = chosen ? chosen.toLowerCase().split("-")[0] : "en";
  return language;
}
const languageNow = () => language;

// The language a query asks for (lang=de, its last place), or null: a tag
// of letters and hyphens only; one without a catalogue falls back quietly.
function languageAsked(search) {
  const asked = new URLSearchParams(search).getAll("lang").pop();
  return asked && /^[A-Za-z]{2,3}(-[A-Za-z0-9]{1,8})*$/.test(asked) ? asked : null;
}

// A key's sentence in the page's language, else in English; undefined when neither has it.
function catalogued(key) {
  for (const catalogue of [CATALOGUES[language], CATALOGUES.en])
    if (catalogue && Object.prototype.hasOwnProperty.call(catalogue, key)) return catalogue[key];
  return undefined;
}

function words(key, values = {}) {
  return catalogued(key).replace(/\{(\w+)\}/g, (_, name) => String(values[name]));
}

// A name the program gives (a solid's, a button's caption, what a row
// does) in the language's words, by its key ("solid.cube", "does.x"), or
// as the program gives it when no catalogue has the key.
function named(key, given) {
  const text = catalogued(key);
  return text === undefined ? given : text;
}
// A solid's name, by the program's.
const solidName = (name) => named("solid." + name, name);

// A refusal: an Error of its Type whose message is the words of code in
// the page's language, and whose code (the words' key) and field (the
// field or option refused) stay the same in every language.
function refusal(Type, code, field, values = {}) {
  const error = new Type(words(code, { field, ...values }));
  error.code = code;
  error.field = field;
  return error;
}

// The language asked (else the reader's), given to markup: root takes its
// lang and dir, the elements in body their words.
function speakIn(root, body, asked) {
  useLanguage(asked, navigator.languages || []);
  root.lang = language;
  root.dir = words("language.dir");
  wordsIntoMarkup(body);
}

// The markup's own words: each element's data-word as its text, and
// data-word-label, data-word-title as its aria-label and title.
function wordsIntoMarkup(root) {
  for (const e of root.querySelectorAll("[data-word]")) e.textContent = words(e.dataset.word);
  for (const e of root.querySelectorAll("[data-word-label]")) e.setAttribute("aria-label", words(e.dataset.wordLabel));
  for (const e of root.querySelectorAll("[data-word-title]")) e.title = words(e.dataset.wordTitle);
}

