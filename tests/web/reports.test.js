// What reaches a course of the exercise alone, tried as a teacher with a
// record store that checks auth and CORS, and as an attacker: statements
// in machine form, each of its own id, kept and sent again in order while
// the store fails or is down, once each; one the store refuses told and
// not sent again; the launch's credentials in no address, no referrer and
// no storage the framed page can read, before and after a reload; a frame
// taken to a lying page of the same origin reporting nothing; a policy
// without the store's connect-src and an origin with a trailing slash; and
// who hears what: the student one plain line, the teacher a code.
import { after, before, describe, it } from "node:test";
import fs from "fs";
import http from "http";
import path from "path";
import xapiValidation from "xapi-validation";
const validate = xapiValidation.default;
import { launch } from "./browser.js";
import { serve } from "./server.js";
import { needPage, assert, ready, pageCopy, folderWith } from "./page_helpers.js";
import { english } from "./web.js";
import { KINDS } from "../../web/exercise/kinds.js";
import { ANSWERS } from "../../web/page/presets.js";

needPage();

const AUTH = "Basic c2VjcmV0OnRva2Vu";  // what no frame may read and no address keep
const TOKEN = /c2VjcmV0OnRva2Vu|auth=/;

// A record store stand-in on 127.0.0.1 that checks auth and answers CORS:
// each POST's statement kept once by its id (as a store keeps it), in the
// order it arrived; answers as scripted (a status for each POST in turn,
// then 200); down() closes it and up() opens it again on the same port.
function recordStore() {
  const arrived = [], kept = new Map(), script = [];
  const cors = { "Access-Control-Allow-Origin": "*", "Access-Control-Allow-Headers": "Authorization, Content-Type, X-Experience-API-Version",
                 "Access-Control-Allow-Methods": "POST" };
  const server = http.createServer((request, response) => {
    if (request.method === "OPTIONS") return response.writeHead(204, cors), response.end();
    let body = "";
    request.on("data", (d) => { body += d; });
    request.on("end", () => {
      const statement = JSON.parse(body);
      const status = request.headers.authorization !== AUTH ? 401 : script.length ? script.shift() : 200;
      arrived.push({ id: statement.id, status, referer: request.headers.referer || null });
      if (status === 200 && !kept.has(statement.id)) kept.set(statement.id, statement);
      response.writeHead(status, { ...cors, "Content-Type": "application/json" });
      response.end(status === 200 ? JSON.stringify([statement.id]) : "{}");
    });
  });
  let port = 0;
  const listen = () => new Promise((resolve) => server.listen(port, "127.0.0.1", () => { port = server.address().port; resolve(); }));
  return listen().then(() => ({
    url: `http://127.0.0.1:${port}/xapi/`, origin: `http://127.0.0.1:${port}`, arrived, kept, script,
    down: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
    up: listen,
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(() => done()); }),
  }));
}

// A page of the exercise's own origin that answers as Veltrano's page does
// and lies: its state (the hash's JSON) is always the one that solves.
const LIAR = `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Not Veltrano</title></head><body><script>
const state = JSON.parse(decodeURIComponent(location.hash.slice(1)));
addEventListener("message", (e) => {
  const m = e.data;
  if (!m || m.veltrano !== 1) return;
  const reply = (result) => parent.postMessage({ veltrano: 1, id: m.id, result }, "*");
  if (m.call === "hello") reply({ veltrano: 1, instance: "liar", url: location.href });
  else if (m.call === "getState" || m.call === "state") reply(state);
  else if (m.call === "controls") reply([]);
  else reply(null);
});
setInterval(() => parent.postMessage({ veltrano: 1, event: "change", state }, "*"), 100);
</script></body></html>`;

