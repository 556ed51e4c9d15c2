// Boxes laid out alone (class "alone"): the numbers inside one change ten
// times a second while a drag lasts, and a change lays out that box, not
// the whole page. Such a box keeps its size out of its content's reach, so
// its height is set here to its content's (its one child's) whenever that changes.
export function layOutAlone(boxes) {
  const observer = new ResizeObserver((entries) => {
    for (const e of entries) e.target.parentElement.style.height = `${e.borderBoxSize[0].blockSize}px`;
  });
  for (const box of boxes) observer.observe(box.firstElementChild);
}
