// The controls table and the solids' names as the page reads them, as JSON:
// {"solids": ["cube", ...], "locks": ["solid", ...], "groups": [{"name": "drag", "lock": ""},
// {"name": "solid", "lock": "solid"}, ...], "controls": [{"group": "pan", "label": "a",
// "keys": "aA", "does": "pan along -x", "caption": "-x", "button": -1,
// "solid": 0, "changes": "center", "switch": 0, "lock": "camera"}, ...]}.
// The page builds its list and its buttons from it, and the build its
// packages' lists.
#pragma once

#include "web/page_text.h"

using PageControlsJson = PageText<8192>;

PageControlsJson pageControlsJson();

// Each solid's outline in its drawing order, by vertex numbers from 1, in
// the order of the solids' table: [[[1, 2, 5, 3], ...], [[11, 1], ...], ...],
// a face as its four corners, an edge as its two ends.
using PageStrokesJson = PageText<4096>;
PageStrokesJson pageStrokesJson();
