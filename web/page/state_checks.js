// The one check of a state the page is given, by setState, by message or
// in a link: each field as the program would take it, or refused with the
// reason. The program's side (its solids, switches, bounds, present state
// and camera arithmetic) comes in as `program`.

// An object of the page's own making or a caller's: no Map, Date, class
// instance or object whose fields it inherits, from this window or another.
function isPlainObject(v) {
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

// Checks every field of partial (goal: a direction, or null for none). program: {solids (how many), switchFields,
// limits {pitch, nearest, farthest, direction, center}, now() (the state), distance(eye, center),
// eyeAngles(eye, center) ([yaw, pitch])}. Returns the refusals, one per
// field ({field, error}), and the fields that passed, as given; an eye given
// without yaw or pitch passes with the angles it implies, so that the orbit
// goes on from it.
function checkState(partial, program) {
  const refused = [];
  const passed = {};
  const refuse = (field, [Type, key], values) => refused.push({ field, error: refusal(Type, key, field, values) });
  if (!isPlainObject(partial)) return { refused: [{ field: "state", error: refusal(TypeError, "stateIsObject", "state") }], passed };
  const { limits } = program;
  for (const field of Object.keys(partial)) {
    const value = partial[field];
    let problem = null;
    if (READ_ONLY.includes(field)) problem = [TypeError, "readOnly"];
    else if (field === "solid") {
      if (!Number.isInteger(value)) problem = [TypeError, "isWholeNumber"];
      else if (value < 1 || value > program.solids) problem = [RangeError, "solidRange"];
    } else if (field === "direction" || (field === "goal" && value !== null)) {
      problem = tripleProblem(value) || (value[2] !== 2 ? [RangeError, "zStays2"] : null) ||
        (!within(value, 2, limits.direction) ? [RangeError, "directionRange"] : null);
    } else if (field === "goal") {
      problem = null;  // no goal
    } else if (field === "eye") {
      problem = tripleProblem(value);
    } else if (field === "center") {
      problem = tripleProblem(value) || (!within(value, 3, limits.center) ? [RangeError, "centerRange"] : null);
    } else if (field === "yaw") {
      problem = floatProblem(value);
    } else if (field === "pitch") {
      problem = floatProblem(value) || (Math.abs(Math.fround(value)) > limits.pitch ? [RangeError, "pitchRange"] : null);
    } else if (program.switchFields.includes(field)) {
      if (value !== 0 && value !== 1) problem = [TypeError, "isSwitch"];
    } else {
      problem = [TypeError, "noField"];
    }
    if (problem) refuse(field, problem, { count: program.solids, bound: floatText(limits.pitch),
                                          range: floatText(field === "center" ? limits.center : limits.direction) });
    else passed[field] = value;
  }
  // The eye from the centre it will have, as the camera measures it.
  if (passed.eye) {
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
  return { refused, passed };
}
