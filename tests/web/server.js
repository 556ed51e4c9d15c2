// Serves a folder over HTTP on 127.0.0.1 for the page's tests: each server
// is an origin of its own (its own port), and sends the page's own
// Content-Security-Policy, read from its index.html, as a header too.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
                ".png": "image/png", ".json": "application/json" };

// The policy of the page's <meta http-equiv="Content-Security-Policy">.
function pagePolicy(folder) {
  const html = fs.readFileSync(path.join(folder, "index.html"), "utf8");
  const match = html.match(/http-equiv="Content-Security-Policy" content="([^"]+)"/);
  if (!match) throw new Error("the page states no Content-Security-Policy");
  return match[1];
}

// folder: served at /; extra: {"/name.html": "text"} served beside it.
function serve(folder, { policy = null, extra = {} } = {}) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith("/")) name += "index.html";
    const headers = policy ? { "Content-Security-Policy": policy } : {};
    if (name in extra) {
      response.writeHead(200, { ...headers, "Content-Type": TYPES[path.extname(name)] || "text/plain" });
      response.end(extra[name]);
      return;
    }
    const root = path.resolve(folder);
    const file = path.resolve(root, "." + path.posix.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { ...headers, "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => { server.closeAllConnections?.(); server.close(done); }),
  })));
}

module.exports = { serve, pagePolicy };
