// Writes a program's script with its WebAssembly inside: the marker that
// platform/web/embedded_wasm.js leaves, replaced by the .wasm as base64.
//   node embed_wasm.js PROGRAM.js PROGRAM.wasm OUT.js
"use strict";

const fs = require("fs");

const [script, wasm, out] = process.argv.slice(2);
const marker = "@VELTRANO_WASM_BASE64@";
const text = fs.readFileSync(script, "utf8");
const parts = text.split(marker);
if (parts.length !== 2) {
  console.error(`${script}: the marker ${marker} is there ${parts.length - 1} times, not once`);
  process.exit(1);
}
fs.writeFileSync(out, parts[0] + fs.readFileSync(wasm).toString("base64") + parts[1]);
