// The page around the program: the state beside the picture, the controls
// as the program's own table lists them, the choice of what a
// primary-button drag does, and window.veltrano for pages that embed this
// one. Every number and name shown comes from the program itself.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const dragButtons = { orbit: 0, direction: 1, zoom: 2 };
  let ready, rejectReady;
  const whenReady = new Promise((resolve, reject) => { ready = resolve; rejectReady = reject; });
  whenReady.catch(() => {});  // a page that does not wait for it logs nothing
  let layout, table;  // the state's fields and the controls, read at start

  // "direction 3 matrix 16 ..." as [{name, width}], in order.
  function readLayout(text) {
    const words = text.split(" ");
    const fields = [];
    for (let k = 0; k < words.length; k += 2) fields.push({ name: words[k], width: Number(words[k + 1]) });
    return fields;
  }

  // The program's state as plain numbers, one property per field; a
  // 16-number field is a matrix of four rows.
  function state() {
    const at = Module._veltranoState() / 8;
    const s = {};
    let k = at;
    for (const { name, width } of layout) {
      const v = Array.from(Module.HEAPF64.subarray(k, k + width));
      s[name] = width === 1 ? v[0] : width === 16 ? [0, 1, 2, 3].map((r) => v.slice(4 * r, 4 * r + 4)) : v;
      k += width;
    }
    return s;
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

  function element(tag, text) {
    const e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // The controls list, one row per row of the program's table.
  function showControls() {
    const list = document.getElementById("controls");
    for (const c of table.controls) {
      const row = element("tr");
      row.append(element("th", c.label), element("td", c.does));
      list.append(row);
    }
  }

  const number = (x) => String(parseFloat(x.toPrecision(8)));
  function showState() {
    const s = state();
    document.getElementById("direction").textContent = "(" + s.direction.map(number).join(", ") + ")";
    document.getElementById("solid").textContent = table.solids[s.solid - 1] || String(s.solid);
    document.getElementById("distance").textContent = number(s.distance);
    const on = table.controls.filter((c) => c.group === "shown" && s[c.changes] === 1)
      .map((c) => c.does.replace(/ on or off$/, ""));
    document.getElementById("shown").textContent = on.join(", ") || "nothing";
    const matrix = document.getElementById("matrix");
    matrix.replaceChildren(...s.matrix.map((r) => {
      const row = element("tr");
      row.append(...r.map((e) => element("td", number(e))));
      return row;
    }));
  }

  // The program's state changes only on input, so the panel is shown anew
  // once after the input of an animation frame, after the frame it drew.
  let showAsked = false;
  function askToShowState() {
    if (showAsked || !table) return;
    showAsked = true;
    requestAnimationFrame(() => { showAsked = false; showState(); });
  }
  for (const type of ["keydown", "mousedown", "mouseup", "touchmove", "touchend"])
    window.addEventListener(type, askToShowState);
  window.addEventListener("mousemove", (e) => { if (e.buttons) askToShowState(); });

  document.getElementById("drag-mode").addEventListener("change", (e) => setDragMode(e.target.value));

  // Without WebGL the program stops before its first frame: a message stands
  // where the picture would be, and ready says why.
  let failed = null;
  function noWebGL() {
    failed = new Error("This browser gives the page no WebGL, which it needs to draw the picture.");
    const message = element("div", "The picture needs WebGL, which this browser does not offer or has " +
                            "switched off. Try another browser, or turn on hardware acceleration.");
    message.className = "no-webgl";
    message.setAttribute("role", "alert");
    canvas.replaceWith(message);
    document.querySelector("aside").hidden = true;  // no numbers to show, nothing to choose
    document.getElementById("drag-mode").closest("label").hidden = true;
    rejectReady(failed);
  }

  // While the browser has taken the picture's WebGL away (it may, to save
  // memory or after a driver fault), a note lies over it until it is back.
  let lostNote = null;
  function pictureLost(lost) {
    if (lost && !lostNote) {
      lostNote = element("div", "The picture is away for a moment: the browser took back its graphics. " +
                         "It returns by itself.");
      lostNote.className = "picture-lost";
      lostNote.setAttribute("role", "status");
      canvas.after(lostNote);
    } else if (!lost && lostNote) {
      lostNote.remove();
      lostNote = null;
    }
  }

  window.Module = {
    canvas: canvas,
    arguments: [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onNoWebGL: noWebGL,
    onContextLost: pictureLost,
    postRun: [() => {
      if (failed) return;
      layout = readLayout(UTF8ToString(Module._veltranoStateLayout()));
      table = JSON.parse(UTF8ToString(Module._veltranoControls()));
      Module._veltranoStart();
      setDragMode(document.getElementById("drag-mode").value);
      // The picture takes the keys at load, but never inside another page's frame.
      if (window.top === window) canvas.focus({ preventScroll: true });
      ready();
      // The panel once the first frame is drawn, so that the picture comes first.
      requestAnimationFrame(() => {
        showControls();
        showState();
      });
    }],
  };

  const controls = () => JSON.parse(JSON.stringify(table.controls));
  window.veltrano = { ready: whenReady, state: state, key: key, setDragMode: setDragMode, controls: controls };
})();
