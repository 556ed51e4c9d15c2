// An exercise built on Veltrano's public API only: it embeds the page with
// the numbers hidden and everything but the direction locked, sets a goal,
// follows the change events and says when the student has reached it. It
// works from any origin: ?page=URL names where the page is (this folder by
// default; another origin only when listed), ?goal=NAME picks a goal
// instead of chance. The page runs in a sandboxed frame: whatever is there
// cannot reach this page or navigate the tab, and the exercise takes its
// events only as far as they are well formed.
const TOLERANCE = 0.005;
// The classical projections the page offers, but the one the direction
// starts at (whose entries are 0), then two of plain entries.
const GOALS = [
  ...PRESETS.filter((p) => projectionEntries(p.direction).some((e) => e !== 0)).map((p) => ({
    name: p.id, entries: projectionEntries(p.direction),
    text: words("goal." + p.id),
  })),
  { name: "quarter", text: "Make entry (1, 3) of the projection matrix 0.25 and entry (2, 3) −0.5.",
    entries: [0.25, -0.5] },
  { name: "steep", text: "Make entry (1, 3) of the projection matrix −0.6 and entry (2, 3) 0.2.",
    entries: [-0.6, 0.2] },
];

const $ = (id) => document.getElementById(id);
const query = new URLSearchParams(location.search);

// The page: this folder's, or one named by ?page=, which may be of this
// origin (a file beside this one, when opened from disk) or of an origin
// the frame's data-page-origins lists, and nothing else: a link must not
// be able to put another page before the student.
function pageUrl() {
  const named = query.get("page");
  if (named === null) return new URL("index.html", location.href);
  let url = null;
  try {
    url = new URL(named, location.href);
  } catch (e) {
    // refused below
  }
  const listed = ($("frame").dataset.pageOrigins || "").split(/\s+/).filter((o) => o);
  const here = location.protocol === "file:" ? url && url.protocol === "file:" : url && url.origin === location.origin;
  if (url && (here || ((url.protocol === "https:" || url.protocol === "http:") && listed.includes(url.origin))))
    return url;
  throw new Error("?page= names Veltrano's page on this site" +
                  (listed.length ? " or on " + listed.join(", ") : "") + "; not \u201c" + quoted(named, 60) + "\u201d.");
}

function note(text) {
  $("note").textContent = text;
  $("note").hidden = !text;
}

// A state as Veltrano's page sends it: its matrix four rows of four numbers.
const isState = (s) => !!s && typeof s === "object" && Array.isArray(s.matrix) && s.matrix.length === 4 &&
  s.matrix.every((row) => Array.isArray(row) && row.length === 4 && row.every((e) => typeof e === "number" && Number.isFinite(e)));

let goal = null;
let veltrano = null;

function choose(name) {
  const others = GOALS.filter((g) => g !== goal);
  goal = name ? GOALS.find((g) => g.name === name) : others[Math.floor(Math.random() * others.length)];
  $("task").textContent = goal.text;
  $("verdict").textContent = "";
  $("verdict").classList.remove("solved");
}

function check(state) {
  if (!isState(state)) {
    note("The page in the frame sent something that is not Veltrano's state; the exercise waits for the page to answer as it should.");
    return;
  }
  const entries = [state.matrix[0][2], state.matrix[1][2]];
  const solved = entries.every((e, k) => Math.abs(e - goal.entries[k]) <= TOLERANCE);
  const verdict = $("verdict");
  if (solved && !verdict.classList.contains("solved")) {
    verdict.textContent = "Solved: entries (1, 3) and (2, 3) are " + entries.map((e) => e.toFixed(3)).join(" and ") + ".";
    verdict.classList.add("solved");
  } else if (!solved && verdict.classList.contains("solved")) {
    verdict.textContent = "Not any more: the direction moved away from the goal.";
    verdict.classList.remove("solved");
  }
}

function start() {
  $("tolerance").textContent = String(TOLERANCE);
  let url;
  try {
    url = pageUrl();
  } catch (e) {
    $("task").textContent = "The exercise cannot start.";
    note(e.message);
    return;
  }
  const wanted = query.get("goal");
  if (wanted !== null && !GOALS.some((g) => g.name === wanted)) {
    $("task").textContent = "?goal= is one of " + GOALS.map((g) => g.name).join(", ") + ".";
    return;
  }
  url.search = "panel=0&lock=solid,aids,turn,camera&mode=direction";
  url.hash = "";
  const frame = $("frame");
  // Opened from disk, the page can only load its files in a frame of its
  // own origin; ?page= then names only a file beside this one.
  if (url.protocol === "file:") frame.removeAttribute("sandbox");
  frame.src = url.href;
  veltrano = veltranoClient(frame);
  choose(wanted);
  veltrano.ready.then(() => {
    veltrano.on("change", check);
    $("next").addEventListener("click", () => {
      choose(null);
      veltrano.setState({ direction: PRESETS.find((p) => p.id === "orthographic").direction });
    });
  }, (e) => {
    $("task").textContent = "The exercise cannot start.";
    note("The picture cannot run here: " + e.message);
  });
}

start();
