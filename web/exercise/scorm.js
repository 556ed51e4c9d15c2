// The course platform's side of SCORM 1.2: its API found as a SCO looks
// for it, and a session whose every call is checked and never throws,
// whatever the API answers (a refusal, an exception, a value whose
// toString throws).

// SCORM 1.2's CMITimespan, HHHH:MM:SS.SS, of milliseconds.
export function cmiTimespan(ms) {
  const cs = Math.max(0, Math.round(ms / 10));
  const pad = (n, w) => String(n).padStart(w, "0");
  return pad(Math.floor(cs / 360000), 4) + ":" + pad(Math.floor(cs / 6000) % 60, 2) + ":" + pad(Math.floor(cs / 100) % 60, 2) + "." + pad(cs % 100, 2);
}

// SCORM 1.2's CMITime of a moment, HH:MM:SS, in local time.
const cmiTime = (date) => [date.getHours(), date.getMinutes(), date.getSeconds()].map((n) => String(n).padStart(2, "0")).join(":");

// The LMS's API object, as SCORM 1.2 has a SCO look for it: window.API in
// this window or one of its parents, then in the opener's; a window of
// another origin ends the search. null when there is none.
export function findScormApi(start) {
  for (let w = start, k = 0; w && k < 12; ++k) {
    try {
      if (w.API && typeof w.API.LMSInitialize === "function") return w.API;
    } catch (e) {
      break;  // another origin
    }
    if (w.parent === w) break;
    w = w.parent;
  }
  try {
    if (start.opener && start.opener !== start) return findScormApi(start.opener);
  } catch (e) {
    // an opener of another origin
  }
  return null;
}

// A value of the API's as text, or null when it cannot be had as text.
function text(value) {
  try {
    return String(value);
  } catch (e) {
    return null;
  }
}

// The LMS's calls, each answer checked, each refusal told to problem(words)
// with the LMS's error code and text: call(name, ...args) gives the answer
// as text, or for LMSGetValue the value (null on a fault, "" when not set).
function lmsCalls(api, problem, language) {
  const guarded = (name, ...args) => {
    try {
      return { answer: text(api[name](...args)) };
    } catch (e) {
      return { thrown: text(e && e.message) || "?" };
    }
  };
  const lastError = () => guarded("LMSGetLastError").answer || "";
  const told = (call, code, why) => {
    const words = why || guarded("LMSGetErrorString", code).answer || language.words("lmsNoReason");
    problem(language.words("lmsRefused", { call, code: code || "?", text: words }));
  };
  return function call(name, ...args) {
    const named = [name, ...args.slice(0, 1)].join(" ");
    const { answer, thrown } = guarded(name, ...args);
    if (thrown !== undefined) return told(named, "?", thrown), null;
    if (name === "LMSGetValue") {
      const code = lastError();
      if (code !== "0" && code !== "" && code !== "401" && code !== "403") told(named, code);  // 401, 403: not there, not set
      return code === "0" || code === "" ? answer : code === "401" || code === "403" ? "" : null;
    }
    if (answer !== "true") told(named, lastError());
    return answer;
  };
}

// What the LMS says of this launch, read once at its start.
function launchOf(call) {
  const get = (element) => call("LMSGetValue", element);
  return {
    status: get("cmi.core.lesson_status"), entry: get("cmi.core.entry"), mode: get("cmi.core.lesson_mode"),
    credit: get("cmi.core.credit"), raw: get("cmi.core.score.raw"), suspended: get("cmi.suspend_data"),
    mastery: get("cmi.student_data.mastery_score"), interactions: get("cmi.interactions._count"),
  };
}

// The SCORM 1.2 session, through the LMS's checked calls.
export function makeScormSession(api, problem, language) {
  let open = false;
  const call = lmsCalls(api, problem, language);
  const set = (element, value) => (open ? call("LMSSetValue", element, value) === "true" : false);
  return {
    // LMSInitialize, then what the LMS says of the launch (or null when it refuses to begin).
    start() {
      open = call("LMSInitialize", "") === "true";
      return open ? launchOf(call) : null;
    },
    set,
    // The score (0 to 100) and the status.
    grade(raw, status) {
      set("cmi.core.score.min", "0");
      set("cmi.core.score.max", "100");
      set("cmi.core.score.raw", String(raw));
      set("cmi.core.lesson_status", status);
    },
    // One task's record: n, its id, type, the response, the result ("correct" or "wrong"), its time in ms.
    interaction(n, { id, type, response, result, ms }) {
      const at = "cmi.interactions." + n + ".";
      set(at + "id", id);
      set(at + "type", type);
      set(at + "student_response", response);
      set(at + "result", result);
      set(at + "time", cmiTime(new Date()));
      set(at + "latency", cmiTimespan(ms));
    },
    commit: () => open && call("LMSCommit", ""),
    // The session's end: the time, a last commit, LMSFinish; once.
    finish(ms) {
      if (!open) return;
      set("cmi.core.session_time", cmiTimespan(ms));
      call("LMSCommit", "");
      call("LMSFinish", "");
      open = false;
    },
    get open() { return open; },
  };
}
