// Plays the two contents (first/ and second/, each veltrano.h5p unzipped)
// with h5p-standalone in this one document, and keeps what H5P says.
"use strict";
window.xapi = [];
const Player = window.H5PStandalone.H5P;  // the player's own global, which H5P's core replaces once it runs
window.players = (async () => {
  const options = (folder) => ({ id: folder, h5pJsonPath: folder, frameJs: "dist/frame.bundle.js", frameCss: "dist/styles/h5p.css",
                                 embedType: "div", frame: false });
  await new Player(document.getElementById("first"), options("first"));
  await new Player(document.getElementById("second"), options("second"));
  H5P.externalDispatcher.on("xAPI", (event) => window.xapi.push(JSON.parse(JSON.stringify(event.data.statement))));
  return H5P.instances.length;
})();
