// What a course records of an answer: an xAPI statement (verb answered), the
// actor the launch named or one made up for the session, and where it goes:
// a CustomEvent on the document, the parent window when framed (without the
// actor), and the launch's record store when this exercise lists its origin.

const ANSWERED = { id: "http://adlnet.gov/expapi/verbs/answered", display: { "en-US": "answered" } };
const PARAMETERS = "urn:veltrano:exercise:parameters";

// ISO 8601 duration of milliseconds: PT1M5.25S.
export function isoDuration(ms) {
  const seconds = Math.max(0, ms) / 1000;
  const minutes = Math.floor(seconds / 60);
  return "PT" + (minutes ? minutes + "M" : "") + (seconds - 60 * minutes).toFixed(2) + "S";
}

// The statement of one answer. answer: {kind, interactionType, score (0 or 1), success,
// duration (ms), response (text), parameters}; activity: the exercise's
// address without its query; registration, if the launch gave one.
export function answerStatement(actor, activity, answer, registration) {
  const statement = {
    actor,
    verb: ANSWERED,
    object: {
      objectType: "Activity",
      id: activity + "#" + answer.kind,
      definition: { type: "http://adlnet.gov/expapi/activities/cmi.interaction", interactionType: answer.interactionType,
                    name: { "en-US": "Veltrano: " + answer.kind } },
    },
    result: {
      score: { raw: answer.score, min: 0, max: 1, scaled: answer.score },
      success: answer.success, completion: true, duration: isoDuration(answer.duration), response: answer.response,
    },
    context: { extensions: { [PARAMETERS]: answer.parameters } },
    timestamp: new Date(answer.at).toISOString(),
  };
  if (registration) statement.context.registration = registration;
  return statement;
}

// The launch's actor, record store and registration, as the usual xAPI
// launch parameters give them: endpoint, auth, actor (JSON), registration.
// Without them the actor is an account of this session at the exercise's
// address, and nothing is sent anywhere but the page and its parent.
export function launchOf(query, activity) {
  const launch = { actor: null, endpoint: null, auth: null, registration: null, refused: null };
  try {
    if (query.has("actor")) {
      const actor = JSON.parse(query.get("actor"));
      if (actor && typeof actor === "object" && (actor.mbox || actor.account || actor.openid || actor.mbox_sha1sum))
        launch.actor = { objectType: "Agent", ...actor };
    }
  } catch (e) {
    // an actor that is no JSON is none: the session's own stands in
  }
  if (!launch.actor) {
    const name = Array.from(crypto.getRandomValues(new Uint32Array(2)), (n) => n.toString(36)).join("");
    launch.actor = { objectType: "Agent", account: { homePage: activity, name } };
  }
  if (query.has("endpoint")) {
    try {
      const url = new URL(query.get("endpoint"));
      if (url.protocol === "https:" || url.protocol === "http:") launch.endpoint = url.href.replace(/\/?$/, "/");
    } catch (e) {
      launch.refused = query.get("endpoint");
    }
  }
  launch.auth = query.get("auth");
  const registration = query.get("registration");
  if (registration && /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i.test(registration)) launch.registration = registration;
  return launch;
}

// Sends a statement to the record store; resolves to null, or to the words
// of what went wrong (never throws).
export function postStatement(launch, statement, language) {
  const headers = { "Content-Type": "application/json", "X-Experience-API-Version": "1.0.3" };
  if (launch.auth) headers.Authorization = launch.auth;
  return fetch(launch.endpoint + "statements", { method: "POST", headers, body: JSON.stringify(statement) })
    .then((r) => (r.ok ? null : language.words("storeRefused", { status: r.status })), () => language.words("storeUnreachable"));
}

// The parent window's origin, when it is one the exercise lists; else null.
export function parentOrigin(listed) {
  if (window.parent === window) return null;
  let origin = null;
  if (location.ancestorOrigins && location.ancestorOrigins.length) origin = location.ancestorOrigins[0];
  else if (document.referrer) {
    try {
      origin = new URL(document.referrer).origin;
    } catch (e) {
      origin = null;
    }
  }
  return origin && listed.includes(origin) ? origin : null;
}
