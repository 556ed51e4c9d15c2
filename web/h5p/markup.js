// The page's and the exercise's markup built inside another page's element:
// their HTML files' bodies (our own, written by hand: elements closed,
// attributes quoted) read as a tree of [tag, {attributes}, ...children]
// and text, and built with
// every id (and what names one: for, the aria references, #links) and
// every input's name (a radio group) given a prefix of this instance's, so that several share a document, and the
// name as written kept in data-id for the scoped style sheet; tags renamed
// as renamed says ({main: "div"}: a page's landmarks inside another's).
const ID_LISTS = new Set(["for", "aria-labelledby", "aria-describedby", "aria-controls", "aria-owns", "list", "headers"]);

const VOID = new Set(["input", "img", "br", "hr", "meta", "link", "source", "col", "wbr"]);
const ENTITIES = { amp: "&", lt: "<", gt: ">", quot: '"', apos: "'", nbsp: "\u00a0" };
const text = (t) => t.replace(/&(#x?[0-9a-f]+|\w+);/gi, (all, e) =>
  e[0] === "#" ? String.fromCodePoint(parseInt(e.slice(e[1] === "x" ? 2 : 1), e[1] === "x" ? 16 : 10)) : ENTITIES[e] ?? all);

// Text of spaces alone at the ends of an element's children says nothing.
const trim = (node) => {
  if (typeof node === "string") return node;
  const kids = node.slice(2).map(trim);
  while (kids.length && kids[0] === " ") kids.shift();
  while (kids.length && kids[kids.length - 1] === " ") kids.pop();
  return [node[0], node[1], ...kids];
};

// The <body> of an HTML file of ours as a tree's list of nodes.
export function markupOf(html) {
  const body = html.slice(html.indexOf(">", html.indexOf("<body")) + 1, html.lastIndexOf("</body>")).replace(/<!--[\s\S]*?-->/g, "");
  const root = ["body", {}];
  const open = [root];
  for (const [, close, tag, attributes, selfClosed, words] of body.matchAll(/<(\/?)([a-z][a-z0-9-]*)((?:\s+[a-z:-]+(?:="[^"]*")?)*)\s*(\/?)>|([^<]+)/gi)) {
    const here = open[open.length - 1];
    if (words !== undefined) {
      const t = text(words.replace(/\s+/g, " "));
      if (t !== " " || here.length > 2) here.push(t);
    } else if (close) {
      if (open.pop()[0] !== tag.toLowerCase()) throw new Error(`</${tag}> closes another element`);
    } else {
      const element = [tag.toLowerCase(), Object.fromEntries([...attributes.matchAll(/([a-z:-]+)(?:="([^"]*)")?/gi)].map((a) => [a[1], text(a[2] ?? "")]))];
      here.push(element);
      if (!VOID.has(element[0]) && !selfClosed) open.push(element);
    }
  }
  if (open.length !== 1) throw new Error(`<${open[open.length - 1][0]}> is never closed`);
  return trim(root).slice(2);
}

export function buildMarkup(tree, prefix, renamed = {}) {
  const make = (node) => {
    if (typeof node === "string") return document.createTextNode(node);
    const [tag, attributes, ...children] = node;
    const element = document.createElement(renamed[tag] || tag);
    for (const [name, value] of Object.entries(attributes)) {
      if (name === "id") {
        element.id = prefix + value;
        element.dataset.id = value;
      } else if (name === "name" && tag === "input") {
        element.name = prefix + value;  // a radio group of this instance's, which arrow keys keep to
      } else if (ID_LISTS.has(name)) {
        element.setAttribute(name, value.split(/\s+/).map((id) => prefix + id).join(" "));
      } else if (name === "href" && value.startsWith("#")) {
        element.setAttribute(name, "#" + prefix + value.slice(1));
      } else {
        element.setAttribute(name, value);
      }
    }
    for (const child of children) element.append(make(child));
    return element;
  };
  return tree.map(make);
}
