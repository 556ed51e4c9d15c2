// Starts a browser for the page's tests and benchmarks, through
// puppeteer-core: Debian's Chromium headless (found on PATH, or named by
// CHROMIUM), or Debian's Firefox ESR headful in an Xvfb of its own (its
// headless mode has no WebGL here; found on PATH, or named by FIREFOX).
// Nothing is fetched from outside, and Chromium's sandbox is off only when
// running as root, where it refuses to start with it. A browser may be
// given a set of fonts of its own (FONT_SETS), so that a layout is tried
// with faces other than the machine's.
import { spawn } from "child_process";
import fs from "fs";
import path from "path";
import os from "os";
import puppeteer from "puppeteer-core";

// Two sets of faces from Debian's archive, each its folders: the first a
// fresh Debian's default, the second faces of other widths with Arabic
// letters of their own.
const FONT_SETS = {
  dejavu: { folders: ["/usr/share/fonts/truetype/dejavu"], packages: "fonts-dejavu-core" },
  "liberation+noto": { folders: ["/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/noto"],
                       packages: "fonts-liberation2 fonts-noto-core" },
};

// The environment that gives a browser only this set of fonts: a
// fontconfig file of its folders, with the system's rules for the generic
// families. A set that is not installed is an error, never another set.
function fontEnvironment(name) {
  const set = FONT_SETS[name];
  if (!set) throw new Error("no font set " + name);
  for (const folder of set.folders)
    if (!fs.existsSync(folder)) throw new Error(`${folder} is missing: install ${set.packages} (scripts/install-deps test does)`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "fonts-"));
  fs.writeFileSync(path.join(dir, "fonts.conf"), `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
${set.folders.map((f) => `  <dir>${f}</dir>`).join("\n")}
  <cachedir>${path.join(dir, "cache")}</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
`);
  return { FONTCONFIG_FILE: path.join(dir, "fonts.conf") };
}

function onPath(names, setting) {
  if (process.env[setting]) return process.env[setting];
  for (const dir of (process.env.PATH || "").split(path.delimiter))
    for (const name of names) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  throw new Error(`no ${names[0]} on PATH; install Debian's ${names[0]} or set ${setting}`);
}

// An X server of our own; resolves to its display once it is up.
function xvfb() {
  return new Promise((resolve, reject) => {
    const server = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                         { stdio: ["ignore", "ignore", "ignore", "pipe"] });
    let text = "";
    server.stdio[3].on("data", (d) => {
      text += d;
      if (text.includes("\n")) resolve({ display: ":" + text.trim(), stop: () => server.kill() });
    });
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error("Xvfb ended with " + code)));
  });
}

// kind: "chromium" (the default) or "firefox"; extraArgs go to Chromium;
// fonts: the name of a font set, else the machine's fonts.
async function launch(kind = "chromium", extraArgs = [], { fonts = null } = {}) {
  const env = { ...process.env, ...(fonts ? fontEnvironment(fonts) : {}) };
  if (kind === "firefox") {
    const x = await xvfb();
    const browser = await puppeteer.launch({
      browser: "firefox", executablePath: onPath(["firefox-esr", "firefox"], "FIREFOX"), headless: false,
      env: { ...env, DISPLAY: x.display, MOZ_CRASHREPORTER_DISABLE: "1" },
      extraPrefsFirefox: { "browser.shell.checkDefaultBrowser": false, "datareporting.policy.dataSubmissionEnabled": false,
                           "network.captive-portal-service.enabled": false, "app.update.enabled": false, "dom.w3c_touch_events.enabled": 1 },
    });
    browser.on("disconnected", x.stop);
    return browser;
  }
  const args = ["--enable-unsafe-swiftshader", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-first-run", "--disable-quic", ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: onPath(["chromium", "chromium-browser"], "CHROMIUM"), headless: true, args, env });
}

export { launch, FONT_SETS };
