// What a course records of an answer: an xAPI statement (verb answered) of
// its own id, the actor the launch named or one made up for the session,
// its response in the kind's machine form and its words in the exercise's
// language only in language maps; the launch (its record store, auth,
// actor, registration) taken out of the exercise's address at once and
// kept where the framed page cannot read it; and each statement's
// delivery to the store, as an outcome the outbox acts on.
import { OUTCOME, outcomeOf } from "./outbox.js";
import { originOf } from "./origins.js";

const ANSWERED = { id: "http://adlnet.gov/expapi/verbs/answered", display: { "en-US": "answered" } };
const PARAMETERS = "urn:veltrano:exercise:parameters";
// The launch's fields, which never stay in an address.
export const LAUNCH_FIELDS = ["endpoint", "auth", "actor", "registration"];

// ISO 8601 duration of milliseconds: PT1M5.25S.
export function isoDuration(ms) {
  const seconds = Math.max(0, ms) / 1000;
  const minutes = Math.floor(seconds / 60);
  return "PT" + (minutes ? minutes + "M" : "") + (seconds - 60 * minutes).toFixed(2) + "S";
}

// A version 4 UUID of the browser's random numbers (crypto.randomUUID is there only in secure contexts).
export function uuid() {
  const b = crypto.getRandomValues(new Uint8Array(16));
  b[6] = (b[6] & 0x0f) | 0x40;
  b[8] = (b[8] & 0x3f) | 0x80;
  const hex = Array.from(b, (n) => n.toString(16).padStart(2, "0")).join("");
  return [hex.slice(0, 8), hex.slice(8, 12), hex.slice(12, 16), hex.slice(16, 20), hex.slice(20)].join("-");
}

// The statement of one answer. answer: {kind, interactionType, score (0 or
// 1), success, duration (ms), response (machine form), parameters, at};
// activity: the exercise's address without its query; language: the
// exercise's, whose words name the activity beside English's.
export function answerStatement(actor, activity, answer, registration, language) {
  const name = { "en-US": "Veltrano: " + answer.kind };
  if (language && language.code !== "en") name[language.code] = "Veltrano: " + language.words("kind." + answer.kind);
  const statement = {
    id: uuid(),
    actor,
    verb: ANSWERED,
    object: {
      objectType: "Activity",
      id: activity + "#" + answer.kind,
      definition: { type: "http://adlnet.gov/expapi/activities/cmi.interaction", interactionType: answer.interactionType, name },
    },
    result: {
      score: { raw: answer.score, min: 0, max: 1, scaled: answer.score },
      success: answer.success, completion: true, duration: isoDuration(answer.duration), response: answer.response,
    },
    context: { extensions: { [PARAMETERS]: answer.parameters }, ...(language ? { language: language.code } : {}) },
    timestamp: new Date(answer.at).toISOString(),
  };
  if (registration) statement.context.registration = registration;
  return statement;
}

// The launch as the usual xAPI launch parameters give it (endpoint, auth,
// actor as JSON, registration): {actor, endpoint, auth, registration,
// refused (an endpoint that is no web address)}. Without them the actor is
// an account of this session at the exercise's address, and nothing is
// sent anywhere but the page and its parent.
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
    if (originOf(query.get("endpoint"))) launch.endpoint = new URL(query.get("endpoint")).href.replace(/\/?$/, "/");
    else launch.refused = query.get("endpoint");
  }
  launch.auth = query.get("auth");
  const registration = query.get("registration");
  if (registration && /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i.test(registration)) launch.registration = registration;
  return launch;
}

// The session's storage, or null where the exercise may not have one (a
// sandboxed frame; a file opened from disk, whose storage a page beside it could read).
export function sessionStore() {
  if (location.protocol === "file:") return null;
  try {
    const storage = window.sessionStorage;
    storage.setItem("veltrano:probe", "1");
    storage.removeItem("veltrano:probe");
    return storage;
  } catch (e) {
    return null;
  }
}

// The launch of this session: the address's, which leaves the address at
// once (history.replaceState, before the frame loads or anything is
// sent; the rest of the query stays, so that a copied link opens the same
// exercise), kept in storage for a reload; else the one kept. {query (the
// address's query without the launch), launch}.
export function takeLaunch(activity, storage) {
  const query = new URLSearchParams(location.search);
  const key = "veltrano:launch:" + activity;
  const given = LAUNCH_FIELDS.filter((name) => query.has(name));
  let kept = null;
  if (given.length) {
    kept = Object.fromEntries(given.map((name) => [name, query.get(name)]));
    for (const name of given) query.delete(name);
    try {
      history.replaceState(history.state, "", location.pathname + (String(query) ? "?" + query : "") + location.hash);
    } catch (e) {
      // a document that may not rewrite its address
    }
    try {
      if (storage) storage.setItem(key, JSON.stringify(kept));
    } catch (e) {
      // storage full: the launch stays in memory, and a reload loses it
    }
  } else if (storage) {
    try {
      kept = JSON.parse(storage.getItem(key) || "null");
    } catch (e) {
      kept = null;
    }
  }
  const launchQuery = new URLSearchParams(kept && typeof kept === "object" ? Object.entries(kept).filter(([k, v]) => LAUNCH_FIELDS.includes(k) && typeof v === "string") : []);
  return { query, launch: launchOf(launchQuery, activity) };
}

// Sends a statement to the record store: a promise of {outcome, why} (never a rejection).
// blockedBy(url): the policy's directive that refused a request to url, if one did.
export function postStatement(launch, statement, language, blockedBy) {
  const headers = { "Content-Type": "application/json", "X-Experience-API-Version": "1.0.3" };
  if (launch.auth) headers.Authorization = launch.auth;
  const url = launch.endpoint + "statements";
  return fetch(url, { method: "POST", headers, body: JSON.stringify(statement), referrerPolicy: "no-referrer", credentials: "omit" })
    .then((r) => ({ outcome: outcomeOf(r.status), why: language.words("storeAnswered", { status: r.status }) }),
          () => new Promise((resolve) => setTimeout(resolve, 50)).then(() => {
            const directive = blockedBy(url);
            return directive ? { outcome: OUTCOME.blocked, why: language.words("storePolicy", { store: originOf(url), directive })}
                             : { outcome: OUTCOME.again, why: language.words("storeUnreachable") };
          }));
}

// The parent window's origin, when it is one the exercise lists; else null.
export function parentOrigin(listed) {
  if (window.parent === window) return null;
  let origin = null;
  if (location.ancestorOrigins && location.ancestorOrigins.length) origin = location.ancestorOrigins[0];
  else if (document.referrer) origin = originOf(document.referrer);
  return origin && listed.includes(origin) ? origin : null;
}
