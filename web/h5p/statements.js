// What an H5P host hears of a set: one root statement with a result for
// the whole set (verb completed, the set's score), and each task's answer
// as a statement of sub-content (its object the task, its parent the set),
// so that a platform that takes each root statement with a result for an
// attempt (Moodle's H5P activity does) counts the set once.
import { isoDuration } from "../exercise/xapi.js";

const INTERACTION = "http://adlnet.gov/expapi/activities/cmi.interaction";

// The set's result: its score (solved out of the tasks), success, duration, and the answers' responses.
export const setResult = (standing, ms, responses) => ({
  score: { raw: standing.solved, min: 0, max: standing.tasks, scaled: standing.solved / standing.tasks },
  success: standing.status === "passed", completion: true, duration: isoDuration(ms), response: responses.join("[,]"),
});

// The set's statement from a template of the content's (H5P's
// createXAPIEventTemplate), with its activity's type, interaction and result.
export function setStatement(statement, title, result) {
  const object = statement.object || {};
  object.definition = { ...(object.definition || {}), type: INTERACTION, interactionType: "other",
                        name: { ...((object.definition && object.definition.name) || {}), "en-US": title } };
  statement.object = object;
  statement.result = JSON.parse(JSON.stringify(result));
  return statement;
}

// One task's statement, as sub-content of the set: its object the set's
// with ?subContentId=task-<n>, its parent the set, its result the answer's.
export function taskStatement(statement, n, answer) {
  const parent = statement.object && statement.object.id;
  statement.object = {
    objectType: "Activity", id: parent + "?subContentId=task-" + n,
    definition: { type: INTERACTION, interactionType: answer.interactionType, name: { "en-US": "Veltrano: " + answer.kind + ", task " + n } },
  };
  const context = statement.context || {};
  statement.context = { ...context, contextActivities: { ...(context.contextActivities || {}), parent: [{ id: parent, objectType: "Activity" }] } };
  statement.result = { score: { raw: answer.success ? 1 : 0, min: 0, max: 1, scaled: answer.success ? 1 : 0 }, success: answer.success,
                       completion: true, duration: isoDuration(answer.duration), response: answer.response };
  return statement;
}
