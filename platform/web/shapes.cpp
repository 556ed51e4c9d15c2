/*
 * Computes camera and projection matrices stored column by column, so m[c * 4 + r] is row r of
 * column c.
 */
#include "platform/web/shapes.h"

namespace shapes {
namespace {

void normalize(double v[3]) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector stays zero; dividing by its length would give NaN.
    if (length == 0) return;
    for (int k = 0; k < 3; ++k) v[k] /= length;
}

void cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

ColumnMatrix lookAt(double ex, double ey, double ez, double cx, double cy, double cz,
                    double ux, double uy, double uz) {
    double forward[3] = {cx - ex, cy - ey, cz - ez};
    const double up[3] = {ux, uy, uz};
    normalize(forward);
    double side[3], trueUp[3];
    cross(forward, up, side);
    // The up given need not be perpendicular to forward, so the product can be shorter than 1.
    normalize(side);
    cross(side, forward, trueUp);
    const double eye[3] = {ex, ey, ez};
    ColumnMatrix v{};
    for (int c = 0; c < 3; ++c) {
        v.m[c * 4 + 0] = side[c];
        v.m[c * 4 + 1] = trueUp[c];
        // The view looks down -z, so points ahead of the eye get a negative z.
        v.m[c * 4 + 2] = -forward[c];
    }
    // The translation by -eye, seen through the rotation above.
    for (int r = 0; r < 3; ++r)
        v.m[12 + r] = -(v.m[r] * eye[0] + v.m[4 + r] * eye[1] + v.m[8 + r] * eye[2]);
    v.m[15] = 1;
    return v;
}

ColumnMatrix perspective(double fovy, double aspect, double zNear, double zFar) {
    // Half the full vertical angle, in radians: a fovy of 90 gives a cotangent of 1.
    const double half = fovy / 2 * kPi / 180;
    const double cotangent = std::cos(half) / std::sin(half);
    const double depth = zFar - zNear;
    ColumnMatrix p{};
    p.m[0] = cotangent / aspect;
    p.m[5] = cotangent;
    p.m[10] = -(zFar + zNear) / depth;
    // Makes w the distance ahead, -z. With zNear 1 and zFar 3, m[10] is -2 and m[14] is -3, so z =
    // -1 lands on -1 and z = -3 on 3 / 3 = 1.
    p.m[11] = -1;
    p.m[14] = -2 * zNear * zFar / depth;
    return p;
}

}  // namespace shapes
