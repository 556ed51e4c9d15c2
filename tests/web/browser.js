// Starts Debian's Chromium headless for the page's tests and benchmarks:
// found on PATH (or named by CHROMIUM), WebGL on SwiftShader, nothing
// fetched from outside, and the sandbox off only when running as root,
// where Chromium refuses to start with it.
"use strict";

const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter))
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  throw new Error("no chromium on PATH; install Debian's chromium or set CHROMIUM");
}

function launch() {
  const args = ["--enable-unsafe-swiftshader", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-first-run", "--disable-quic"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromium(), headless: true, args });
}

module.exports = { launch };
