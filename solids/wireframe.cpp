/*
 * Copies a shape's starting vertices into a Wireframe, moves that copy by a matrix and draws the
 * shape's strokes through it.
 */
#include "solids/wireframe.h"

#include "geometry/quad.h"
#include "geometry/segment.h"

void Wireframe::transform(Matrix4 m) {
    for (int n = 0; n < count; ++n) vertex[n].transform(m);
}

// The shape must be the one these vertices came from, since its strokes index them without a
// check.
void Wireframe::draw(const SolidShape& shape) const {
    for (int k = 0; k < shape.strokeCount; ++k) {
        const int* v = shape.strokes[k].vertex;
        if (shape.strokes[k].corners == 4) {
            Quad quad;
            quad.set(vertex[v[0] - 1], vertex[v[1] - 1], vertex[v[2] - 1], vertex[v[3] - 1]);
            quad.draw();
        } else {
            Segment segment;
            segment.set(vertex[v[0] - 1], vertex[v[1] - 1]);
            segment.draw();
        }
    }
}

Wireframe wireframeOf(const SolidShape& shape) {
    // Zero-filled first, so the slots past count are defined: the tripod sets 4 of 12.
    Wireframe w{};
    w.count = shape.vertexCount;
    for (int n = 0; n < shape.vertexCount; ++n) w.vertex[n] = shape.start[n];
    return w;
}
