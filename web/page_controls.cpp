/*
 * Writes the program's tables out as JSON text, so that the page takes its lists from the same
 * rows the program runs on. Both functions fill a fixed-size text piece by piece and return it by
 * value. The first covers solids, locks, groups and controls, resolving each control's group and
 * lock through the lookups in the lock module; the second lists the solids' strokes.
 */
#include "web/page_controls.h"

#include "app/controls.h"
#include "web/page_locks.h"

PageControlsJson pageControlsJson() {
    PageControlsJson json{};
    json.add("{\"solids\": [");
    for (int s = 0; s < kSolidCount; ++s) {
        // The separator goes before every entry but the first, which leaves no trailing comma, an
        // error in JSON.
        if (s) json.add(", ");
        json.addQuoted(kSolids[s].name);
    }
    json.add("], \"locks\": [");
    for (std::size_t k = 0; k < kLockCount; ++k) {
        if (k) json.add(", ");
        json.addQuoted(kLockNames[k]);
    }
    json.add("], \"groups\": [");
    for (std::size_t k = 0; k < sizeof kPageGroups / sizeof kPageGroups[0]; ++k) {
        if (k) json.add(", ");
        json.add("{\"name\": "), json.addQuoted(kPageGroups[k].name);
        // A group without a lock of its own, the drags, is written with an empty string, so the
        // field is there in each row.
        json.add(", \"lock\": "), json.addQuoted(kPageGroups[k].lock ? kPageGroups[k].lock : "");
        json.add('}');
    }
    json.add("], \"controls\": [");
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const Control& c = kControls[i];
        if (i) json.add(", ");
        json.add("{\"group\": "), json.addQuoted(pageGroupOf(c.group).name);
        json.add(", \"label\": "), json.addQuoted(c.label);
        json.add(", \"keys\": "), json.addQuoted(c.keys);
        json.add(", \"does\": "), json.addQuoted(controlText(c).text);
        // The control's own caption wins, then the name of the solid it selects, numbered from 1,
        // else an empty string.
        json.add(", \"caption\": "), json.addQuoted(c.caption ? c.caption : c.solid > 0 ? kSolids[c.solid - 1].name : "");
        json.add(", \"button\": "), json.add(c.button);
        json.add(", \"solid\": "), json.add(c.solid);
        json.add(", \"changes\": "), json.addQuoted(c.changes);
        json.add(", \"switch\": "), json.add(c.flag ? 1 : 0);
        json.add(", \"lock\": "), json.addQuoted(lockOf(c) >= 0 ? kLockNames[lockOf(c)] : "");
        json.add('}');
    }
    json.add("]}");
    return json;
}

PageStrokesJson pageStrokesJson() {
    PageStrokesJson json{};
    json.add('[');
    for (int s = 0; s < kSolidCount; ++s) {
        json.add(s ? ", [" : "[");
        for (int k = 0; k < kSolids[s].strokeCount; ++k) {
            const Stroke& t = kSolids[s].strokes[k];
            // The nesting is solid, stroke, vertex number; the numbers stay counted from 1, as in
            // the table.
            json.add(k ? ", [" : "[");
            for (int c = 0; c < t.corners; ++c) {
                if (c) json.add(", ");
                json.add(t.vertex[c]);
            }
            json.add(']');
        }
        json.add(']');
    }
    json.add(']');
    return json;
}
