// A new element of the page's, with its text and class if given.
export function element(tag, text, className) {
  const e = document.createElement(tag);
  if (text !== undefined) e.textContent = text;
  if (className) e.className = className;
  return e;
}

// An element's text, written only when it changes: the page is not laid out again for nothing.
// A text alone is changed in place, not replaced by a new node.
export function setText(e, text) {
  if (e.textContent === text) return;
  const only = e.firstChild;
  if (only && only === e.lastChild && only.nodeType === Node.TEXT_NODE && text) only.data = text;
  else e.textContent = text;
}

// An element's title, or an attribute (its value as text), likewise.
export function setTitle(e, text) {
  if (e.title !== text) e.title = text;
}
export function setAttribute(e, name, value) {
  const text = String(value);
  if (e.getAttribute(name) !== text) e.setAttribute(name, text);
}
