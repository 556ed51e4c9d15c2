// Helpers and constants that several tests share.
#pragma once

#include <gtest/gtest.h>

#include "geometry/vec3.h"

// The point (x, y, z).
inline Vec3 v(float x, float y, float z) {
    Vec3 r;
    r.set(x, y, z);
    return r;
}

// actual is exactly (x, y, z).
inline void expectVec(Vec3 actual, float x, float y, float z) {
    EXPECT_EQ(actual.x, x);
    EXPECT_EQ(actual.y, y);
    EXPECT_EQ(actual.z, z);
}

// actual lies within tolerance of (x, y, z) in every component.
inline void expectNear(Vec3 actual, double x, double y, double z, double tolerance) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}
