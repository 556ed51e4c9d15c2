// What the page's unit tests share of its modules, which they import
// directly from web/: the folder, every module's source by its name (for
// the tests of what the sources ask for), and the page's words in English.
import fs from "fs";
import path from "path";
import { fileURLToPath } from "url";
import { makeLanguage } from "../../web/words/language.js";
// Every catalogue at hand, as the H5P library has them, so that a test may speak any language.
import "../../web/words/catalogues.js";

export const WEB = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "..", "web");

// Every module's source, by its path under web/ without ".js" ("page/link", "words/en").
export function sources() {
  const all = {};
  const walk = (folder) => {
    for (const entry of fs.readdirSync(path.join(WEB, folder), { withFileTypes: true })) {
      const name = path.posix.join(folder, entry.name);
      if (entry.isDirectory()) walk(name);
      else if (entry.name.endsWith(".js")) all[name.slice(0, -3)] = fs.readFileSync(path.join(WEB, name), "utf8");
    }
  };
  for (const folder of ["page", "exercise", "h5p", "words", "client"]) walk(folder);
  return all;
}

// A value of a page's window as a plain one of this one, to compare.
export const plain = (v) => JSON.parse(JSON.stringify(v));

// The page's words in English, as the page speaks them.
export const english = makeLanguage("en");
