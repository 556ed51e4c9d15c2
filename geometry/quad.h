// The closed outline of a four-cornered face, corners in loop order.
#pragma once

#include "geometry/vec3.h"

struct Quad {
    Vec3 corner[4];

    void set(Vec3 c0, Vec3 c1, Vec3 c2, Vec3 c3) {
        corner[0] = c0; corner[1] = c1; corner[2] = c2; corner[3] = c3;
    }
    // One GL_LINE_LOOP batch through the corners in order. Sets no colour or width.
    void draw() const;
};
