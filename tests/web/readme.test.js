// What the README states of the page that the page's own files state too:
// the Content-Security-Policy of each page, which a publisher copies into
// a header, is the one its <meta> tag gives.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import fs from "fs";
import path from "path";
import { fileURLToPath } from "url";

const __dirname = path.dirname(fileURLToPath(import.meta.url));

const ROOT = path.join(__dirname, "..", "..");
const README = fs.readFileSync(path.join(ROOT, "README.md"), "utf8");

// A page's policy, as its <meta http-equiv="Content-Security-Policy"> gives it.
const metaPolicy = (file) =>
  fs.readFileSync(path.join(ROOT, "web", file), "utf8").match(/http-equiv="Content-Security-Policy" content="([^"]+)"/)[1];

describe("the README", () => {
  it("states each page's policy as the page states it", () => {
    const stated = [...README.matchAll(/^ {4}Content-Security-Policy: (.+)$/gm)].map((m) => m[1]);
    assert.deepEqual(stated, [metaPolicy("index.html"), metaPolicy("exercise.html")]);
  });
});
