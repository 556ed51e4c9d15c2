// The client for a page that embeds Veltrano's page, from this origin or
// any other: the calls of window.veltrano, made by message, as Promises.
//
//   const veltrano = veltranoClient(document.getElementById("frame"));
//   await veltrano.ready;
//   const state = await veltrano.getState();
//   await veltrano.setState({ direction: [1, 0.5, 2] });
//   veltrano.on("change", (state) => { ... });
"use strict";

(function () {
  const ERRORS = { TypeError, RangeError };

  function veltranoClient(frame) {
    const origin = new URL(frame.src, location.href).origin;
    const pending = new Map();
    const listeners = new Set();
    let next = 1;

    window.addEventListener("message", (e) => {
      if (e.source !== frame.contentWindow || (origin !== "null" && e.origin !== origin)) return;
      const message = e.data;
      if (!message || message.veltrano !== 1) return;
      if (message.event === "change") {
        for (const fn of [...listeners]) fn(message.state);
        return;
      }
      const answer = pending.get(message.id);
      if (!answer) return;
      pending.delete(message.id);
      if (message.error) answer.reject(new (ERRORS[message.error.name] || Error)(message.error.message));
      else answer.resolve(message.result);
    });

    function send(call, args) {
      const id = next++;
      const answer = new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
      frame.contentWindow.postMessage({ veltrano: 1, id, call, args }, origin === "null" ? "*" : origin);
      return { id, answer };
    }
    const call = (name, ...args) => send(name, args).answer;

    // Whether the frame still holds the empty document it starts with,
    // which a message for the page's origin cannot reach.
    const empty = () => {
      try {
        return !!frame.contentDocument && frame.contentDocument.URL === "about:blank";
      } catch (e) {
        return false;  // another origin's document: the page's
      }
    };

    // Ready is asked once the frame holds the page: when it loads, or now if
    // it already does.
    const ready = new Promise((resolve, reject) => {
      let asked = null;
      const ask = () => {
        if (empty()) return;
        if (asked) pending.delete(asked.id);
        asked = send("ready", []);
        asked.answer.then(done(resolve), done(reject));
      };
      const done = (settle) => (value) => {
        frame.removeEventListener("load", ask);
        settle(value);
      };
      frame.addEventListener("load", ask);
      ask();
    });

    return {
      ready,
      getState: () => call("getState"),
      state: () => call("state"),
      setState: (partial) => call("setState", partial),
      key: (k) => call("key", k),
      setDragMode: (mode) => call("setDragMode", mode),
      reset: () => call("reset"),
      picture: () => call("picture"),
      controls: () => call("controls"),
      on(event, fn) {
        if (event !== "change") throw new TypeError('on: the only event is "change"');
        if (!listeners.size) call("subscribe");
        listeners.add(fn);
      },
      off(event, fn) {
        listeners.delete(fn);
        if (!listeners.size) call("unsubscribe");
      },
    };
  }

  window.veltranoClient = veltranoClient;
})();