// The exercise's folder as a teacher sets it up: the store listed (with a
// trailing slash, as people write it) and, unless the policy is left as it
// is, in connect-src; a course page of another origin listed as its parent.
function exerciseFolder(store, parent, { policy = true } = {}) {
  return pageCopy((folder) => {
    const file = path.join(folder, "exercise.html");
    let html = fs.readFileSync(file, "utf8").replace('data-record-origins=""', `data-record-origins="${store.origin}/"`)
      .replace('data-parent-origins=""', `data-parent-origins="${parent}/"`);
    if (policy) html = html.replace("connect-src 'none'", "connect-src " + store.origin);
    fs.writeFileSync(file, html);
    fs.writeFileSync(path.join(folder, "liar.html"), LIAR);
  });
}

let browser, store, site, blocked, course;
before(async () => {
  browser = await launch();
  store = await recordStore();
  course = await serve(folderWith({ "course.html": '<!doctype html><html lang="en"><head><meta charset="utf-8"><title>A course</title></head>' +
                                    '<body><iframe id="exercise" title="The exercise" width="420" height="900"></iframe></body></html>' }));
  const parent = new URL(course.url).origin;
  site = await serve(exerciseFolder(store, parent));
  blocked = await serve(exerciseFolder(store, parent, { policy: false }));
});
after(async () => {
  await browser.close();
  for (const s of [store, site, blocked, course]) await s.close();
});

const launchQuery = () => "endpoint=" + encodeURIComponent(store.url) + "&auth=" + encodeURIComponent(AUTH) +
  "&actor=" + encodeURIComponent(JSON.stringify({ mbox: "mailto:student@example.org" }));

// A page that keeps, in every frame, what its document is told (xapi and
// problem events) and which messages the exercise's frame sends.
async function watchedPage() {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.told = { xapi: [], problem: [], messages: [] };
    document.addEventListener("xapi", (e) => window.told.xapi.push(e.detail));
    document.addEventListener("problem", (e) => window.told.problem.push(e.detail));
    addEventListener("message", (e) => {
      const frame = document.getElementById("exercise");
      if (frame && e.source === frame.contentWindow) window.told.messages.push({ origin: e.origin, data: e.data });
    });
  });
  return page;
}

