// A parallelepiped given by a corner and the ends of its three edges there.
#pragma once

#include "geometry/matrix4.h"
#include "geometry/vec3.h"

struct Cube {
    Vec3 vertex[8];  // vertex n at vertex[n - 1]

    // vertex n := (x, y, z), n from 1 to 8.
    void setVertex(int n, float x, float y, float z) { vertex[n - 1].set(x, y, z); }
    // Vertices 5 to 8 as the far corners spanned at vertex 1 by vertices 2, 3 and 4.
    void complete();
    // The six faces, one GL_LINE_LOOP each. Sets no colour or width.
    void draw() const;
    // Every vertex v := M * v, in index order.
    void transform(Matrix4 m);
    Cube copy() const { return *this; }
};
