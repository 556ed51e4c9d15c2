// The page's script parts (web/page/) as Node runs them, without a browser:
// each part is a classic script, and the parts given are run in order in one
// context of their own, as the built page.js runs them in one function.
"use strict";

const fs = require("fs");
const path = require("path");
const vm = require("vm");

const WEB = path.join(__dirname, "..", "..", "web");
// A part's file: the page's by its name ("number_text"), another's by its folder ("exercise/kinds").
const file = (name) => path.join(WEB, name.includes("/") ? name : "page/" + name) + ".js";

// The names asked for, from the parts given (["number_text", ...]), run
// with these globals beside the language's own and the address's.
// The words' catalogues, each language's file, come with "strings", as in the built script.
const catalogues = () => fs.readdirSync(path.join(WEB, "words")).filter((f) => f.endsWith(".js")).sort().map((f) => "words/" + f.slice(0, -3));

function parts(names, wanted, globals = {}) {
  const context = vm.createContext({ URL, URLSearchParams, ...globals });
  for (const name of names.flatMap((n) => (n === "strings" ? [n, ...catalogues()] : [n])))
    vm.runInContext(fs.readFileSync(file(name), "utf8"), context, { filename: name + ".js" });
  return vm.runInContext("({" + wanted.join(", ") + "})", context);
}

// Every part's source, by name, of the page and the exercise.
function sources() {
  const all = {};
  for (const folder of ["page", "exercise", "h5p", "words"])
    for (const f of fs.readdirSync(path.join(WEB, folder)).filter((f) => f.endsWith(".js")))
      all[folder === "page" ? f.slice(0, -3) : folder + "/" + f.slice(0, -3)] = fs.readFileSync(path.join(WEB, folder, f), "utf8");
  return all;
}

// A value of the parts' own window as a plain one of this window, to compare.
const plain = (v) => JSON.parse(JSON.stringify(v));

module.exports = { parts, sources, plain, catalogues };
