// The course platform's side of SCORM 1.2: its API found as a SCO looks for
// it, and a session whose every call is checked and never throws.

// SCORM 1.2's CMITimespan, HHHH:MM:SS.SS, of milliseconds.
export function cmiTimespan(ms) {
  const cs = Math.max(0, Math.round(ms / 10));
  const pad = (n, w) => String(n).padStart(w, "0");
  return pad(Math.floor(cs / 360000), 4) + ":" + pad(Math.floor(cs / 6000) % 60, 2) + ":" + pad(Math.floor(cs / 100) % 60, 2) + "." + pad(cs % 100, 2);
}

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

// The LMS's calls, each answer checked, each refusal told to problem(words)
// with the LMS's error code and text, nothing ever thrown: call(name,
// ...args) gives the answer, or for LMSGetValue the value (null on a fault).
function lmsCalls(api, problem, language) {
  const lastError = () => {
    try {
      return String(api.LMSGetLastError());
    } catch (e) {
      return "";
    }
  };
  const told = (call, code) => {
    let text = "";
    try {
      text = String(api.LMSGetErrorString(code) || "");
    } catch (e) {
      // no words for it
    }
    problem(language.words("lmsRefused", { call, code: code || "?", text: text || language.words("lmsNoReason") }));
  };
  return function call(name, ...args) {
    let answer;
    try {
      answer = api[name](...args);
    } catch (e) {
      problem(language.words("lmsRefused", { call: [name, ...args.slice(0, 1)].join(" "), code: "?", text: e && e.message ? e.message : String(e) }));
      return null;
    }
    if (name === "LMSGetValue") {
      const code = lastError();
      if (code !== "0" && code !== "" && code !== "403") told(name + " " + args[0], code);  // 403: not set, which is no fault
      return code === "0" || code === "" ? String(answer) : null;
    }
    if (String(answer) !== "true") told([name, ...args.slice(0, 1)].join(" "), lastError());
    return answer;
  };
}

// The SCORM 1.2 session, through the LMS's checked calls.
export function makeScormSession(api, problem, language) {
  let open = false;
  const call = lmsCalls(api, problem, language);
  const set = (element, value) => open && call("LMSSetValue", element, value);
  return {
    // LMSInitialize, the set marked incomplete; the mastery score in percent, or null.
    start() {
      open = String(call("LMSInitialize", "")) === "true";
      if (!open) return null;
      const status = call("LMSGetValue", "cmi.core.lesson_status");
      if (status === "not attempted" || status === "" || status === null) set("cmi.core.lesson_status", "incomplete");
      const mastery = call("LMSGetValue", "cmi.student_data.mastery_score");
      const percent = mastery === null || mastery.trim() === "" ? NaN : Number(mastery);
      return percent >= 0 && percent <= 100 ? percent : null;
    },
    // The set's standing and the time so far, committed.
    report(standing, ms) {
      if (!open) return;
      set("cmi.core.score.min", "0");
      set("cmi.core.score.max", "100");
      set("cmi.core.score.raw", String(standing.raw));
      set("cmi.core.lesson_status", standing.status);
      set("cmi.core.session_time", cmiTimespan(ms));
      call("LMSCommit", "");
    },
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
