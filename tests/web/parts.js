// The page's script parts (web/page/) as Node runs them, without a browser:
// each part is a classic script, and the parts given are run in order in one
// context of their own, as the built page.js runs them in one function.
"use strict";

const fs = require("fs");
const path = require("path");
const vm = require("vm");

const FOLDER = path.join(__dirname, "..", "..", "web", "page");

// The names asked for, from the parts given (["number_text", ...]), run
// with these globals beside the language's own and the address's.
function parts(names, wanted, globals = {}) {
  const context = vm.createContext({ URL, URLSearchParams, ...globals });
  for (const name of names) vm.runInContext(fs.readFileSync(path.join(FOLDER, name + ".js"), "utf8"), context,
                                            { filename: name + ".js" });
  return vm.runInContext("({" + wanted.join(", ") + "})", context);
}

// Every part's source, by name.
function sources() {
  return Object.fromEntries(fs.readdirSync(FOLDER).filter((f) => f.endsWith(".js"))
    .map((f) => [f.slice(0, -3), fs.readFileSync(path.join(FOLDER, f), "utf8")]));
}

// A value of the parts' own window as a plain one of this window, to compare.
const plain = (v) => JSON.parse(JSON.stringify(v));

module.exports = { parts, sources, plain };
