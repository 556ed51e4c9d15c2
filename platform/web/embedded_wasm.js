// The program's WebAssembly travels inside this script, as base64 that the
// build puts in place of the marker below: the page then fetches nothing,
// so it runs from a file opened from disk and in a frame of an opaque
// origin, where a fetch of the .wasm would be refused. It is compiled here
// at once, while the script runs (it is small, and compiled lazily, so this
// takes well under a millisecond and saves the wait for a task of its own),
// and a failure goes to Module.onLoadFailed instead of the console.
Module["instantiateWasm"] = function (imports, receive) {
  try {
    var text = atob("@VELTRANO_WASM_BASE64@");
    var bytes = new Uint8Array(text.length);
    for (var k = 0; k < text.length; ++k) bytes[k] = text.charCodeAt(k);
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
