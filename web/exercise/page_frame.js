// Veltrano's page for the exercise alone (exercise.html): this folder's, or
// one named by ?page=, framed in a sandbox, its height followed, and what
// lies under the frame shown once that height has held.
import { floatText, quoted } from "../words/number_text.js";
import { veltranoClient } from "../client/client.js";

const origins = (list) => (list || "").split(/\s+/).filter((o) => o);

// The page: this folder's, or one named by ?page=, which may be of this
// origin (a file beside this one, when opened from disk) or of an origin
// the frame's data-page-origins lists, and nothing else: a link must not
// be able to put another page before the student.
export function pageUrl(query, frame, language) {
  const asked = query.get("page");
  if (asked === null) return new URL("index.html", location.href);
  let url = null;
  try {
    url = new URL(asked, location.href);
  } catch (e) {
    // refused below
  }
  const others = origins(frame.dataset.pageOrigins);
  const here = location.protocol === "file:" ? url && url.protocol === "file:" : url && url.origin === location.origin;
  if (url && (here || ((url.protocol === "https:" || url.protocol === "http:") && others.includes(url.origin)))) return url;
  throw new Error(language.words("pageNotListed", { others: others.length ? language.words("pageOthers", { origins: others.join(", ") }) : "",
                                                    named: quoted(asked, 60) }));
}

// The page in the frame, with the first task's options, its state
// ({direction, goal}) and the exercise's language, so that it starts as
// the task wants it and nothing moves when the task is set: its client.
export function framePage(frame, url, options, state, language) {
  const { panel, mode, lock } = options;
  url.search = `panel=${panel}&mode=${mode}&lock=${lock.join(",")}&touch=direct&lang=${language.code}`;
  url.hash = "direction=" + state.direction.map(floatText).join(",") + (state.goal ? "&goal=" + state.goal.map(floatText).join(",") : "");
  // Opened from disk, the page can only load its files in a frame of its
  // own origin; ?page= then names only a file beside this one.
  if (url.protocol === "file:") frame.removeAttribute("sandbox");
  frame.src = url.href;
  return veltranoClient(frame, { fitHeight: true });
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