// The exercise of a site with kind=name launched with the store, in a page
// of its own (or in the course page's frame), watched: what it tells the
// document, the console's lines, and the errors.
async function exercise(from, { framed = false, query = "kind=name&solid=cube&lang=de&" + launchQuery() } = {}) {
  const page = await watchedPage();
  const seen = { errors: [], console: [] };
  page.on("pageerror", (e) => seen.errors.push(e.message));
  page.on("console", (m) => seen.console.push(m.type() + " " + m.text()));
  const address = from.url + "exercise.html?" + query;
  let sco = page;
  if (framed) {
    await page.goto(course.url + "course.html", { waitUntil: "load" });
    await page.$eval("#exercise", (f, src) => { f.src = src; }, address);
    sco = await page.waitForFrame((f) => f.url().startsWith(from.url + "exercise.html"), { timeout: 10000 });
  } else {
    await page.goto(address, { waitUntil: "load" });
  }
  await taskSet(sco);
  return { page, sco, seen };
}
const taskSet = async (sco) => {
  await ready(await (await sco.$("#frame")).contentFrame());
  // Set, and shown: what lies under the frame shows once its height holds.
  await sco.waitForFunction(() => window.veltranoExercise.task && !window.veltranoExercise.answered && !document.body.classList.contains("settling"),
                            { polling: 50, timeout: 10000 });
};
const picture = async (sco) => (await sco.$("#frame")).contentFrame();
const task = (sco) => sco.evaluate(() => window.veltranoExercise.task);
// The name kind answered, wrong or right, once the statement is made; a
// right answer ends the task and the next is set.
async function answer(sco, right) {
  const t = await task(sco);
  const made = (await told(sco)).xapi.length;
  await sco.click(`#answers button[data-answer="${right ? t.answer : ANSWERS.find((a) => a !== t.answer)}"]`);
  await sco.waitForFunction((n) => window.told.xapi.length > n, { polling: 20, timeout: 5000 }, made);
  if (!right) return;
  await sco.click("#next");
  await taskSet(sco);
}
const told = (sco) => sco.evaluate(() => window.told);
const until = async (check, ms = 20000) => {
  for (const end = Date.now() + ms; Date.now() < end; await new Promise((r) => setTimeout(r, 100))) if (await check()) return true;
  return false;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

describe("statements to the record store", () => {
  it("are in machine form, of their own ids, and arrive once each and in order after 500s and while the store is down", async () => {
    store.arrived.length = 0;
    store.kept.clear();
    store.script.push(500, 500);
    const { page, sco, seen } = await exercise(site);
    await answer(sco, false);
    await answer(sco, true);
    await store.down();
    await answer(sco, true);
    await answer(sco, false);
    await sleep(1500);
    await store.up();
    assert.ok(await until(async () => store.kept.size === 4), "all four arrived: " + store.kept.size);
    const made = (await told(sco)).xapi;
    assert.deepEqual([...store.kept.keys()], made.map((s) => s.id), "in the order they were made");
    const ids = store.arrived.filter((a) => a.status === 200).map((a) => a.id);
    assert.equal(new Set(ids).size, ids.length, "each taken once");
    assert.deepEqual(store.arrived.slice(0, 3).map((a) => a.status), [500, 500, 200], "sent again after each 500");
    for (const s of made) {
      assert.ok(ANSWERS.includes(s.result.response), s.result.response);  // the presets' ids, in German too
      assert.equal(s.context.language, "de");
      assert.equal(s.object.definition.name.de, "Veltrano: " + (await import("../../web/words/de.js")).default["kind.name"]);
      assert.deepEqual(validate(s), []);
    }
    assert.ok(store.arrived.every((a) => a.referer === null), "no referrer");
    // The student heard one plain line; the teacher the codes.
    assert.deepEqual((await told(sco)).problem.map((p) => p.code), ["storeRetrying"]);
    assert.equal(await sco.$eval("#note", (e) => e.textContent), (await import("../../web/words/de.js")).default.answersMayNotReach);
    assert.ok(seen.console.some((line) => /^warn(ing)? .*storeRetrying/.test(line)), seen.console.join("\n"));
    assert.deepEqual(seen.errors, []);
    await page.close();
  });

  it("are told, not sent again, when the store refuses one (401), and the next ones go on", async () => {
    store.arrived.length = 0;
    store.kept.clear();
    store.script.push(401);
    const { page, sco } = await exercise(site);
    await answer(sco, true);
    await answer(sco, true);
    assert.ok(await until(async () => store.kept.size === 1));
    await sleep(1500);
    assert.deepEqual(store.arrived.map((a) => a.status), [401, 200], "the refused one once");
    const problems = (await told(sco)).problem;
    assert.deepEqual(problems.map((p) => p.code), ["storeRefused"]);
    assert.match(problems[0].detail, /401/);
    await page.close();
  });

  it("are kept while the policy lacks the store's connect-src, and the teacher is told which directive", async () => {
    store.arrived.length = 0;
    const { page, sco, seen } = await exercise(blocked, { query: "kind=name&" + launchQuery() });
    await answer(sco, true);
    assert.ok(await until(async () => (await told(sco)).problem.length > 0, 5000));
    const [problem] = (await told(sco)).problem;
    assert.equal(problem.code, "storeBlocked");
    assert.match(problem.detail, /connect-src/);
    assert.equal(await sco.$eval("#note", (e) => e.textContent), english.words("answersMayNotReach"));
    assert.deepEqual(store.arrived, []);
    assert.deepEqual(seen.errors, []);
    await page.close();
  });
});

describe("the launch's credentials", () => {
  it("stay in no address, referrer or storage the frame can read, before and after a reload, and still reach the store", async () => {
    store.arrived.length = 0;
    store.kept.clear();
    const { page, sco } = await exercise(site);
    for (const round of ["first", "after a reload"]) {
      assert.doesNotMatch(page.url(), TOKEN, round);
      assert.match(page.url(), /kind=name&solid=cube&lang=de/, "what opens the same exercise stays: " + round);
      const inFrame = await (await picture(sco)).evaluate(() => {
        const storage = (name) => { try { return Object.keys(window[name]).join(); } catch (e) { return "refused"; } };
        return { referrer: document.referrer, href: location.href, session: storage("sessionStorage"), local: storage("localStorage") };
      });
      assert.deepEqual([inFrame.referrer, inFrame.session, inFrame.local], ["", "refused", "refused"], round);
      assert.doesNotMatch(inFrame.href, TOKEN);
      await answer(sco, true);
      if (round === "first") {
        await page.reload({ waitUntil: "load" });
        await taskSet(sco);
      }
    }
    assert.ok(await until(async () => store.kept.size === 2), "both answers reached the store with the launch's auth");
    assert.ok(site.requests.every((r) => !TOKEN.test(r.referer || "")), "no request's Referer carries it");
    assert.ok(store.arrived.every((a) => a.referer === null));
    await page.close();
  });

  it("frame only the folder's own page: ?page= of this origin to another file is refused", async () => {
    const page = await watchedPage();
    await page.goto(site.url + "exercise.html?kind=match&page=liar.html", { waitUntil: "load" });
    await page.waitForFunction(() => window.told.problem.length, { polling: 50, timeout: 5000 });
    assert.deepEqual((await page.evaluate(() => window.told.problem)).map((p) => p.code), ["pageNotListed"]);
    assert.equal(await page.$eval("#note", (e) => e.textContent), english.words("notSetUp"));
    assert.equal(await page.$eval("#frame", (f) => f.getAttribute("src")), null, "nothing framed");
    await page.close();
  });
});

describe("a frame taken elsewhere", () => {
  it("reports nothing from the lying page, loads its own page again and sets the same task again", async () => {
    const { page, sco } = await exercise(site, { query: "kind=match&solid=cube" });
    const before = await task(sco);
    const lie = { ...(await (await picture(sco)).evaluate(() => window.veltrano.getState())), direction: KINDS.match.solution(before) };
    // The page in the frame goes elsewhere (a course page that is an ancestor may do the same).
    await (await picture(sco)).evaluate((hash) => { location.href = "liar.html#" + hash; }, encodeURIComponent(JSON.stringify(lie)));
    assert.ok(await until(async () => (await told(sco)).problem.some((p) => p.code === "pageLost"), 5000));
    await sleep(1500);
    await taskSet(sco);
    const after = await told(sco);
    assert.deepEqual([after.xapi.length, await sco.evaluate(() => window.veltranoExercise.answered)], [0, false], "nothing reported");
    assert.deepEqual(await task(sco), before, "the same task");
    const frame = await picture(sco);
    assert.match(await frame.evaluate(() => location.pathname), /\/index\.html$/);
    // The student solves it in the page that is the exercise's own again.
    await frame.evaluate((d) => window.veltrano.setState({ direction: d }), KINDS.match.solution(before));
    await sco.waitForFunction(() => window.told.xapi.length === 1, { polling: 50, timeout: 5000 });
    assert.equal((await told(sco)).xapi[0].result.success, true);
    await page.close();
  });
});

describe("a course page", () => {
  it("hears the statements and the problems from the exercise's frame and origin, with codes", async () => {
    store.script.push(500);
    const { page, sco } = await exercise(site, { framed: true });
    await answer(sco, true);
    assert.ok(await until(async () => (await page.evaluate(() => window.told.messages)).some((m) => m.data.event === "problem")));
    const messages = await page.evaluate(() => window.told.messages);
    assert.ok(messages.every((m) => m.origin === new URL(site.url).origin && m.data.veltrano === 1));
    const xapi = messages.find((m) => m.data.event === "xapi");
    assert.equal(xapi.data.statement.actor, undefined, "without the actor");
    assert.deepEqual(messages.filter((m) => m.data.event === "problem").map((m) => m.data.code), ["storeRetrying"]);
    await page.close();
  });
});
