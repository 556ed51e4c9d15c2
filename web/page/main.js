// The page around the program: it starts the program, says so when it
// cannot, and joins the parts: the picture's size, the direction pad and
// the drag's mode, touch in frames, the panel, the description, the
// announcements, the link, the embed options, window.veltrano and the
// message bridge. Every number, name and control comes from the program.
//
// startPage(host) starts one picture: host is {$ (an element by its id in
// the markup), id (that id as the markup writes it), body (where the
// page's state classes go), root (the page's root, which takes its lang
// and dir), language (the language asked, inside another page), standalone (the page
// alone in its document: its address, title, window.veltrano and messages
// are its own), options (the embed options, when the host gives them, as
// setOptions takes them), touch ("direct" or "cooperative", likewise),
// scriptsRun (a promise of the document's scripts having run, when the
// program's comes later)};
// it returns the picture's API.
function startPage(host) {
  const { $ } = host;
  const canvas = $("canvas");
  // The language first: every word after this is in it. The page alone
  // takes lang= or the reader's preferences; inside another page, the
  // language that page gives, or its document's.
  speakIn(host.root, host.body, host.standalone ? languageAsked(location.search) : host.language || document.documentElement.lang || null);
  if (host.standalone) document.title = words("pageTitle");
  let resolveReady, rejectReady;
  const whenReady = new Promise((resolve, reject) => { resolveReady = resolve; rejectReady = reject; });
  whenReady.catch(() => {});  // a page that does not wait for it logs nothing

  const page = { whenReady, program: null };
  const options = { panel: true, controls: true, locks: [], mode: null, size: null, touch: null };
  const locked = (name) => options.locks.includes(name);
  let panel = null, pad = null, modes = null, description = null;
  let mode = "orbit";  // what a primary drag does
  let shown = null;    // the state last shown
  let built = false;   // the panel, after the first frame
  let lost = false;    // the picture's context, away for a while
  const { api, listeners, reportChange } = makeApi(page);
  const sizing = makeSizing(canvas, host.body);
  const touch = makeTouch(canvas, $("touch-hint"), words("touchHint"), host.body);
  const announcer = makeAnnouncer($("announce"), () => page.program.now(), (before, after, told) =>
    changeWords(before, after, told, { solids: page.program.table.solids.map(solidName),
                                       switches: page.program.switches.map((c) => ({ field: c.changes, caption: named("caption." + c.caption, c.caption) })),
                                       numbers: options.panel, name: (d) => { const p = presetOf(d); return p ? words("preset." + p.id) : ""; } }));
  const say = announcer.say;

  // The focus ring for the keyboard only: Tab shows it, a pointer hides it.
  document.addEventListener("keydown", (e) => { if (e.key === "Tab") host.body.classList.add("keyboard"); }, true);
  document.addEventListener("pointerdown", () => host.body.classList.remove("keyboard"), true);

  // ---- Setting the state, the options and the drag mode

  // The fields of partial that pass the checks are set and drawn once; the
  // refusals come back, and setState throws the first of them, changing nothing.
  function takeState(partial) {
    const { refused, passed } = checkState(partial, page.program);
    if (!refused.length) page.program.apply(passed);
    return refused;
  }
  page.setState = (partial) => {
    const refused = takeState(partial);
    if (refused.length) throw refused[0].error;
  };

  // The modes a primary drag may have under the locks: each drag's own lock.
  function allowedModes() {
    return Object.keys(DRAG_MODES).filter((m) => {
      const drag = page.program.table.controls.find((c) => c.group === "drag" && c.button === DRAG_MODES[m]);
      return !drag || !locked(drag.lock);
    });
  }

  function applyOptions() {
    page.program.setLocks(page.program.table.locks.reduce((mask, n, k) => (locked(n) ? mask | (1 << k) : mask), 0));
    panel.showOptions(options);
    const allowed = allowedModes();
    const wanted = options.mode && allowed.includes(options.mode) ? options.mode : allowed.includes(mode) ? mode : allowed[0];
    if (wanted) page.setDragMode(wanted);
    modes.show(allowed, mode);
  }
  page.setOptions = (partial) => {
    const taken = checkedOptions(partial, page.program.table.locks);
    Object.assign(options, taken);
    applyOptions();
    if (shown) showAll(shown);
  };

  page.setDragMode = (wanted) => {
    if (typeof wanted !== "string" || !Object.prototype.hasOwnProperty.call(DRAG_MODES, wanted))
      throw refusal(TypeError, "dragModeIs", "mode");
    mode = wanted;
    page.program.setPrimaryDrag(DRAG_MODES[mode]);
    if (modes) modes.show(allowedModes(), mode);
  };

  // A key as a byte: a one-character string up to U+00FF, or a whole number 0 to 255.
  function keyByte(k) {
    if (typeof k === "string" && k.length === 1 && k.charCodeAt(0) <= 255) return k.charCodeAt(0);
    if (Number.isInteger(k) && k >= 0 && k <= 255) return k;
    throw refusal(TypeError, "keyIs", "key");
  }
  // What a key's row tells of itself in words, beyond what the state shows: a turn.
  const keyTells = (row) => (row && row.group === "turn" ? { text: words("sayTurn", { way: named("caption." + row.caption, row.caption) }) } : undefined);
  const rowOfByte = (byte) => page.program.table.controls.find((c) => c.keys.includes(String.fromCharCode(byte)));
  page.key = (k) => {
    const byte = keyByte(k);
    page.program.key(byte);
    announcer.after(keyTells(rowOfByte(byte)));
  };
  page.reset = () => {
    page.program.reset();
    announcer.after({ text: words("sayReset"), whole: true });
  };

  // The frame as drawn at 800 x 600, as the desktop draws it, a PNG; refused
  // while the browser holds the picture's graphics.
  page.picture = () => new Promise((resolve, reject) => {
    if (lost) return reject(refusal(Error, "pictureAway", "picture"));
    // The frame in the buffer now, before the browser shows and clears it; toBlob takes it at once.
    sizing.asDesktop(() => {
      page.program.drawNow();
      canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error(words("pictureFailed")))), "image/png");
    });
  });

  // ---- Input the page adds

  // The arrow keys in the picture as one-pixel middle drags: right lowers
  // the direction's x, down raises its y, as the drag does.
  const ARROWS = { ArrowRight: [-1, 0], ArrowLeft: [1, 0], ArrowUp: [0, 1], ArrowDown: [0, -1] };
  canvas.addEventListener("keydown", (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey || !page.program) return;
    const step = ARROWS[e.key];
    if (step) {
      e.preventDefault();
      if (!locked("direction")) page.program.directionStep(step[0], step[1]);
    }
    const byte = e.key.length === 1 ? e.key.charCodeAt(0) : -1;
    announcer.after(keyTells(rowOfByte(byte)));
  });
  // A drag from the picture, with a button or fingers: said once, when it ends.
  canvas.addEventListener("mousedown", () => announcer.hold());
  window.addEventListener("mouseup", () => { announcer.release(); showPanelBehind(); }, true);
  canvas.addEventListener("touchstart", (e) => { if (e.touches.length === 1 && touch.takes(e)) announcer.hold(); }, { passive: true });
  canvas.addEventListener("touchend", (e) => {
    if (e.touches.length) return;
    announcer.release();
    showPanelBehind();
  }, { passive: true });

  // ---- The link

  let linkShown = "";
  let linkTimer = null;
  // The address follows the state, at most twice a second, without history
  // entries, by its hash alone (so that no path can make it another address).
  function keepLink(s) {
    const link = linkOf(s, linkFields(page.program.layout));
    if (link === linkShown) return;
    linkShown = link;
    if (linkTimer) return;
    linkTimer = setTimeout(() => {
      linkTimer = null;
      try {
        history.replaceState(null, "", linkShown);
      } catch (e) {
        // A document that may not rewrite its address keeps it; Copy link still works.
      }
    }, 500);
  }

  function currentLink() {
    return location.href.split("#")[0] + linkOf(page.program.now(), linkFields(page.program.layout));
  }

  function note(text) {
    const notes = $("notes");
    notes.textContent = (notes.textContent ? notes.textContent + " " : "") + text;
    notes.hidden = false;
  }

  // The link's fields that can be taken are; each refused one gets a note.
  function applyLink() {
    const fields = linkState(location.search, location.hash, linkFields(page.program.layout));
    if (!Object.keys(fields).length) return;
    const { refused, passed } = checkState(fields, page.program);
    page.program.apply(passed);
    // A frame drawn unseen first, so that the one shown carries the colour a
    // running program's frame would (the centre marker takes the last frame's).
    page.program.drawNow();
    if (refused.length) note(words("notFromLink", { refused: refused.map((r) => r.error.message).join("; ") }));
  }

  // ---- Reset, full screen, save, copy link

  $("reset").addEventListener("click", () => page.reset());
  $("fullscreen").addEventListener("click", () => {
    const area = $("picture");
    if (!document.fullscreenEnabled || !area.requestFullscreen) return note(words("fullscreenNotAllowed"));
    area.requestFullscreen().then(() => canvas.focus({ preventScroll: true }), () => note(words("fullscreenNotAllowed")));
  });
  // At the top a download; in a frame, whose host may not allow downloads,
  // the picture itself as well, to save by a right click or a long press.
  $("save").addEventListener("click", () => page.picture().then((blob) => {
    if (window.top === window) return download(URL.createObjectURL(blob));
    const reader = new FileReader();
    reader.onload = () => offerPicture(reader.result);
    reader.readAsDataURL(blob);
  }, (e) => note(e.message)));
  function download(href) {
    const a = panel.element("a");
    a.download = "veltrano.png";
    a.href = href;
    a.click();
    if (href.startsWith("blob:")) setTimeout(() => URL.revokeObjectURL(href), 10000);
  }
  function offerPicture(dataUrl) {
    const box = $("saved");
    box.replaceChildren();
    const image = panel.element("img");
    image.src = dataUrl;
    image.alt = words("savedPictureAlt");
    const link = panel.element("a", words("savedPictureDownload"));
    link.href = dataUrl;
    link.download = "veltrano.png";
    const close = panel.element("button", words("close"));
    close.type = "button";
    close.addEventListener("click", () => { box.hidden = true; box.replaceChildren(); });
    box.append(image, panel.element("p", words("savedPictureHow")), link, " ", close);
    box.hidden = false;
    link.focus();
  }
  $("copy-link").addEventListener("click", () => {
    const link = currentLink();
    const field = $("link");
    field.value = link;
    const showField = () => { field.hidden = false; field.select(); say(words("linkInField")); };
    // A frame whose host does not allow copying is not asked to (the browser would log the refusal).
    const policy = document.permissionsPolicy || document.featurePolicy;
    if (navigator.clipboard && navigator.clipboard.writeText && !(policy && !policy.allowsFeature("clipboard-write")))
      navigator.clipboard.writeText(link).then(() => say(words("linkCopied")), showField);
    else showField();
  });

  // ---- After each frame

  // Everything that shows the state: the panel, the pad, the description.
  function showAll(s) {
    panel.showState(s);
    const name = panel.projectionName(s.direction);
    pad.show(s.direction, { text: options.panel ? words(name ? "padNamed" : "pad", { x: peopleText(s.direction[0]),
                                                                                  y: peopleText(s.direction[1]), name })
                                                : padPlace(s.direction),
                            beyond: words("padBeyond") });
    const solid = page.program.table.solids[s.solid - 1] ? solidName(page.program.table.solids[s.solid - 1]) : "";
    description.show(s, solid, () => page.program.solidPoints());
    if (!options.panel) $("picture-summary").textContent = words("pictureSummaryPlain", { solid });
  }

  // Where the dot is, without numbers, for a page that hides them.
  function padPlace([x, y]) {
    const side = (v, plus, minus) => (v > 0 ? words(plus) : v < 0 ? words(minus) : "");
    const parts = [side(x, "padRight", "padLeft"), side(y, "padUp", "padDown")].filter((p) => p);
    return parts.length ? words("padPlace", { place: parts.join(", ") }) : words("padMiddle");
  }

  // While a drag goes on, the picture keeps up with the hand in every frame
  // and the panel follows at most ten times a second; after it, at once.
  const PANEL_EVERY = 100;  // ms, during a drag
  let panelShownAt = 0, panelBehind = null;
  function frameDrawn() {
    const s = page.program.now();
    if (shown && JSON.stringify(s) === JSON.stringify(shown)) {
      if (panelBehind && !announcer.holding()) showPanel(panelBehind);
      return;
    }
    shown = s;
    if (host.standalone) keepLink(s);
    reportChange(s);
    if (announcer.holding() && performance.now() - panelShownAt < PANEL_EVERY) panelBehind = s;
    else showPanel(s);
  }
  function showPanel(s) {
    panelBehind = null;
    panelShownAt = performance.now();
    showAll(s);
  }
  // A drag ends: the panel catches up with the picture.
  function showPanelBehind() {
    if (panelBehind && !announcer.holding()) showPanel(panelBehind);
  }

  // ---- When the program cannot run, or the picture is away

  let failed = null;
  // The picture gives way to a note that says why, and ready rejects with it.
  function fail(text) {
    if (failed || page.program) return;
    failed = new Error(text);
    const message = document.createElement("div");
    message.className = "no-picture";
    message.textContent = text;
    message.setAttribute("role", "alert");
    canvas.replaceWith(message);
    $("picture").classList.remove("starting");
    $("panel").hidden = true;  // nothing to show, nothing to press
    rejectReady(failed);
  }

  let lostNote = null;
  function pictureLost(isLost) {
    lost = isLost;
    if (isLost && !lostNote) {
      lostNote = panel.element("div", words("pictureLost"), "picture-lost");
      lostNote.setAttribute("role", "status");
      canvas.after(lostNote);
    } else if (!isLost && lostNote) {
      lostNote.remove();
      lostNote = null;
    }
  }

  // ---- Start

  function start() {
    const program = programOf(moduleArg);
    if (host.standalone) {
      const { options: asked, refused } = queryOptions(location.search, program.table.locks);
      Object.assign(options, asked);
      if (refused.length) note(words("notFromAddress", { refused: refused.join("; ") }));
    } else {
      if (host.options) Object.assign(options, checkedOptions(host.options, program.table.locks));
      if (host.touch) options.touch = host.touch;
    }
    if (options.size) sizing.fix(...options.size);
    touch.set(window.top !== window, options.touch === "direct");
    panel = makePanel(host, program, {
      userKey: (row) => { program.userKey(row.keys.charCodeAt(0)); announcer.after(keyTells(row)); },
      // The refusals of a direction set by value (one beyond the picture's bounds, say).
      setDirection: (direction) => {
        if (locked("direction")) return [];
        const refused = takeState({ direction });
        announcer.after();
        return refused;
      },
      locked, say,
    });
    pad = makePad($("pad"), $("pad-dot"), $("pad-note"), {
      direction: () => program.now().direction,
      step: (nx, ny) => { if (!locked("direction")) program.directionSteps(nx, ny); },
      began: () => announcer.hold(),
      ended: () => { announcer.release(); announcer.after(); showPanelBehind(); },
    });
    modes = makeModes($("modes"), (m) => page.setDragMode(m));
    description = makeDescription({ description: $("description"), summary: $("picture-summary"), vertices: $("vertices"),
                                    about: $("about") });
    page.program = program;
    moduleArg._veltranoStart();
    canvas.setAttribute("aria-keyshortcuts", program.table.controls.filter((c) => c.keys).map((c) => c.label).join(" "));
    applyOptions();
    $("picture").classList.remove("starting");
    if (host.standalone) applyLink();
    sizing.start(program);
    // The picture takes the keys at load, alone at the top, but never inside another page or its frame.
    if (host.standalone && window.top === window) canvas.focus({ preventScroll: true });
    resolveReady();
    // The panel is built and shown once the first frame is drawn: the picture comes first.
    requestAnimationFrame(() => {
      panel.build();
      pad.mark(PRESETS);
      applyOptions();
      built = true;
      frameDrawn();
      announcer.start(shown);
      $("panel").hidden = false;
    });
  }

  // The program, an instance of its own for this picture.
  const moduleArg = {
    canvas: canvas,
    arguments: [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onNoWebGL: () => fail(words("noWebGL")),
    onLoadFailed: (error) => fail(words("programNotCompiled", { reason: quoted(error && error.message || error, 120) })),
    onContextLost: pictureLost,
    onFrame: () => { if (built) frameDrawn(); },
    touchTaken: (e) => touch.takes(e),
    postRun: [() => { if (!failed) start(); }],
  };
  // The program's script, createVeltrano, comes after this one on the page
  // alone (the API answers meanwhile); once the document's scripts have run,
  // one that could not be fetched or run is said at once, one that never
  // starts within seconds.
  function begin() {
    if (typeof createVeltrano !== "function") return fail(words("programNotLoaded"));
    setTimeout(() => fail(words("programNotStarted")), 15000);
    createVeltrano(moduleArg).catch((error) => fail(words("programNotCompiled", { reason: quoted(error && error.message || error, 120) })));
  }
  if (host.scriptsRun) host.scriptsRun.then(begin);
  else begin();

  if (host.standalone) {
    window.veltrano = api;
    listenToParent(api, listeners, () => shown, host.root);
  }
  return api;
}
