// The page's modules as the next maintainer reads them: each imports by
// name what it uses from files that exist, none imports a whole module
// (*) or passes another's names on (a barrel), their imports form no
// cycle, and each folder imports only from itself and the folders below
// it: the words, the page, the client, the exercise, the H5P type.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import fs from "fs";
import path from "path";
import { WEB, sources } from "./web.js";

const LAYERS = ["words", "page", "client", "exercise", "h5p"];

// Each module's imports, by the module's path under web/ ("page/link"), as
// paths of the same kind; a file that is no module of web/ (markup) is kept as its path.
function imports(all) {
  const graph = {};
  for (const [name, text] of Object.entries(all)) {
    graph[name] = [...text.matchAll(/^import\s+(?:[\s\S]*?\s+from\s+)?"([^"]+)";/gm)].map((m) => {
      const target = path.posix.normalize(path.posix.join(path.posix.dirname(name), m[1]));
      return target.endsWith(".js") ? target.slice(0, -3) : target;
    });
  }
  return graph;
}

// The cycles of a graph, each as the path that closes it.
function cycles(graph) {
  const found = [];
  const state = {};
  const visit = (node, trail) => {
    if (state[node] === "done") return;
    if (state[node] === "open") return found.push([...trail.slice(trail.indexOf(node)), node].join(" -> "));
    state[node] = "open";
    for (const next of graph[node] || []) visit(next, [...trail, node]);
    state[node] = "done";
  };
  for (const node of Object.keys(graph)) visit(node, []);
  return found;
}

describe("the modules", () => {
  const all = sources();
  const graph = imports(all);

  it("import by name from files that exist, and pass on nothing of another's", () => {
    for (const [name, text] of Object.entries(all)) {
      assert.doesNotMatch(text, /^import\s+\*/m, name + " imports a whole module");
      assert.doesNotMatch(text, /^export\s+(\*|\{[^}]*\}\s+from)/m, name + " passes another module's names on");
      for (const target of graph[name])
        assert.ok(fs.existsSync(path.join(WEB, target.includes(".") ? target : target + ".js")), `${name} imports ${target}, which is not there`);
    }
  });

  it("form no cycle", () => {
    assert.deepEqual(cycles(graph), []);
    assert.deepEqual(cycles({ a: ["b"], b: ["c"], c: ["a"], d: ["a"] }), ["a -> b -> c -> a"], "the check finds a cycle");
  });

  it("import only from their own folder and the folders below it", () => {
    const layer = (name) => LAYERS.indexOf(name.split("/")[0]);
    for (const [name, targets] of Object.entries(graph))
      for (const target of targets)
        if (layer(target) >= 0) assert.ok(layer(target) <= layer(name), `${name} imports ${target}, of a folder above its own`);
  });
});
