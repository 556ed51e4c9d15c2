// The statements on their way to the record store, in order, each sent
// once it is first: kept where the exercise may keep them (sessionStorage,
// so that a reload sends them still; in memory where storage is refused,
// as in a sandboxed frame, and then a reload loses those not yet sent),
// sent again with a growing wait while the store fails (5xx, 429) or
// cannot be reached, and dropped with a problem when the store refuses
// one (another 4xx). Each statement carries its own id, so that a store
// that got one twice keeps it once.

export const KEPT_AT_MOST = 200;  // statements kept waiting; beyond, the oldest goes
const WAITS = [1000, 2000, 4000, 8000, 16000, 30000, 60000];  // ms before each try again

// What the store's answer (or the lack of one) means for the statement.
export const OUTCOME = Object.freeze({ delivered: "delivered", again: "again", refused: "refused", blocked: "blocked" });

// An HTTP status as an outcome: 2xx delivered, 409 delivered too (the
// store has a statement of that id), 429 and 5xx again, any other refused.
export const outcomeOf = (status) =>
  (status >= 200 && status < 300) || status === 409 ? OUTCOME.delivered
    : status === 429 || status >= 500 ? OUTCOME.again : OUTCOME.refused;

// The kept statements of a storage, or [] (none, or what is no list of statements).
function keptIn(storage, key) {
  try {
    const list = JSON.parse(storage.getItem(key) || "[]");
    return Array.isArray(list) ? list.filter((s) => s && typeof s === "object" && typeof s.id === "string").slice(-KEPT_AT_MOST) : [];
  } catch (e) {
    return [];
  }
}

// ctx: {storage (sessionStorage, or null), key, send(statement) (a promise
// of {outcome, why}), problem(code, {count, why}), life (its timers and listeners)}.
export function makeOutbox(ctx) {
  const queue = ctx.storage ? keptIn(ctx.storage, ctx.key) : [];
  let busy = false, failures = 0, timer = null, blocked = false;
  const save = () => {
    if (!ctx.storage) return;
    try {
      if (queue.length) ctx.storage.setItem(ctx.key, JSON.stringify(queue));
      else ctx.storage.removeItem(ctx.key);
    } catch (e) {
      // storage full or refused: what waits stays in memory
    }
  };
  const pump = () => {
    if (busy || blocked || timer !== null || !queue.length) return;
    busy = true;
    ctx.send(queue[0]).then(({ outcome, why }) => {
      busy = false;
      if (outcome === OUTCOME.blocked) return (blocked = true), ctx.problem("storeBlocked", { why });
      if (outcome === OUTCOME.again) {
        if (failures++ === 0) ctx.problem("storeRetrying", { why });
        timer = setTimeout(() => { timer = null; pump(); }, WAITS[Math.min(failures, WAITS.length) - 1]);
        return;
      }
      if (outcome === OUTCOME.refused) ctx.problem("storeRefused", { why });
      failures = 0;
      queue.shift();
      save();
      pump();
    });
  };
  // Back online: what waits goes now.
  ctx.life.on(window, "online", () => {
    if (timer === null) return;
    clearTimeout(timer);
    timer = null;
    pump();
  });
  pump();
  return {
    add(statement) {
      queue.push(statement);
      if (queue.length > KEPT_AT_MOST) {
        queue.splice(busy ? 1 : 0, 1);  // the oldest not on its way
        ctx.problem("storeFull", { count: KEPT_AT_MOST });
      }
      save();
      pump();
    },
    get waiting() { return queue.length; },
  };
}
