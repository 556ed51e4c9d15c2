// Plays the contents (first/, second/, ..., each veltrano.h5p unzipped)
// with h5p-standalone in this one document, and keeps what H5P says.
//   player.html?contents=first,second   the contents played, in this order (these two by default)
//   player.html?state-first={...}       the state a host kept of a content, handed back as H5P core reads it
//                                       (contentUserData[0].state), and so to the content as its previousState
//   player.html?lang-first=de           a content's language, as its metadata's defaultLanguage
"use strict";
window.xapi = [];
const query = new URLSearchParams(location.search);
const Player = window.H5PStandalone.H5P;  // the player's own global, which H5P's core replaces once it runs
window.players = (async () => {
  const names = (query.get("contents") || "first,second").split(",");
  const options = (folder) => ({
    id: folder, h5pJsonPath: folder, frameJs: "dist/frame.bundle.js", frameCss: "dist/styles/h5p.css", embedType: "div", frame: false,
    ...(query.has("state-" + folder) ? { saveFreq: 3600, contentUserData: [{ state: query.get("state-" + folder) }] } : {}),
    ...(query.has("lang-" + folder) ? { metadata: { title: folder, license: "U", defaultLanguage: query.get("lang-" + folder) } } : {}),
  });
  for (const name of names) {
    const box = document.createElement("div");
    box.id = name;
    document.querySelector("main").append(box);
    await new Player(box, options(name));
  }
  H5P.externalDispatcher.on("xAPI", (event) => window.xapi.push(JSON.parse(JSON.stringify(event.data.statement))));
  return H5P.instances.length;
})();
