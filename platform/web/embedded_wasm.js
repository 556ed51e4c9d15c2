// The program's WebAssembly travels inside this script, as base64 that the
// build puts in place of the marker below: the page then fetches nothing,
// so it runs from a file opened from disk and in a frame of an opaque
// origin, where a fetch of the .wasm would be refused. It is decoded by the
// browser's own base64 where it has one, and compiled here at once, while
// the script runs (it is small, and compiled lazily, so this takes well
// under a millisecond and saves the wait for a task of its own); a failure
// goes to Module.onLoadFailed instead of the console.
Module["instantiateWasm"] = function (imports, receive) {
  try {
    var text = "@VELTRANO_WASM_BASE64@";
    var bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(text) : Uint8Array.from(atob(text), function (c) { return c.charCodeAt(0); });
    receive(new WebAssembly.Instance(new WebAssembly.Module(bytes), imports));
  } catch (error) {
    if (Module["onLoadFailed"]) Module["onLoadFailed"](error);
  }
  return {};
};

// The program's "#canvas" is this instance's own canvas, whatever its id,
// so that each picture in a document draws in its own.
Module["preRun"] = [function () {
  if (typeof specialHTMLTargets !== "undefined") specialHTMLTargets["#canvas"] = Module["canvas"];
}];
