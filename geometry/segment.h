// A straight edge between two points.
#pragma once

#include "geometry/matrix4.h"
#include "geometry/vec3.h"

struct Segment {
    Vec3 start, end;

    void set(float x1, float y1, float z1, float x2, float y2, float z2) {
        start.set(x1, y1, z1);
        end.set(x2, y2, z2);
    }
    void    set(Vec3 a, Vec3 b) { start.set(a); end.set(b); }
    Segment copy() const        { Segment s; s.set(start, end); return s; }

    // One GL_LINES batch, start first. Sets no colour or width.
    void draw() const;
    // start := M * start, then end := M * end (no division by w).
    void transform(Matrix4 m);
};
