// The page around the program: the state beside the picture, the choice of
// what a primary-button drag does, and window.veltrano for pages that embed
// this one. Every number shown comes from the program's own state.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const dragButtons = { orbit: 0, direction: 1, zoom: 2 };
  const solids = { 1: "cube", 2: "icosahedron", 3: "tripod" };
  let ready;
  const whenReady = new Promise((resolve) => { ready = resolve; });

  // The program's state as plain numbers.
  function state() {
    const at = Module._veltranoState() / 8;
    const v = Module.HEAPF64.subarray(at, at + 26);
    const matrix = [0, 1, 2, 3].map((r) => Array.from(v.subarray(3 + 4 * r, 7 + 4 * r)));
    return {
      direction: [v[0], v[1], v[2]],
      matrix: matrix,
      solid: v[19],
      distance: v[20],
      marker: v[21], grid: v[22], axes: v[23], rays: v[24], demo: v[25],
    };
  }

  function key(k) {
    Module._veltranoKey(typeof k === "number" ? k : k.charCodeAt(0));
    askToShowState();
  }

  function setDragMode(mode) {
    if (!(mode in dragButtons)) throw new Error("drag mode is one of orbit, direction, zoom");
    document.getElementById("drag-mode").value = mode;
    Module._veltranoSetPrimaryDrag(dragButtons[mode]);
  }

  const number = (x) => String(parseFloat(x.toPrecision(8)));
  function showState() {
    const s = state();
    document.getElementById("direction").textContent = "(" + s.direction.map(number).join(", ") + ")";
    document.getElementById("solid").textContent = solids[s.solid] || String(s.solid);
    document.getElementById("distance").textContent = number(s.distance);
    const on = [["marker", "centre marker"], ["grid", "grid"], ["axes", "axes"], ["rays", "rays"], ["demo", "demonstration"]]
      .filter(([name]) => s[name] === 1).map(([, label]) => label);
    document.getElementById("shown").textContent = on.join(", ") || "nothing";
    document.getElementById("matrix").innerHTML = s.matrix
      .map((row) => "<tr>" + row.map((e) => "<td>" + number(e) + "</td>").join("") + "</tr>").join("");
  }

  // The program's state changes only on input, so the panel is shown anew
  // once after the input of an animation frame, after the frame it drew.
  let showAsked = false;
  function askToShowState() {
    if (showAsked) return;
    showAsked = true;
    requestAnimationFrame(() => { showAsked = false; showState(); });
  }
  for (const type of ["keydown", "mousedown", "mouseup", "touchmove", "touchend"])
    window.addEventListener(type, askToShowState);
  window.addEventListener("mousemove", (e) => { if (e.buttons) askToShowState(); });

  // A drag keeps going when the pointer passes over the picture's edge: no
  // context menu, no middle-click autoscroll, no page scrolling by keys.
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("mousedown", (e) => { canvas.focus({ preventScroll: true }); if (e.button === 1) e.preventDefault(); });
  canvas.addEventListener("auxclick", (e) => e.preventDefault());
  canvas.addEventListener("keydown", (e) => {
    if ([" ", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp", "PageDown", "Home", "End"].includes(e.key))
      e.preventDefault();
  });
  document.getElementById("drag-mode").addEventListener("change", (e) => {
    setDragMode(e.target.value);
    canvas.focus({ preventScroll: true });
  });

  window.Module = {
    canvas: canvas,
    arguments: [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    postRun: [() => {
      setDragMode(document.getElementById("drag-mode").value);
      canvas.focus({ preventScroll: true });
      showState();
      ready();
    }],
  };

  window.veltrano = { ready: whenReady, state: state, key: key, setDragMode: setDragMode };
})();
