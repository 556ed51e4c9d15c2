// A point, displacement or direction: three 32-bit floats.
#pragma once

#include <cfloat>

// Every result below is rounded to float when stored; that only holds when
// float expressions are evaluated in float, not in a wider type.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in float");

struct Matrix4;

struct Vec3 {
    float x, y, z;

    void set(float nx, float ny, float nz) { x = nx; y = ny; z = nz; }
    void set(Vec3 v)                       { x = v.x; y = v.y; z = v.z; }
    void add(float dx, float dy, float dz) { x = x + dx; y = y + dy; z = z + dz; }
    void add(Vec3 v)                       { x = x + v.x; y = y + v.y; z = z + v.z; }
    void subtract(Vec3 v)                  { x = x - v.x; y = y - v.y; z = z - v.z; }

    // The column (x, y, z, 1) in column 1 of an otherwise zero matrix.
    Matrix4 toColumnMatrix() const;
    // (x, y, z) := (m(1,1), m(2,1), m(3,1)); the rest of m is ignored.
    void setFromColumnMatrix(Matrix4 m);
    // The point moved by m: rows 1 to 3 of m * (x, y, z, 1), no division by w.
    void transform(Matrix4 m);
};

// a + b, component by component.
inline Vec3 sum(Vec3 a, Vec3 b)        { Vec3 r; r.set(a); r.add(b); return r; }
// a - b, component by component.
inline Vec3 difference(Vec3 a, Vec3 b) { Vec3 r; r.set(a); r.subtract(b); return r; }
// v * v.
inline float square(float v)           { return v * v; }
