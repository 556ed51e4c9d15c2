// An instance's presence in its host's document: while its element is in
// the document and in view, its page and picture run; out of view (the
// host's page scrolled past it), its picture gives its graphics back, so
// that a document of many pictures never holds more contexts than the
// browser keeps; out of the document (hosts remove content without a
// call), all of it stops and lets go, until H5P attaches it again.
// life: what the instance listens to and watches; pictureLife: its
// picture's graphics and frames. firstSeen: a promise of the element's
// first time in view, before which its picture need not start at all.
export function watchPresence(element, life, pictureLife) {
  let watching = false;
  let shown;
  const firstSeen = new Promise((resolve) => { shown = resolve; });
  const seen = new IntersectionObserver((entries) => {
    if (entries[entries.length - 1].isIntersecting) {
      pictureLife.resume();
      shown();
    } else pictureLife.pause();
  }, { rootMargin: "100% 0px" });  // a screen above and below counts as in view
  const moved = new MutationObserver(() => { if (!element.isConnected) away(); });
  function away() {
    watching = false;
    seen.disconnect();
    moved.disconnect();
    pictureLife.pause();
    life.pause();
  }
  return {
    firstSeen,
    // In the document again (or for the first time): everything runs, the
    // picture once it is in view.
    back() {
      if (watching) return;
      watching = true;
      life.resume();
      seen.observe(element);
      moved.observe(document, { childList: true, subtree: true });
    },
  };
}
