// Veltrano's page for the exercise alone (exercise.html): this folder's, or
// one of a listed origin named by ?page=, framed in a sandbox with no
// referrer, its height followed, loaded again whenever someone else takes
// the frame elsewhere, and what lies under the frame shown once that
// height has held.
import { floatText, quoted } from "../words/number_text.js";
import { veltranoClient } from "../client/client.js";
import { originOf, originsOf } from "./origins.js";

// The page: this folder's index.html, or one named by ?page=, which is
// that same file (the address of its folder, or of the file) or a page of
// an origin the frame's data-page-origins lists, and nothing else: a link
// must not be able to put another page before the student, nor one of
// this origin that could read what the exercise keeps.
export function pageUrl(query, frame, language) {
  const own = new URL("index.html", location.href);
  const asked = query.get("page");
  if (asked === null) return own;
  let url = null;
  try {
    url = new URL(asked, location.href);
  } catch (e) {
    // refused below
  }
  const folder = own.pathname.slice(0, -"index.html".length);
  const ownFile = url && url.protocol === own.protocol && url.host === own.host && (url.pathname === own.pathname || url.pathname === folder);
  const others = originsOf(frame.dataset.pageOrigins);
  if (url && (ownFile || (originOf(url.href) && others.includes(url.origin)))) return url;
  const words = language.words("pageNotListed", { others: others.length ? language.words("pageOthers", { origins: others.join(", ") }) : "",
                                                  named: quoted(asked, 60) });
  throw Object.assign(new Error(words), { code: "pageNotListed" });
}

// The page in the frame, with the first task's options, its state
// ({direction, goal, camera: {yaw, pitch} or none}) and the exercise's
// language, so that it starts as the task wants it and nothing moves when
// the task is set. A load of the frame that the exercise did not cause
// (the frame taken to another page, by that page or by another window) is
// a loss: lost() is told, and again() puts a fresh frame of the exercise's
// own page in its place. {page (the client of the page the exercise trusts
// now), frame (the frame that holds it now), again()}.
export function framePage(frame, url, options, state, language, lost) {
  const { lock, ...named } = options;  // each option as the kind's row has it, the locks listed
  url.search = [...Object.entries(named).map(([name, value]) => `${name}=${value}`), `lock=${lock.join(",")}`, "touch=direct",
                `lang=${language.code}`].join("&");
  url.hash = "direction=" + state.direction.map(floatText).join(",") + (state.goal ? "&goal=" + state.goal.map(floatText).join(",") : "") +
    (state.camera ? `&yaw=${floatText(state.camera.yaw)}&pitch=${floatText(state.camera.pitch)}` : "");
  // Opened from disk, the page can only load its files in a frame of its
  // own origin; ?page= then names only the file beside this one.
  if (url.protocol === "file:") frame.removeAttribute("sandbox");
  let current = frame, client = null;
  const load = (f) => {
    let ours = true;
    f.addEventListener("load", () => { if (ours) ours = false; else if (f === current) lost(); });
    f.src = url.href;
    client = veltranoClient(f, { fitHeight: true });
  };
  load(frame);
  return {
    get page() { return client; },
    get frame() { return current; },
    again() {
      const fresh = current.cloneNode(false);
      fresh.removeAttribute("src");
      fresh.style.height = current.style.height;
      current.replaceWith(fresh);
      current = fresh;
      load(fresh);
      return client;
    },
  };
}

// Tabbed into the frame (to its pad, say), the exercise scrolls it up to
// the window's top, so that the picture, the pad and its feedback, which
// the page fits into the window's height, are in view together; a tap or
// a click moves nothing under the finger.
export function keepInViewOnTab(frameNow, life) {
  let tabbedAt = -Infinity;
  life.on(document, "keydown", (e) => { if (e.key === "Tab") tabbedAt = performance.now(); }, true);
  life.on(window, "blur", () => setTimeout(() => {
    const frame = frameNow();
    if (document.activeElement !== frame || performance.now() - tabbedAt > 1000) return;
    const top = frame.getBoundingClientRect().top;
    if (top > 0 && frame.offsetHeight > window.innerHeight - top) window.scrollBy(0, top);
  }));
}

// What lies under the frame shows once the frame's height has held for a
// few frames (or after two seconds, whatever it does): nothing jumps.
export function shownWhenSettled(frame, body) {
  let last = -1, still = 0;
  const until = performance.now() + 2000;
  const look = () => {
    const height = frame.offsetHeight;
    still = height === last ? still + 1 : 0;
    last = height;
    if (still >= 5 || performance.now() > until) body.classList.remove("settling");
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}
