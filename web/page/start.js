// The page alone in its document (index.html): one picture, its markup the
// document's. The entry of page.js: the page starts once the words of the
// language it speaks are at hand.
import { startPage, spokenCode } from "./main.js";
import { loadCatalogue } from "../words/load.js";

const host = {
  $: (id) => document.getElementById(id),
  id: (name) => name,
  body: document.body,
  root: document.documentElement,
  standalone: true,
  // veltrano.js comes after this script: both have run when the document's content is loaded.
  begin: new Promise((resolve) => document.addEventListener("DOMContentLoaded", resolve, { once: true })),
};
loadCatalogue(spokenCode(host)).then(() => startPage(host));
