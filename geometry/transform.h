// A rotation accumulated from elementary turns about the world axes.
#pragma once

#include "geometry/matrix4.h"

struct Transform {
    Matrix4 work;     // the elementary rotation built last
    Matrix4 current;  // the accumulated matrix

    void reset() { current.setIdentity(); }
    // current := Rx(angle) * current; a positive angle turns +y toward +z.
    void rotateX(float angle);
    // current := Ry(angle) * current; a positive angle turns +z toward +x.
    void rotateY(float angle);
    // current := Rz(angle) * current; a positive angle turns +x toward +y.
    void rotateZ(float angle);

private:
    // current := R * current, where R turns the axis `from` toward the axis
    // `toward` (axes numbered 1 to 3) by the angle, in radians.
    void turn(float angle, int from, int toward);
};
