// The page's and the exercise's markup built inside another page's element:
// every id (and what names one: for, the aria references, #links) and
// every input's name (a radio group) given a prefix of this instance's, so that several share a document, and the
// name as written kept in data-id for the scoped style sheet; tags renamed
// as renamed says ({main: "div"}: a page's landmarks inside another's).
const ID_LISTS = new Set(["for", "aria-labelledby", "aria-describedby", "aria-controls", "aria-owns", "list", "headers"]);

function buildMarkup(tree, prefix, renamed = {}) {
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
