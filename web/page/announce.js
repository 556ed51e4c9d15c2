// What a screen reader hears: one polite live region, told after the frame
// that shows a change (the frame was asked for first, so it is drawn first).
function makeAnnouncer(region, describe) {
  let asked = false;
  const say = (text) => { region.textContent = text; };
  function afterFrame() {
    if (asked) return;
    asked = true;
    requestAnimationFrame(() => {
      asked = false;
      say(describe());
    });
  }
  return { say, afterFrame };
}
