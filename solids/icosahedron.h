// A regular icosahedron of edge 2g around a centre, g = (sqrt(5) - 1) / 2.
#pragma once

#include "geometry/matrix4.h"
#include "geometry/vec3.h"

struct Icosahedron {
    Vec3 vertex[12];  // vertex n at vertex[n - 1]

    // All twelve vertices around the centre (x, y, z).
    void build(float x, float y, float z);
    // The thirty edges, one GL_LINES batch each. Sets no colour or width.
    void draw() const;
    // Every vertex v := M * v, in index order.
    void transform(Matrix4 m);
    Icosahedron copy() const { return *this; }
};
