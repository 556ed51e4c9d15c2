// The page around the program: buttons for its keys, the projection
// direction by value and the classical projections, the numbers as a
// person reads them, reset, full screen, the saved picture, a link that
// restores the view, and window.veltrano for pages that embed this one.
// Every number, name and control comes from the program itself.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $("canvas");
  const dragButtons = { orbit: 0, direction: 1, zoom: 2 };
  let ready, rejectReady;
  const whenReady = new Promise((resolve, reject) => { ready = resolve; rejectReady = reject; });
  whenReady.catch(() => {});  // a page that does not wait for it logs nothing
  let layout, table, limits;  // the state's fields, the controls, the camera's bounds: read at start

  function element(tag, text, className) {
    const e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    if (className) e.className = className;
    return e;
  }

  // ---- Numbers as a person reads them

  // The shortest decimal that reads back as the same 32-bit float.
  function floatText(x) {
    if (x === 0) return "0";
    for (let digits = 1; digits <= 9; ++digits) {
      const shortest = Number(x.toPrecision(digits));
      if (Math.fround(shortest) === x) return String(shortest);
    }
    return String(x);
  }

  // ---- The program's state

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
    let k = Module._veltranoState() / 8;
    const s = {};
    for (const { name, width } of layout) {
      const v = Array.from(Module.HEAPF64.subarray(k, k + width));
      s[name] = width === 1 ? v[0] : width === 16 ? [0, 1, 2, 3].map((r) => v.slice(4 * r, 4 * r + 4)) : v;
      k += width;
    }
    return s;
  }

  const switches = () => table.controls.filter((c) => c.group === "shown");
  const sameState = (a, b) => JSON.stringify(a) === JSON.stringify(b);

  // ---- The one checked setter of the state

  const READ_ONLY = ["matrix", "distance"];

  // Checks every field of partial as the program would take it. Returns the
  // refusals, one per field ({field, error}), and apply(), which sets the
  // fields that passed, exactly, and asks for one frame.
  function checkState(partial) {
    const refused = [];
    const passed = {};
    const refuse = (field, Type, message) => refused.push({ field, error: new Type(field + ": " + message) });
    const finite = (v) => typeof v === "number" && Number.isFinite(v);
    const triple = (v) => Array.isArray(v) && v.length === 3 && v.every(finite);
    const switchFields = switches().map((c) => c.changes);
    if (partial === null || typeof partial !== "object" || Array.isArray(partial))
      return { refused: [{ field: "state", error: new TypeError("the state is an object of fields") }], apply() {} };
    for (const [field, value] of Object.entries(partial)) {
      if (READ_ONLY.includes(field)) refuse(field, TypeError, "is read-only");
      else if (field === "solid") {
        if (!Number.isInteger(value)) refuse(field, TypeError, "is a whole number");
        else if (value < 1 || value > table.solids.length) refuse(field, RangeError, "is 1 to " + table.solids.length);
        else passed.solid = value;
      } else if (field === "direction") {
        if (!triple(value)) refuse(field, TypeError, "is three numbers [x, y, z]");
        else if (value[2] !== 2) refuse(field, RangeError, "its z stays 2");
        else passed.direction = value;
      } else if (field === "eye" || field === "center") {
        if (!triple(value)) refuse(field, TypeError, "is three numbers [x, y, z]");
        else passed[field] = value;
      } else if (field === "yaw") {
        if (!finite(value)) refuse(field, TypeError, "is a number (radians)");
        else passed.yaw = value;
      } else if (field === "pitch") {
        if (!finite(value)) refuse(field, TypeError, "is a number (radians)");
        else if (Math.abs(Math.fround(value)) > limits.pitch) refuse(field, RangeError, "is within ±" + floatText(limits.pitch));
        else passed.pitch = value;
      } else if (switchFields.includes(field)) {
        if (value !== 0 && value !== 1) refuse(field, TypeError, "is 0 or 1");
        else passed[field] = value;
      } else {
        refuse(field, TypeError, "is no field of the state");
      }
    }
    // The eye from the centre it will have, as the camera measures it.
    if (passed.eye) {
      const center = passed.center || state().center;
      const d = withDoubles([...passed.eye, ...center], (at) => Module._veltranoCameraDistance(at));
      if (!(d > limits.nearest && d < limits.farthest)) {
        refuse("eye", RangeError, "is more than " + limits.nearest + " and less than " + limits.farthest +
               " from the centre (here " + floatText(Math.fround(d)) + ")");
        delete passed.eye;
      }
    }
    return { refused, apply: () => applyState(passed) };
  }

  // Runs use(address) with bytes of the program's memory for the call,
  // filled by fill(address).
  function withMemory(bytes, fill, use) {
    const at = Module.stackSave();
    const address = Module.stackAlloc(bytes);
    fill(address);
    try {
      return use(address);
    } finally {
      Module.stackRestore(at);
    }
  }
  const withDoubles = (numbers, use) =>
    withMemory(8 * numbers.length, (address) => Module.HEAPF64.set(numbers, address / 8), use);
  const withString = (text, use) =>
    withMemory(4 * text.length + 1, (address) => Module.stringToUTF8(text, address, 4 * text.length + 1), use);

  function applyState(passed) {
    if (passed.solid !== undefined) Module._veltranoSetSolid(passed.solid);
    if (passed.direction) Module._veltranoSetDirection(passed.direction[0], passed.direction[1]);
    for (const c of switches())
      if (passed[c.changes] !== undefined) withString(c.changes, (name) => Module._veltranoSetSwitch(name, passed[c.changes]));
    const now = state();
    const yaw = passed.yaw !== undefined ? passed.yaw : now.yaw;
    const pitch = passed.pitch !== undefined ? passed.pitch : now.pitch;
    const center = passed.center || now.center;
    if (passed.eye) withDoubles([...passed.eye, ...center], (at) => Module._veltranoSetCamera(at, yaw, pitch));
    else if (passed.center || passed.yaw !== undefined || passed.pitch !== undefined)
      withDoubles(center, (at) => Module._veltranoSetOrbit(at, yaw, pitch));
  }

  // ---- Input the page adds

  // A key as a byte: a one-character string up to U+00FF, or a whole number 0 to 255.
  function keyByte(k) {
    if (typeof k === "string" && k.length === 1 && k.charCodeAt(0) <= 255) return k.charCodeAt(0);
    if (Number.isInteger(k) && k >= 0 && k <= 255) return k;
    throw new TypeError("key: one character up to U+00FF (such as \"x\"), or a whole number 0 to 255");
  }

  // A key of the API's (which no lock refuses) or of the user's buttons.
  function key(k) {
    Module._veltranoKey(keyByte(k));
    announceAfterFrame();
  }
  function userKey(byte) {
    Module._veltranoUserKey(byte);
    announceAfterFrame();
  }

  function setDragMode(mode) {
    if (!Object.prototype.hasOwnProperty.call(dragButtons, mode))
      throw new TypeError("the drag mode is one of orbit, direction, zoom");
    $("drag-mode").value = mode;
    Module._veltranoSetPrimaryDrag(dragButtons[mode]);
  }

  // The arrow keys in the picture as one-pixel middle drags: right lowers
  // the direction's x, down raises its y, as the drag does.
  const ARROWS = { ArrowRight: [-1, 0], ArrowLeft: [1, 0], ArrowUp: [0, 1], ArrowDown: [0, -1] };
  canvas.addEventListener("keydown", (e) => {
    const step = ARROWS[e.key];
    if (!step || e.ctrlKey || e.altKey || e.metaKey || !table) return;
    e.preventDefault();
    if (!locked("direction")) Module._veltranoDirectionStep(step[0], step[1]);
  });
  // A key acts: say where the direction and the solid are, after its frame.
  canvas.addEventListener("keydown", (e) => { if (!e.ctrlKey && !e.altKey && !e.metaKey && table) announceAfterFrame(); });
  // A drag ends: say where the direction and the solid are.
  for (const type of ["mouseup", "touchend"])
    window.addEventListener(type, () => { if (table) announceAfterFrame(); }, true);

  // ---- Buttons for the keys

  const GROUPS = [["solid", "Solid"], ["shown", "Show"], ["turn", "Turn"], ["pan", "Pan"]];
  const keyButtons = [];  // [button, its row], for what they show in each frame

  function showButtons() {
    const box = $("buttons");
    for (const [group, legend] of GROUPS) {
      const rows = table.controls.filter((c) => c.group === group);
      if (!rows.length) continue;
      const set = element("div", undefined, "group " + group);
      set.setAttribute("role", "group");
      const name = element("span", legend, "group-name");
      name.id = "group-" + group;
      set.setAttribute("aria-labelledby", name.id);
      set.append(name);
      for (const c of rows) {
        const button = element("button", undefined, "key");
        button.type = "button";
        button.append(element("span", c.caption), element("kbd", c.label));
        button.setAttribute("aria-keyshortcuts", c.label);
        if (c.group === "pan" || c.group === "turn") button.setAttribute("aria-label", c.does);
        button.dataset.label = c.label;
        keyButtons.push([button, c]);
        button.addEventListener("click", () => userKey(c.keys.charCodeAt(0)));
        if (locked(c.lock)) button.disabled = true;
        set.append(button);
      }
      box.append(set);
    }
    const list = $("controls");
    for (const c of table.controls) {
      const row = element("tr");
      row.append(element("th", c.label), element("td", c.does));
      list.append(row);
    }
  }

  // ---- The direction by value, and the classical projections

  const PRESETS = [
    { name: "Orthographic", entry: 0, note: "the receding axis drawn as a point" },
    { name: "Cavalier", entry: Math.fround(Math.SQRT1_2), note: "the receding axis at full length, at 45°" },
    { name: "Cabinet", entry: Math.fround(Math.SQRT2 / 4), note: "the receding axis at half length, at 45°" },
  ];

  // Entries (1, 3) and (2, 3) of the projection matrix for a direction:
  // x / z and y / z, in float.
  const entries = (d) => [Math.fround(d[0] / d[2]), Math.fround(d[1] / d[2])];

  function showPresets() {
    for (const p of PRESETS) {
      const button = element("button", p.name, "preset");
      button.type = "button";
      button.title = p.note + "; entries (1, 3) and (2, 3) " + floatText(p.entry);
      button.disabled = locked("direction");
      button.addEventListener("click", () => {
        // The direction whose quotients by z = 2 are the entries, exactly.
        const x = Math.fround(2 * p.entry);
        checkState({ direction: [x, x, 2] }).apply();
        announceAfterFrame();
      });
      $("presets").append(button);
    }
  }

  function projectionName(direction) {
    const [a, b] = entries(direction);
    const p = PRESETS.find((p) => a === p.entry && b === p.entry);
    return p ? p.name + " projection: " + p.note : "";
  }

  for (const [axis, index] of [["x", 0], ["y", 1]]) {
    const field = $("direction-" + axis);
    field.addEventListener("change", () => {
      if (locked("direction")) return;
      const v = field.value.trim() === "" ? NaN : Number(field.value);
      if (!Number.isFinite(v)) {
        field.setAttribute("aria-invalid", "true");
        say("The direction's " + axis + " is a number, such as 0.5.");
        return;
      }
      field.removeAttribute("aria-invalid");
      const direction = state().direction.slice();
      direction[index] = Math.fround(v);
      checkState({ direction }).apply();
      announceAfterFrame();
    });
  }

  // ---- The panel

  function showState(s) {
    for (const [axis, index] of [["x", 0], ["y", 1]]) {
      const field = $("direction-" + axis);
      if (document.activeElement !== field) field.value = floatText(s.direction[index]);
    }
    $("projection-name").textContent = projectionName(s.direction);
    $("solid").textContent = table.solids[s.solid - 1] || String(s.solid);
    $("distance").textContent = floatText(s.distance);
    const on = switches().filter((c) => s[c.changes] === 1).map((c) => c.caption);
    $("shown").textContent = on.join(", ") || "nothing";
    $("matrix").tBodies[0].replaceChildren(...s.matrix.map((r, i) => {
      const row = element("tr");
      const head = element("th", String(i + 1));
      head.scope = "row";
      row.append(head, ...r.map((e) => element("td", floatText(e), "number")));
      return row;
    }));
    for (const [button, c] of keyButtons) {
      if (c.group === "solid") button.setAttribute("aria-pressed", String(s.solid === c.solid));
      if (c.group === "shown") button.setAttribute("aria-pressed", String(s[c.changes] === 1));
    }
  }

  // The polite announcement, after the frame that shows the change: the
  // frame was asked for first, so it is drawn first.
  let announceAsked = false;
  function announceAfterFrame() {
    if (announceAsked) return;
    announceAsked = true;
    requestAnimationFrame(() => {
      announceAsked = false;
      announce(state());
    });
  }
  function say(text) {
    const region = $("announce");
    region.textContent = text;
  }
  // Without the panel the numbers are the student's to find: only the solid is said.
  function announce(s) {
    if (!options.panel) return say(table.solids[s.solid - 1] + ".");
    say("Direction (" + s.direction.map(floatText).join(", ") + "), " + table.solids[s.solid - 1] + ". " +
        projectionName(s.direction));
  }

  // ---- A link that restores the view

  // The state's fields that a link carries, {name, width}: all but the read-only ones.
  const linkFields = () => layout.filter((f) => !READ_ONLY.includes(f.name));

  function linkOf(s) {
    return "#" + linkFields().map(({ name: n }) => n + "=" + (Array.isArray(s[n]) ? s[n].map(floatText).join(",")
                                                              : floatText(s[n]))).join("&");
  }

  // The address's fields (in the query or after #, the latter winning) as
  // the values checkState takes: numbers, or lists for the fields of several
  // numbers (and for any value with a comma, which checkState then refuses).
  function linkState() {
    const found = {};
    const number = (t) => (t.trim() === "" ? NaN : Number(t));
    const widths = new Map(linkFields().map((f) => [f.name, f.width]));
    for (const part of [location.search, location.hash])
      for (const [name, text] of new URLSearchParams(part.slice(1)))
        if (widths.has(name))
          found[name] = text.includes(",") || widths.get(name) > 1 ? text.split(",").map(number) : number(text);
    return found;
  }

  // The link's fields that can be taken are; each refused one gets a note.
  function applyLink() {
    const fields = linkState();
    if (!Object.keys(fields).length) return;
    const { refused, apply } = checkState(fields);
    apply();
    // A frame drawn unseen first, so that the one shown carries the colour a
    // running program's frame would (the centre marker takes the last frame's).
    Module._veltranoDrawNow();
    if (refused.length) note("Not taken from the link: " + refused.map((r) => r.error.message).join("; ") + ".");
  }

  let linkShown = "";
  let linkTimer = null;
  // The address follows the state, at most twice a second and without
  // history entries.
  function keepLink(s) {
    const link = linkOf(s);
    if (link === linkShown) return;
    linkShown = link;
    if (linkTimer) return;
    linkTimer = setTimeout(() => {
      linkTimer = null;
      history.replaceState(null, "", location.pathname + location.search + linkShown);
    }, 500);
  }

  function currentLink() {
    return location.origin + location.pathname + location.search + linkOf(state());
  }

  function note(text) {
    const notes = $("notes");
    notes.textContent = (notes.textContent ? notes.textContent + " " : "") + text;
    notes.hidden = false;
  }

  // ---- Embed options, in the page's query

  // panel=0 hides the numbers, controls=0 the buttons, lock=solid,aids,...
  // what the user cannot change, mode= what a primary drag does.
  const options = { panel: true, controls: true, locks: [], mode: null };
  const locked = (name) => options.locks.includes(name);

  function readOptions() {
    const refused = [];
    const query = new URLSearchParams(location.search);
    for (const name of ["panel", "controls"]) {
      if (!query.has(name)) continue;
      const v = query.get(name);
      if (v === "0" || v === "1") options[name] = v === "1";
      else refused.push(name + "=" + v + ": is 0 or 1");
    }
    if (query.has("lock")) {
      const names = query.get("lock").split(",").map((n) => n.trim()).filter((n) => n);
      const unknown = names.filter((n) => !table.locks.includes(n));
      if (unknown.length) refused.push("lock=" + query.get("lock") + ": locks are " + table.locks.join(", "));
      else options.locks = names;
    }
    if (query.has("mode")) {
      const mode = query.get("mode");
      if (Object.prototype.hasOwnProperty.call(dragButtons, mode)) options.mode = mode;
      else refused.push("mode=" + mode + ": is orbit, direction or zoom");
    }
    if (refused.length) note("Not taken from the address: " + refused.join("; ") + ".");
    document.body.classList.toggle("no-panel", !options.panel);
    document.body.classList.toggle("no-controls", !options.controls);
    Module._veltranoSetLocks(table.locks.reduce((mask, n, k) => (locked(n) ? mask | (1 << k) : mask), 0));
    // What is locked cannot be pressed or typed; a drag that would change it does nothing.
    for (const id of ["direction-x", "direction-y"]) $(id).disabled = locked("direction");
    if (options.locks.length) $("reset").hidden = true;  // it would undo what is locked
    for (const option of $("drag-mode").options) {
      const drag = table.controls.find((c) => c.group === "drag" && c.button === dragButtons[option.value]);
      option.disabled = !!drag && locked(drag.lock);
    }
    if (options.mode) setDragMode(options.mode);
  }

  // ---- Reset, full screen, save

  function picture() {
    return new Promise((resolve, reject) => {
      Module._veltranoDrawNow();  // the frame in the canvas now, before the browser shows and clears it
      canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("the picture could not be made"))), "image/png");
    });
  }

  $("reset").addEventListener("click", () => { Module._veltranoReset(); announceAfterFrame(); });
  $("fullscreen").addEventListener("click", () => {
    const area = $("picture");
    if (area.requestFullscreen) area.requestFullscreen().then(() => canvas.focus({ preventScroll: true }), () => {});
  });
  $("save").addEventListener("click", () => picture().then((blob) => {
    const a = element("a");
    a.download = "veltrano.png";
    a.href = URL.createObjectURL(blob);
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }));
  $("copy-link").addEventListener("click", () => {
    const link = currentLink();
    const field = $("link");
    field.value = link;
    const showField = () => { field.hidden = false; field.select(); say("The link is in the field below the buttons."); };
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(link).then(() => say("The link to this view is copied."), showField);
    else showField();
  });
  $("drag-mode").addEventListener("change", (e) => setDragMode(e.target.value));

  // ---- After each frame

  let shown = null;
  let built = false;  // the panel, after the first frame
  function frameDrawn() {
    const s = state();
    if (!shown || !sameState(s, shown)) {
      shown = s;
      showState(s);
      keepLink(s);
      reportChange(s);
    }
  }

  // ---- Without WebGL, or while it is away

  let failed = null;
  function noWebGL() {
    failed = new Error("This browser gives the page no WebGL, which it needs to draw the picture.");
    const message = element("div", "The picture needs WebGL, which this browser does not offer or has " +
                            "switched off. Try another browser, or turn on hardware acceleration.", "no-webgl");
    message.setAttribute("role", "alert");
    canvas.replaceWith(message);
    $("panel").hidden = true;  // nothing to show, nothing to press
    rejectReady(failed);
  }

  let lostNote = null;
  function pictureLost(lost) {
    if (lost && !lostNote) {
      lostNote = element("div", "The picture is away for a moment: the browser took back its graphics. " +
                         "It returns by itself.", "picture-lost");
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
    onFrame: () => { if (built) frameDrawn(); },
    postRun: [() => {
      if (failed) return;
      layout = readLayout(UTF8ToString(Module._veltranoStateLayout()));
      table = JSON.parse(UTF8ToString(Module._veltranoControls()));
      limits = { pitch: Module._veltranoPitchBound(), nearest: Module._veltranoMinDistance(),
                 farthest: Module._veltranoMaxDistance() };
      Module._veltranoStart();
      setDragMode($("drag-mode").value);
      readOptions();
      applyLink();
      // The picture takes the keys at load, but never inside another page's frame.
      if (window.top === window) canvas.focus({ preventScroll: true });
      ready();
      // The panel is built and shown once the first frame is drawn: the picture comes first.
      requestAnimationFrame(() => {
        showButtons();
        showPresets();
        built = true;
        frameDrawn();
        $("panel").hidden = false;
      });
    }],
  };

  // ---- window.veltrano, for a page of the same origin

  // fn(state) once after each drawn frame whose state differs from the last
  // one shown (frameDrawn compares); the listeners may come before the
  // program is ready.
  const listeners = new Set();
  function reportChange(s) {
    for (const fn of [...listeners]) {
      try {
        fn(JSON.parse(JSON.stringify(s)));
      } catch (e) {
        setTimeout(() => { throw e; });  // the listener's own error, not the page's
      }
    }
  }

  const listener = (event, fn) => {
    if (event !== "change") throw new TypeError('on/off: the only event is "change"');
    if (typeof fn !== "function") throw new TypeError("on/off: the listener is a function");
  };

  // A call that needs the program.
  const running = (name, call) => (...args) => {
    if (!table) throw new Error("veltrano." + name + "() came before the program runs: wait for veltrano.ready");
    return call(...args);
  };

  const api = {
    ready: whenReady,
    state: running("state", () => state()),
    getState: running("getState", () => state()),
    setState: running("setState", (partial) => {
      const { refused, apply } = checkState(partial);
      if (refused.length) throw refused[0].error;
      apply();
    }),
    on: (event, fn) => { listener(event, fn); listeners.add(fn); },
    off: (event, fn) => { listener(event, fn); listeners.delete(fn); },
    key: running("key", (k) => { key(k); }),
    setDragMode: running("setDragMode", (mode) => { setDragMode(mode); }),
    reset: running("reset", () => { Module._veltranoReset(); }),
    picture: running("picture", () => picture()),
    controls: running("controls", () => JSON.parse(JSON.stringify(table.controls))),
  };
  window.veltrano = Object.freeze(api);

  // ---- The same calls for a page of another origin, by message

  // Only the window that embeds this page, with messages that carry
  // veltrano: 1; a request {veltrano: 1, id, call, args} gets a reply
  // {veltrano: 1, id, result} or {veltrano: 1, id, error: {name, message}}.
  const CALLS = ["state", "getState", "setState", "key", "setDragMode", "reset", "picture", "controls"];
  const subscribers = new Map();  // origin -> the change listener posting to it
  window.addEventListener("message", (e) => {
    if (window.parent === window || e.source !== window.parent) return;
    const request = e.data;
    if (!request || typeof request !== "object" || request.veltrano !== 1 || "event" in request) return;
    const origin = e.origin === "null" ? "*" : e.origin;
    const send = (message) => window.parent.postMessage({ veltrano: 1, id: request.id, ...message }, origin);
    const fail = (error) => send({ error: { name: error.name || "Error", message: String(error.message || error) } });
    try {
      const { call } = request;
      const args = request.args === undefined ? [] : request.args;
      if (!Array.isArray(args)) throw new TypeError("args is a list of the call's arguments");
      if (call === "ready") {
        whenReady.then(() => send({ result: true }), fail);
      } else if (call === "subscribe" || call === "unsubscribe") {
        if (subscribers.has(origin)) listeners.delete(subscribers.get(origin));
        subscribers.delete(origin);
        if (call === "subscribe") {
          const post = (state) => window.parent.postMessage({ veltrano: 1, event: "change", state }, origin);
          subscribers.set(origin, post);
          listeners.add(post);
          if (shown) post(JSON.parse(JSON.stringify(shown)));
        }
        send({ result: true });
      } else if (typeof call === "string" && CALLS.includes(call)) {
        Promise.resolve(api[call](...args)).then((result) => send({ result }), fail);
      } else {
        throw new TypeError("unknown call " + JSON.stringify(call) + "; the calls are ready, subscribe, unsubscribe, " +
                            CALLS.join(", "));
      }
    } catch (error) {
      fail(error);
    }
  });
})();
