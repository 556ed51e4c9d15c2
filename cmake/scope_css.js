// Writes a style sheet of a whole page as one for that page's markup built
// inside another page's element: every rule limited to that element,
// :root and html meaning the element itself, body the element inside it
// that stands for the body, and #name the element whose data-id is name
// (its id there carries a prefix of its own):
//   node scope_css.js out.css page.css .veltrano-page .veltrano-page-body [more.css .scope .body ...]
"use strict";
const fs = require("fs");

const [output, ...groups] = process.argv.slice(2);
let scope, body;

// Splits at the commas not inside parentheses.
function splitList(list) {
  const out = [];
  let depth = 0, start = 0;
  for (let k = 0; k < list.length; ++k) {
    if (list[k] === "(") depth += 1;
    else if (list[k] === ")") depth -= 1;
    else if (list[k] === "," && depth === 0) {
      out.push(list.slice(start, k));
      start = k + 1;
    }
  }
  out.push(list.slice(start));
  return out.map((s) => s.trim()).filter((s) => s);
}

function scoped(selector) {
  const s = selector.replace(/#([A-Za-z][\w-]*)/g, '[data-id="$1"]');
  if (/^(:root|html)(?![\w-])/.test(s)) return s.replace(/^(:root|html)/, scope);
  if (/^body(?![\w-])/.test(s)) return s.replace(/^body/, body);
  return scope + " " + s;
}

// Rules and blocks of rules (@media, @supports, @container) in turn.
function walk(text) {
  let out = "", k = 0;
  while (k < text.length) {
    const open = text.indexOf("{", k);
    if (open < 0) break;
    const head = text.slice(k, open).trim();
    let depth = 1, end = open + 1;
    while (depth && end < text.length) {
      if (text[end] === "{") depth += 1;
      else if (text[end] === "}") depth -= 1;
      end += 1;
    }
    const inner = text.slice(open + 1, end - 1);
    if (/^@(media|supports|container)/.test(head)) out += `${head} {\n${walk(inner)}}\n`;
    else if (head.startsWith("@")) out += `${head} {${inner}}\n`;
    else out += `${splitList(head).map(scoped).join(", ")} {${inner}}\n`;
    k = end;
  }
  return out;
}

let out = "";
for (let k = 0; k + 2 < groups.length; k += 3) {
  [scope, body] = [groups[k + 1], groups[k + 2]];
  out += walk(fs.readFileSync(groups[k], "utf8").replace(/\/\*[\s\S]*?\*\//g, ""));
}
fs.writeFileSync(output, out);
