// What the page does when it is asked, by the API, by a message or by the
// student's own buttons: the state set after its checks, the embed options
// and the locks they bring, the drag's mode, keys, a reset, the picture as
// the desktop draws it. It keeps the options and the mode; the program
// keeps the state and refuses what the locks refuse.
import { refusal } from "../words/language.js";
import { CAMERA_MOVES, CAMERA_ROWS } from "./camera_moves.js";
import { DRAG_MODES, checkedOptions } from "./options.js";
import { checkState } from "./state_checks.js";

const hasOwn = (object, key) => Object.prototype.hasOwnProperty.call(object, key);

// A key as a byte: a one-character string up to U+00FF, or a whole number 0 to 255.
function keyByte(k, language) {
  if (typeof k === "string" && k.length === 1 && k.charCodeAt(0) <= 255) return k.charCodeAt(0);
  if (Number.isInteger(k) && k >= 0 && k <= 255) return k;
  throw refusal(language, TypeError, "keyIs", "key");
}

// The embed options and the drag's mode under their locks, shown in the
// views once they are there ({panel, modes, paper, shortcuts(), redraw()}).
function optionsOf(program, language, first) {
  const options = { panel: true, controls: true, paper: true, feedback: false, drag: "direction", fields: "direction", contrast: null, locks: [], mode: null, size: null, touch: null, ...first };
  let mode = "orbit";  // what a primary drag does
  let views = null;
  const locked = (name) => options.locks.includes(name);
  // The modes a primary drag may have under the locks: each drag's own lock.
  const allowedModes = () => Object.keys(DRAG_MODES).filter((m) => {
    const drag = program.table.controls.find((c) => c.button === DRAG_MODES[m]);
    return !drag || !locked(drag.lock);
  });
  function setDragMode(wanted) {
    if (typeof wanted !== "string" || !hasOwn(DRAG_MODES, wanted)) throw refusal(language, TypeError, "dragModeIs", "mode");
    mode = wanted;
    program.setPrimaryDrag(DRAG_MODES[mode]);
    if (views) views.modes.show(allowedModes(), mode);
  }
  function apply() {
    program.setLocks(program.table.locks.reduce((mask, n, k) => (locked(n) ? mask | (1 << k) : mask), 0));
    const allowed = allowedModes();
    const wanted = options.mode && allowed.includes(options.mode) ? options.mode : allowed.includes(mode) ? mode : allowed[0];
    if (wanted) setDragMode(wanted);
    if (views) {
      views.panel.showOptions(options);
      views.paper.place(options.paper, !options.panel);
      views.feedback.room(options.feedback);
      views.contrast(options.contrast);
      views.modes.show(allowed, mode);
      views.shortcuts();
    }
  }
  return {
    options: () => options,
    locked,
    setDragMode,
    // Whether a drag pulls the shadow (drag=shadow, the direction free): on
    // the picture in the direction's mode, on the paper view (paper) in any.
    pullsShadow: (paper = false) => options.drag === "shadow" && !locked("direction") && (paper || mode === "direction"),
    showIn(shown) {
      views = shown;
      apply();
    },
    setOptions(partial) {
      Object.assign(options, checkedOptions(partial, program.table.locks, language));
      apply();
      if (views) views.redraw();
    },
  };
}

// The camera's moves without a drag (a step or a view), by name: the
// student's refused under the camera's lock, the API's not; said (the
// student's), or set quietly (the API's); camera(name, user) says whether
// it moved. started(s): the state at the start, whose camera the start view gives back.
function cameraMoves(program, language, announcer, locked) {
  let start = null;  // the camera at the start: {eye, center}
  const named = (row) => language.named("caption." + row.caption, row.caption);
  function camera(name, user) {
    const row = CAMERA_ROWS.find((r) => r.move === name);
    if (!row) throw refusal(language, TypeError, "viewIs", "view", { views: CAMERA_MOVES.join(", ") });
    if (user && locked("camera")) return false;
    const { refused, passed } = checkState(row.to(program.now(), program.limits, start), program, language);
    if (refused.length) {
      if (!user) throw refused[0].error;
      announcer.say(language.words("cameraLimit", { way: named(row) }));
      return false;
    }
    program.apply(passed);
    if (!user) announcer.quiet();
    else announcer.after(row.group === "views" ? { text: language.words("sayView", { view: named(row) }) } : undefined);
    return true;
  }
  return { camera, started: (s) => { start = { eye: s.eye, center: s.center }; } };
}

// ctx: {program, language, announcer, sizing, canvas, isLost(), options
// (the first ones: the query's or the host's)}.
export function makeController(ctx) {
  const { program, language, announcer, sizing, canvas } = ctx;
  const held = optionsOf(program, language, ctx.options);
  // What a key's row tells of itself in words, beyond what the state shows: a turn of the solid.
  const keyTells = (row) => (row && row.changes === "picture" ? { text: language.words("sayTurn", { way: language.named("caption." + row.caption, row.caption) }) } : undefined);
  const rowOfByte = (byte) => program.table.controls.find((c) => c.keys.includes(String.fromCharCode(byte)));
  const { camera, started } = cameraMoves(program, language, announcer, held.locked);
  return {
    ...held,
    camera,
    started,
    // The fields that pass are set and drawn once; setState throws the
    // first refusal, changing nothing.
    setState(partial) {
      const { refused, passed } = checkState(partial, program, language);
      if (refused.length) throw refused[0].error;
      program.apply(passed);
      announcer.quiet();
    },
    // The student's direction, typed or a preset's: its refusals (the
    // program refuses it under the direction's lock).
    userDirection(direction) {
      const { refused, passed } = checkState({ direction }, program, language);
      if (!refused.length) program.userDirection(passed.direction);
      announcer.after();
      return refused;
    },
    key(k) {
      const byte = keyByte(k, language);
      program.key(byte);
      announcer.after(keyTells(rowOfByte(byte)));
    },
    // A key of the student's, from a button or typed into the picture.
    userKey(row) {
      if (row.move) return camera(row.move, true);
      program.userKey(row.keys.charCodeAt(0));
      announcer.after(keyTells(row));
    },
    typed(byte) { announcer.after(keyTells(rowOfByte(byte))); },
    reset() {
      program.reset();
      announcer.after({ text: language.words("sayReset"), whole: true });
    },
    // The frame as drawn at 800 x 600, as the desktop draws it, a PNG;
    // refused while the browser holds the picture's graphics.
    picture: () => new Promise((resolve, reject) => {
      if (ctx.isLost()) return reject(refusal(language, Error, "pictureAway", "picture"));
      // The frame in the buffer now, before the browser shows and clears it; toBlob takes it at once.
      sizing.asDesktop(() => {
        program.drawNow();
        canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error(language.words("pictureFailed")))), "image/png");
      });
    }),
  };
}
