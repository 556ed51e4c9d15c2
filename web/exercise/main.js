// An exercise built on Veltrano's public API only. It embeds the page in a
// sandboxed frame, sets a task of one kind (match the goal's shadow, name
// the projection, reach the matrix entries), follows the change events with
// a closeness meter, says when the student has it, counts attempts and
// time, and reports each answer as an xAPI statement and the end as a
// "solved" event.
//
//   exercise.html?kind=match|name|entries  the kind (else one of chance, each new exercise)
//                &solid=2 or =cube         the solid (else one of chance)
//                &page=URL                 Veltrano's page (this folder's by default; another origin only when listed)
//                &endpoint=...&auth=...&actor=...&registration=...  an xAPI launch
//
// startExercise(host) starts one: host is {$ (an element by its id),
// body, standalone (exercise.html alone: its query, its data-*, a frame
// for the page, messages to its parent, a record store, an LMS), or else
// parameters ({kind, solid, tasks, pass, locks}), veltrano (the page's API
// beside it), actor, answered(statement) and setEnded(standing, ms,
// response)}; it returns what a course may read and do of it.
function startExercise(host) {
  const { $ } = host;
  const alone = !!host.standalone;
  // The language: lang= (or the package's data-lang) alone, the host's inside another page; else the reader's.
  speakIn(alone ? document.documentElement : host.body, host.body,
          alone ? languageAsked(location.search) || languageAsked("?lang=" + ($("exercise").dataset.lang || ""))
                : host.language || document.documentElement.lang || null);
  const query = alone ? new URLSearchParams(location.search) : new URLSearchParams();
  // The teacher's settings: the page's data-* alone, the host's parameters inside another page.
  const given = host.parameters || {};
  const config = alone ? $("exercise").dataset : { kind: given.kind, tasks: given.tasks === undefined ? undefined : String(given.tasks),
                                                   pass: given.pass === undefined ? undefined : String(given.pass) };
  const origins = (list) => (list || "").split(/\s+/).filter((o) => o);
  const listed = (name) => origins(config[name]);
  const activity = location.href.split(/[?#]/)[0];
  const launch = alone ? launchOf(query, activity) : { actor: host.actor || null, endpoint: null, refused: null };
  const random = Math.random;

  let veltrano = null;
  let solids = [];        // the page's solids' names, by number from 1
  let kind = null;        // the kind of this task
  let task = null;        // what the student is to do
  let said = null;        // the closeness band last said
  let settling = null;    // the timer that answers once a good state stays
  let answered = false;   // this task's answer is in
  let shown = false;      // "show me" was asked
  let attempts = 0;
  let startedAt = 0;
  const sessionStart = performance.now();
  let taskSet = null;     // the set a course grades, when it gives one
  let scorm = null;       // the LMS's SCORM 1.2 session, when launched by one
  let lastResponse = "";  // what the last answer was, in words

  function note(text) {
    $("note").textContent = text;
    $("note").hidden = !text;
  }
  const say = (text) => { $("announce").textContent = text; };

  // The page: this folder's, or one named by ?page=, which may be of this
  // origin (a file beside this one, when opened from disk) or of an origin
  // the frame's data-page-origins lists, and nothing else: a link must not
  // be able to put another page before the student.
  function pageUrl() {
    const asked = query.get("page");
    if (asked === null) return new URL("index.html", location.href);
    let url = null;
    try {
      url = new URL(asked, location.href);
    } catch (e) {
      // refused below
    }
    const others = origins($("frame").dataset.pageOrigins);
    const here = location.protocol === "file:" ? url && url.protocol === "file:" : url && url.origin === location.origin;
    if (url && (here || ((url.protocol === "https:" || url.protocol === "http:") && others.includes(url.origin)))) return url;
    throw new Error(words("pageNotListed", { others: others.length ? words("pageOthers", { origins: others.join(", ") }) : "",
                                             named: quoted(asked, 60) }));
  }

  // The kind asked for (in the query, else by the page's data-kind), else
  // one of chance; refused with a note when unknown.
  function kindAsked() {
    const asked = query.has("kind") ? query.get("kind") : config.kind === undefined || config.kind === "any" ? null : config.kind;
    if (asked === null) return null;
    if (Object.prototype.hasOwnProperty.call(KINDS, asked)) return asked;
    throw new Error(words("noKind", { kind: quoted(asked, 20), kinds: Object.keys(KINDS).join(", ") }));
  }

  // The solid asked for, by number or name, else one of chance.
  function solidOf() {
    const asked = query.has("solid") ? query.get("solid") : given.solid === undefined || given.solid === "any" ? null : String(given.solid);
    if (asked === null) return 1 + Math.floor(random() * solids.length);
    const n = /^\d+$/.test(asked) ? Number(asked) : solids.indexOf(asked) + 1;
    if (n >= 1 && n <= solids.length) return n;
    note(words("noSolid", { solid: quoted(asked, 20), solids: solids.join(", ") }));
    return 1 + Math.floor(random() * solids.length);
  }

  const triple = (v) => "(" + v.map(peopleText).join(words("number.separator")) + ")";

  // What the student is asked, in what they see.
  function taskWords() {
    const solid = solidName(solids[task.solid - 1]);
    if (kind === "match") return words("taskMatch", { solid });
    if (kind === "name") return words("taskName", { solid });
    return words("taskEntries", { a: peopleText(task.entries[0]), b: peopleText(task.entries[1]) });
  }

  const kindOfChance = () => Object.keys(KINDS)[Math.floor(random() * Object.keys(KINDS).length)];
  async function newTask(fixedKind) {
    kind = fixedKind || kindOfChance();
    task = { ...KINDS[kind].make(random), solid: solidOf() };
    answered = shown = false;
    attempts = 0;
    said = null;
    clearTimeout(settling);
    $("verdict").textContent = "";
    $("verdict").className = "verdict";
    $("task").textContent = taskWords();
    $("how").textContent = words(kind === "name" ? "howName" : "howDrag");
    $("answers").hidden = kind !== "name";
    // What the picture shows, in words, for whoever does not see it.
    $("seen").textContent = kind === "name" ? words("seenName", { length: peopleText(classify(projectionEntries(task.start)).ratio) }) : "";
    $("closeness").hidden = !KINDS[kind].closeness;
    $("show").disabled = false;
    const options = KINDS[kind].options;
    try {
      await veltrano.setOptions({ ...options, lock: [...new Set([...options.lock, ...(given.locks || [])])] });
    } catch (e) {
      note(e.message);  // a lock the page does not have: the kind's own locks alone
      await veltrano.setOptions(options);
    }
    await veltrano.setState({ solid: task.solid, direction: task.start, goal: task.goal || null });
    startedAt = performance.now();
    progress();
  }

  function progress() {
    const seconds = Math.floor((performance.now() - startedAt) / 1000);
    const line = words("progress", { attempts, time: Math.floor(seconds / 60) + ":" + String(seconds % 60).padStart(2, "0") });
    const s = taskSet && taskSet.standing;
    $("progress").textContent = !s ? line : line + " \u00b7 " + words(s.over ? "setOver" : "setProgress",
      { task: Math.min(s.ended + (answered ? 0 : 1), s.tasks), tasks: s.tasks, solved: s.solved, needed: s.needed, status: words("status." + s.status) });
  }
  setInterval(() => { if (task && !answered) progress(); }, 1000);

  // The closeness meter on the way, said when it changes band.
  function followed(state) {
    if (!isState(state)) return note(words("notVeltranoState"));
    if (!task || answered || !KINDS[kind].closeness) return;
    const closeness = KINDS[kind].closeness(state, task);
    $("meter").value = Math.max(0, 1 - closeness / 10);
    const b = band(closeness);
    $("closeness-words").textContent = words("band." + b);
    if (b !== said) {
      said = b;
      say(words("band." + b));
    }
    clearTimeout(settling);
    if (closeness <= 1) settling = setTimeout(check, SETTLE_MS);
  }

  // The state as it is at the check: the values the verdict reports.
  async function check() {
    if (answered) return;
    const state = await veltrano.getState();
    if (!isState(state) || KINDS[kind].closeness(state, task) > 1) return;
    attempts += 1;
    finish(!shown, state);
  }

  // An answer of the name kind.
  function named(id) {
    if (answered) return;
    attempts += 1;
    const right = id === task.answer;
    const name = (p) => (p === "general" ? words("noneOfThese") : words("preset." + p));
    report(right && !shown, name(id));
    if (right) finish(!shown, null, name(id));
    else {
      $("verdict").textContent = words("notThatOne", { name: name(id) });
      say($("verdict").textContent);
      progress();
    }
  }

  // The task ends: the verdict with the values as they were checked, the
  // statement, the solved event.
  function finish(success, state, name) {
    answered = true;
    clearTimeout(settling);
    const duration = performance.now() - startedAt;
    const score = success ? 1 : 0;
    let text;
    if (kind === "name") text = words(success ? "solvedName" : "shownName", { name });
    else if (kind === "match") text = words(success ? "solvedMatch" : "shownMatch", { direction: triple(state.direction), goal: triple(task.goal) });
    else text = words(success ? "solvedEntries" : "shownEntries", { a: peopleText(state.matrix[0][2]), b: peopleText(state.matrix[1][2]) });
    $("verdict").textContent = text;
    $("verdict").className = "verdict " + (success ? "solved" : "shown");
    say(text);
    if (kind !== "name") report(success, state ? triple(state.direction) : "");
    progress();
    $("show").disabled = true;
    const detail = { kind, score, attempts, duration: isoDuration(duration) };
    if (alone) {
      document.dispatchEvent(new CustomEvent("solved", { detail }));
      toParent({ veltrano: 1, event: "solved", ...detail });
    }
    // The course's grade: the set's standing after this task, and its end.
    if (taskSet && taskSet.ended(success)) {
      const ms = performance.now() - sessionStart;
      if (scorm) scorm.report(taskSet.standing, ms);
      if (scorm && taskSet.standing.over) scorm.finish(ms);
      if (host.setEnded && taskSet.standing.over) host.setEnded(taskSet.standing, ms, lastResponse);
      progress();
    }
  }

  // One answer as a statement: to the document, to the parent without the
  // actor, to the record store when the launch named one this page lists.
  function report(success, response) {
    lastResponse = response;
    const statement = answerStatement(launch.actor, activity, {
      kind, score: success ? 1 : 0, success, duration: performance.now() - startedAt, response, at: Date.now(),
      parameters: { kind, solid: solids[task.solid - 1], shown, attempts },
    }, launch.registration);
    if (host.answered) host.answered(statement);
    if (!alone) return;
    document.dispatchEvent(new CustomEvent("xapi", { detail: statement }));
    const { actor, ...anonymous } = statement;
    toParent({ veltrano: 1, event: "xapi", statement: anonymous });
    if (!launch.endpoint) return;
    if (!listed("recordOrigins").includes(new URL(launch.endpoint).origin))
      return note(words("storeNotListed", { store: quoted(launch.endpoint, 60) }));
    postStatement(launch, statement).then((problem) => { if (problem) note(problem); });
  }

  function toParent(message) {
    const origin = parentOrigin(listed("parentOrigins"));
    if (origin) window.parent.postMessage(message, origin);
  }

  function buildAnswers() {
    for (const id of [...PRESETS.map((p) => classify(projectionEntries(p.direction)).id), "general"]
      .filter((id, k, all) => all.indexOf(id) === k)) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = id === "general" ? words("noneOfThese") : words("preset." + id);
      button.dataset.answer = id;
      button.addEventListener("click", () => named(id));
      $("answers").append(button);
    }
  }

  function showMe() {
    if (!task) return;
    // After the answer, the solution is only shown again.
    if (answered) return kind === "name" ? undefined : Promise.resolve(veltrano.setState({ direction: KINDS[kind].solution(task) }));
    shown = true;
    attempts += 1;
    if (kind === "name") {
      const name = task.answer === "general" ? words("noneOfThese") : words("preset." + task.answer);
      report(false, "");
      return finish(false, null, name);
    }
    // The page's own calls answer at once, the client's by promise: either way, in turn.
    Promise.resolve(veltrano.setState({ direction: KINDS[kind].solution(task) })).then(() => veltrano.getState()).then((state) => finish(false, state));
  }

  function start() {
    let url = null, fixed;
    try {
      if (alone) url = pageUrl();
      fixed = kindAsked();
      taskSet = taskSetOf(config);
    } catch (e) {
      $("task").textContent = words("cannotStart");
      note(e.message);
      return;
    }
    // Launched by an LMS: its SCORM 1.2 session, and a set of one task when the page gives none.
    const api = alone ? findScormApi(window) : null;
    if (api) {
      taskSet = taskSet || { tasks: 1, pass: 1 };
      scorm = makeScormSession(api, note);
    }
    const setGiven = taskSet;
    if (taskSet) taskSet = makeTaskSet(taskSet);
    if (scorm) {
      const mastery = scorm.start();
      if (mastery !== null) taskSet.masteryScore(mastery);
      window.addEventListener("pagehide", () => scorm.finish(performance.now() - sessionStart));
    }
    if (launch.refused) note(words("storeNotListed", { store: quoted(launch.refused, 60) }));
    $("title").textContent = words("exerciseTitle");
    if (alone) document.title = words("exerciseTitle");
    $("show").textContent = words("showMe");
    $("next").textContent = words("newExercise");
    $("meter-label").textContent = words("howClose");
    // The first task's kind now, so that the page starts with its options
    // and the words that say how are there before the picture.
    const first = fixed || kindOfChance();
    $("how").textContent = words(first === "name" ? "howName" : "howDrag");
    if (alone) {
      host.body.classList.add("settling");
      const { panel, mode, lock } = KINDS[first].options;
      url.search = `panel=${panel}&mode=${mode}&lock=${lock.join(",")}&touch=direct&lang=${languageNow()}`;
      url.hash = "";
      const frame = $("frame");
      // Opened from disk, the page can only load its files in a frame of its
      // own origin; ?page= then names only a file beside this one.
      if (url.protocol === "file:") frame.removeAttribute("sandbox");
      frame.src = url.href;
      veltrano = veltranoClient(frame, { fitHeight: true });
    } else {
      veltrano = host.veltrano;
    }
    veltrano.on("change", followed);
    buildAnswers();
    $("show").addEventListener("click", showMe);
    $("next").addEventListener("click", () => newTask(fixed));
    veltrano.ready
      .then(() => veltrano.controls())
      .then((rows) => {
        solids = solidNames(rows);
        if (!solids || !solids.length) throw new Error(words("notVeltranoAnswer"));
        return newTask(fixed || first);
      })
      .then(() => { if (alone) shownWhenSettled(); })
      .catch((e) => {
        host.body.classList.remove("settling");
        $("task").textContent = words("cannotStart");
        note(words("pictureCannotRun", { reason: e.code === "noAnswer" ? words("noAnswer") : e.message }));
      });
    // What lies under the frame shows once the frame's height has held for a
    // few frames (or after two seconds, whatever it does).
    function shownWhenSettled() {
      const frame = $("frame");
      let last = -1, still = 0;
      const until = performance.now() + 2000;
      const look = () => {
        const height = frame.offsetHeight;
        still = height === last ? still + 1 : 0;
        last = height;
        if (still >= 5 || performance.now() > until) host.body.classList.remove("settling");
        else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    }
    // A fresh set, as at the start: nothing answered, a new task.
    return () => {
      if (setGiven) taskSet = makeTaskSet(setGiven);
      return veltrano.ready.then(() => newTask(fixed));
    };
  }

  const restart = start();

  // What a course page may read of the task at hand.
  const exercise = Object.freeze({
    get kind() { return kind; },
    get task() { return task && JSON.parse(JSON.stringify(task)); },
    get attempts() { return attempts; },
    get answered() { return answered; },
    get standing() { return taskSet && taskSet.standing; },
    showMe,
    restart: () => (restart ? restart() : Promise.resolve()),
  });
  if (alone) window.veltranoExercise = exercise;
  return exercise;
}
