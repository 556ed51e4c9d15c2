// Serves a folder over HTTP on 127.0.0.1 for the page's tests: each server
// is an origin of its own (its own port), and sends the page's own
// Content-Security-Policy, read from its index.html, as a header too.
import fs from "fs";
import http from "http";
import path from "path";

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
                ".png": "image/png", ".json": "application/json" };

// The policy of the page's <meta http-equiv="Content-Security-Policy">.
function pagePolicy(folder) {
  const html = fs.readFileSync(path.join(folder, "index.html"), "utf8");
  const match = html.match(/http-equiv="Content-Security-Policy" content="([^"]+)"/);
  if (!match) throw new Error("the page states no Content-Security-Policy");
  return match[1];
}

// folder: served at /; extra: {"/name.html": "text"} served beside it;
// types: {".js": "text/plain"} or {"name.js": ...} in place of the usual
// types; headers: sent with every file; delays: {"/name.js": ms} before a
// file is sent, as a slow network would. The server's requests lists what
// was asked for.
function serve(folder, { policy = null, extra = {}, types = {}, headers: more = {}, delays = {} } = {}) {
  const requests = [];  // each request's address and Referer, in order
  // Long queries too (a lock= of thousands of items, say): Node takes 16 KB of headers by default.
  const server = http.createServer({ maxHeaderSize: 4 << 20 }, async (request, response) => {
    // The path as sent: "//page.js" is a file at the root, not a host.
    requests.push({ url: request.url, referer: request.headers.referer || null });
    let name = decodeURIComponent(request.url.split(/[?#]/)[0]);
    if (name.endsWith("/")) name += "index.html";
    if (delays[name]) await new Promise((r) => setTimeout(r, delays[name]));
    const headers = { ...(policy ? { "Content-Security-Policy": policy } : {}), ...more };
    const type = (file) => types[path.basename(file)] || types[path.extname(file)] || TYPES[path.extname(file)];
    if (name in extra) {
      response.writeHead(200, { ...headers, "Content-Type": type(name) || "text/plain" });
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
    response.writeHead(200, { ...headers, "Content-Type": type(file) || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  // A test that fails before it closes its server must not keep the run waiting.
  server.unref();
  server.on("connection", (socket) => socket.unref());
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`, requests,
    close: () => new Promise((done) => { server.closeAllConnections?.(); server.close(done); }),
  })));
}

export { serve, pagePolicy };
