// The solids' table: every solid the demonstration shows, in the order of
// its number (selectedSolid, from 1, and its key). A new solid is its data
// file beside the others and a row here.
#pragma once

#include "solids/cube.h"
#include "solids/icosahedron.h"
#include "solids/tripod.h"
#include "solids/wireframe.h"

inline constexpr SolidShape kSolids[] = {kCube, kIcosahedron, kTripod};
// selectedSolid runs from 1 to this.
inline constexpr int kSolidCount = sizeof kSolids / sizeof kSolids[0];

// The current vertices of every solid, by its row: what the scene keeps.
struct SolidVertices {
    Wireframe of[kSolidCount];  // solid s at of[s - 1]
};

namespace solid_checks {

// A row the generic path can draw: a name, vertices that fit, and strokes
// that are faces or edges through vertices it has.
constexpr bool complete(const SolidShape& s) {
    if (!s.name || !*s.name || s.vertexCount < 1 || s.vertexCount > kMaxSolidVertices || s.strokeCount < 1) return false;
    for (int k = 0; k < s.strokeCount; ++k) {
        const Stroke& t = s.strokes[k];
        if (t.corners != 2 && t.corners != 4) return false;
        for (int c = 0; c < t.corners; ++c)
            if (t.vertex[c] < 1 || t.vertex[c] > s.vertexCount) return false;
    }
    return true;
}

constexpr bool allComplete() {
    for (const SolidShape& s : kSolids)
        if (!complete(s)) return false;
    return kSolidCount <= 9;  // one digit key each
}

}  // namespace solid_checks

static_assert(solid_checks::allComplete(), "a row of kSolids that the demonstration cannot draw");
