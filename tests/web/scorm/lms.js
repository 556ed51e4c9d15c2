// An LMS for the SCORM package's tests: scorm-again's SCORM 1.2 runtime as
// window.API, each call the SCO makes recorded in window.calls.
//   lms.html?stored={...}   the attempt the LMS kept, handed back at launch
//                           (cmi as scorm-again loads it: core.entry, core.lesson_status, suspend_data, ...)
//   lms.html?answers={...}  elements the LMS answers itself, a value each or {"error": code}
//   lms.html?refuse=1       an LMS that refuses every value it is given
//   lms.html?hostile=1      an LMS whose every answer is an object whose toString throws
//   lms.html?sco=?kind=...  a query of the SCO's own address
"use strict";
const query = new URLSearchParams(location.search);
window.calls = [];
const hostile = { toString() { throw new Error("no text"); } };
let api;
if (query.has("refuse")) {
  api = {
    LMSInitialize: () => "true", LMSFinish: () => "true", LMSCommit: () => "true", LMSGetValue: () => "",
    LMSSetValue: () => "false", LMSGetLastError: () => "405", LMSGetErrorString: () => "Incorrect Data Type", LMSGetDiagnostic: () => "",
  };
} else if (query.has("hostile")) {
  api = Object.fromEntries(["LMSInitialize", "LMSFinish", "LMSCommit", "LMSGetValue", "LMSSetValue", "LMSGetLastError",
                            "LMSGetErrorString", "LMSGetDiagnostic"].map((name) => [name, () => hostile]));
} else {
  api = new Scorm12API({ lmsCommitUrl: false, autocommit: false, logLevel: 5 });
  if (query.has("stored")) api.loadFromJSON(JSON.parse(query.get("stored")), "cmi");
}
// Elements the LMS answers itself, as one that lacks them (401) or keeps odd values does.
const answers = query.has("answers") ? JSON.parse(query.get("answers")) : {};
let ownError = null;
const getValue = api.LMSGetValue.bind(api), lastError = api.LMSGetLastError.bind(api);
api.LMSGetValue = (element) => {
  ownError = null;
  if (!(element in answers)) return getValue(element);
  if (typeof answers[element] === "object") return (ownError = answers[element].error), "";
  return answers[element];
};
api.LMSGetLastError = () => (ownError !== null ? ownError : lastError());
for (const name of ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit", "LMSGetLastError", "LMSGetErrorString"]) {
  const call = api[name].bind(api);
  api[name] = (...args) => {
    window.calls.push([name, ...args]);
    return call(...args);
  };
}
window.API = api;
window.runtime = api;
// The SCO launched as the LMS launches it, with the query of its own address, if any.
document.addEventListener("DOMContentLoaded", () => { document.getElementById("sco").src = "sco/exercise.html" + (query.get("sco") || ""); });
