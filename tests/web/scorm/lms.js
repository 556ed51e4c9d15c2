// An LMS for the SCORM package's tests: scorm-again's SCORM 1.2 runtime as
// window.API, each call the SCO makes recorded in window.calls.
//   lms.html?mastery=50  the course's mastery score, given to the SCO
//   lms.html?refuse=1    an LMS that refuses every value it is given
"use strict";
const query = new URLSearchParams(location.search);
window.calls = [];
let api;
if (query.has("refuse")) {
  api = {
    LMSInitialize: () => "true", LMSFinish: () => "true", LMSCommit: () => "true", LMSGetValue: () => "",
    LMSSetValue: () => "false", LMSGetLastError: () => "405", LMSGetErrorString: () => "Incorrect Data Type", LMSGetDiagnostic: () => "",
  };
} else {
  api = new Scorm12API({ lmsCommitUrl: false, autocommit: false, logLevel: 5 });
  if (query.has("mastery")) api.loadFromJSON({ student_data: { mastery_score: query.get("mastery") } }, "cmi");
}
for (const name of ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit", "LMSGetLastError", "LMSGetErrorString"]) {
  const call = api[name].bind(api);
  api[name] = (...args) => {
    window.calls.push([name, ...args]);
    return call(...args);
  };
}
window.API = api;
window.runtime = api;
