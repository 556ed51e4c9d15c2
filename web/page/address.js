// The page's address holds the view: it follows the state once the state
// has stayed for half a second (rewriting it holds the page for a few
// milliseconds, tens on a slow machine, which a drag or a held key would
// feel twice a second), without history entries, by its hash alone (so
// that no path can make it another address); and the view a link holds is
// taken at load, each field that can be, each refused one with a note.
import { linkFields, linkOf, linkState } from "./link.js";
import { checkState } from "./state_checks.js";

const STILL = 500;  // ms the state stays before the address follows it

export function makeAddress(program, language, note) {
  const fields = linkFields(program.layout);
  let shown = "";
  let latest = null;
  let changedAt = 0;
  let timer = null;
  const write = () => {
    const link = linkOf(latest, fields);
    if (link === shown) return;
    shown = link;
    try {
      history.replaceState(null, "", shown);
    } catch (e) {
      // A document that may not rewrite its address keeps it; Copy link still works.
    }
  };
  // One timer, not one per frame: when it fires early it waits for the rest of the stillness.
  const wait = (ms) => {
    timer = setTimeout(() => {
      const still = performance.now() - changedAt;
      if (still < STILL) return wait(STILL - still);
      timer = null;
      write();
    }, ms);
  };
  return {
    // The state to keep: its link is made once it has stayed, not at every frame.
    keep(s) {
      latest = s;
      changedAt = performance.now();
      if (!timer) wait(STILL);
    },
    // The address of the view now.
    current: () => location.href.split("#")[0] + linkOf(program.now(), fields),
    // The link's fields that can be taken are; each refused one gets a note.
    take() {
      const found = linkState(location.search, location.hash, fields);
      if (!Object.keys(found).length) return;
      const { refused, passed } = checkState(found, program, language);
      program.apply(passed);
      // A frame drawn unseen first, so that the one shown carries the colour a
      // running program's frame would (the centre marker takes the last frame's).
      program.drawNow();
      if (refused.length) note(language.words("notFromLink", { refused: refused.map((r) => r.error.message).join("; ") }));
    },
  };
}
