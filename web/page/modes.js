// What a primary drag (or one finger) does on the picture: a switch on its
// corner that offers what the locks allow; with nothing to choose, no room
// is kept for it (root's no-bar: a class, so that no rule of the whole
// document is matched again at every change of text). The page alone starts
// with the room kept, as its options mostly leave a choice: the picture is
// then sized once, before its first frame, at the size it keeps.
export function makeModes(fieldset, setMode, root) {
  const radios = [...fieldset.querySelectorAll("input[type=radio]")];
  for (const r of radios) r.addEventListener("change", () => { if (r.checked) setMode(r.value); });
  return {
    // Shows the allowed modes with this one chosen; hidden when there is no choice to make.
    show(allowed, mode) {
      for (const r of radios) {
        r.closest("label").hidden = !allowed.includes(r.value);
        r.checked = r.value === mode;
      }
      fieldset.hidden = allowed.length < 2;
      root.classList.toggle("no-bar", allowed.length < 2);
    },
  };
}
