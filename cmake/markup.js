// Writes the <body> of an HTML file as a script constant, a tree of
// [tag, {attributes}, ...children] and text, for a page that builds the
// same markup inside another page's element (where no HTML file may go):
//   node markup.js index.html PAGE_MARKUP out.js
// The HTML is our own, written by hand: elements closed, attributes quoted.
"use strict";
const fs = require("fs");

const [input, name, output] = process.argv.slice(2);
const html = fs.readFileSync(input, "utf8");
const body = html.slice(html.indexOf(">", html.indexOf("<body")) + 1, html.lastIndexOf("</body>")).replace(/<!--[\s\S]*?-->/g, "");
const VOID = new Set(["input", "img", "br", "hr", "meta", "link", "source", "col", "wbr"]);
const ENTITIES = { amp: "&", lt: "<", gt: ">", quot: '"', apos: "'", nbsp: "\u00a0" };
const text = (t) => t.replace(/&(#x?[0-9a-f]+|\w+);/gi, (all, e) =>
  e[0] === "#" ? String.fromCodePoint(parseInt(e.slice(e[1] === "x" ? 2 : 1), e[1] === "x" ? 16 : 10)) : ENTITIES[e] ?? all);

const root = ["body", {}];
const open = [root];
for (const [, close, tag, attributes, selfClosed, words] of body.matchAll(/<(\/?)([a-z][a-z0-9-]*)((?:\s+[a-z:-]+(?:="[^"]*")?)*)\s*(\/?)>|([^<]+)/gi)) {
  const here = open[open.length - 1];
  if (words !== undefined) {
    const t = text(words.replace(/\s+/g, " "));
    if (t !== " " || here.length > 2) here.push(t);
  } else if (close) {
    if (open.pop()[0] !== tag.toLowerCase()) throw new Error(`${input}: </${tag}> closes another element`);
  } else {
    const element = [tag.toLowerCase(), Object.fromEntries([...attributes.matchAll(/([a-z:-]+)(?:="([^"]*)")?/gi)].map((a) => [a[1], text(a[2] ?? "")]))];
    here.push(element);
    if (!VOID.has(element[0]) && !selfClosed) open.push(element);
  }
}
if (open.length !== 1) throw new Error(`${input}: <${open[open.length - 1][0]}> is never closed`);
// Text of spaces alone at the ends of an element's children says nothing.
const trim = (node) => {
  if (typeof node === "string") return node;
  const kids = node.slice(2).map(trim);
  while (kids.length && kids[0] === " ") kids.shift();
  while (kids.length && kids[kids.length - 1] === " ") kids.pop();
  return [node[0], node[1], ...kids];
};
fs.writeFileSync(output, `// Made from ${input.split("/").pop()} when the page is built.\nconst ${name} = ${JSON.stringify(trim(root).slice(2))};\n`);
