// The one check of a state the page is given, by setState, by message or
// in a link: each field as the program would take it, or refused with the
// reason. The program's side (its solids, switches, bounds, present state
// and camera arithmetic) comes in as `program`, the language its refusals
// are said in as `language`.
import { refusal } from "../words/language.js";
import { floatText, isFloat } from "../words/number_text.js";
import { READ_ONLY } from "./state_layout.js";

// An object of the page's own making or a caller's: no Map, Date, class
// instance or object whose fields it inherits, from this window or another.
export function isPlainObject(v) {
  if (v === null || typeof v !== "object" || Object.prototype.toString.call(v) !== "[object Object]") return false;
  const proto = Object.getPrototypeOf(v);
  return proto === null || Object.getPrototypeOf(proto) === null;
}

// Why v is no number the program can store as a float: [TypeError or
// RangeError, words key], or null when it is one.
function floatProblem(v) {
  if (typeof v !== "number" || Number.isNaN(v)) return [TypeError, "isNumber"];
  return isFloat(v) ? null : [RangeError, "beyondFloat"];
}

// The same for three numbers [x, y, z], each given (no holes).
function tripleProblem(v) {
  if (!Array.isArray(v) || v.length !== 3 || ![0, 1, 2].every((i) => Object.prototype.hasOwnProperty.call(v, i)))
    return [TypeError, "isTriple"];
  for (const x of v) {
    const problem = floatProblem(x);
    if (problem) return problem[0] === TypeError ? [TypeError, "isTriple"] : problem;
  }
  return null;
}

// Whether each of the first `count` numbers of v lies within ±bound.
const within = (v, count, bound) => v.slice(0, count).every((x) => Math.abs(x) <= bound);
// A direction [x, y, 2] the picture shows: x and y within their bound.
const directionProblem = (v, limits) => tripleProblem(v) || (v[2] !== 2 ? [RangeError, "zStays2"] : null) ||
  (!within(v, 2, limits.direction) ? [RangeError, "directionRange"] : null);

// Why a field's value cannot be taken, as [Type, words key], or null.
function fieldProblem(field, value, program) {
  const { limits } = program;
  if (READ_ONLY.includes(field)) return [TypeError, "readOnly"];
  switch (field) {
    case "solid":
      if (!Number.isInteger(value)) return [TypeError, "isWholeNumber"];
      return value < 1 || value > program.solids ? [RangeError, "solidRange"] : null;
    case "direction": return directionProblem(value, limits);
    case "goal": return value === null ? null : directionProblem(value, limits);  // null: no goal
    case "eye": return tripleProblem(value);
    case "center": return tripleProblem(value) || (!within(value, 3, limits.center) ? [RangeError, "centerRange"] : null);
    case "yaw": return floatProblem(value);
    case "pitch": return floatProblem(value) || (Math.abs(Math.fround(value)) > limits.pitch ? [RangeError, "pitchRange"] : null);
    default:
      if (!program.switchFields.includes(field)) return [TypeError, "noField"];
      return value !== 0 && value !== 1 ? [TypeError, "isSwitch"] : null;
  }
}

// The eye as the camera measures it from the centre it will have: refused
// nearer than 5 or farther than 50, or so high that its pitch is beyond the
// bound; else passed with the angles it implies where they are not given.
function checkEye(partial, passed, program, refuse) {
  const { limits } = program;
  const center = passed.center || program.now().center;
  const d = program.distance(passed.eye, center);
  const [yaw, pitch] = program.eyeAngles(passed.eye, center);
  const given = (name) => Object.prototype.hasOwnProperty.call(partial, name);
  if (!(d > limits.nearest && d < limits.farthest)) {
    refuse("eye", [RangeError, "eyeDistance"], { nearest: limits.nearest, farthest: limits.farthest,
                                                  distance: floatText(Math.fround(d)) });
    delete passed.eye;
  } else if (!given("pitch") && Math.abs(pitch) > limits.pitch) {
    refuse("eye", [RangeError, "eyeAbove"], { bound: floatText(limits.pitch) });
    delete passed.eye;
  } else {
    if (!given("yaw")) passed.yaw = yaw;
    if (!given("pitch")) passed.pitch = pitch;
  }
}

// Checks every field of partial (goal: a direction, or null for none). program: {solids (how many), switchFields,
// limits {pitch, nearest, farthest, direction, center}, now() (the state), distance(eye, center),
// eyeAngles(eye, center) ([yaw, pitch])}. Returns the refusals, one per
// field ({field, error}), and the fields that passed, as given; an eye given
// without yaw or pitch passes with the angles it implies, so that the orbit
// goes on from it.
export function checkState(partial, program, language) {
  const refused = [];
  const passed = {};
  const refuse = (field, [Type, key], values) => refused.push({ field, error: refusal(language, Type, key, field, values) });
  if (!isPlainObject(partial)) return { refused: [{ field: "state", error: refusal(language, TypeError, "stateIsObject", "state") }], passed };
  const { limits } = program;
  for (const field of Object.keys(partial)) {
    const problem = fieldProblem(field, partial[field], program);
    if (problem) refuse(field, problem, { count: program.solids, bound: floatText(limits.pitch),
                                          range: floatText(field === "center" ? limits.center : limits.direction) });
    else passed[field] = partial[field];
  }
  if (passed.eye) checkEye(partial, passed, program, refuse);
  return { refused, passed };
}
