// Three legs of equal length from one corner along +x, +y and +z.
#pragma once

#include "geometry/matrix4.h"
#include "geometry/segment.h"

struct Tripod {
    Segment xLeg, yLeg, zLeg;  // all start at the corner

    // Legs from (c, c, c) to (c + d, c, c), (c, c + d, c) and (c, c, c + d).
    void build(float c, float d) {
        xLeg.set(c, c, c, c + d, c, c);
        yLeg.set(c, c, c, c, c + d, c);
        zLeg.set(c, c, c, c, c, c + d);
    }
    // The x, y and z legs, one GL_LINES batch each. Sets no colour or width.
    void   draw() const              { xLeg.draw(); yLeg.draw(); zLeg.draw(); }
    // Both ends of every leg := M * end, legs in the order x, y, z.
    void   transform(Matrix4 m)      { xLeg.transform(m); yLeg.transform(m); zLeg.transform(m); }
    Tripod copy() const              { Tripod t; t.xLeg = xLeg.copy(); t.yLeg = yLeg.copy(); t.zLeg = zLeg.copy(); return t; }
};
