#include "geometry/vec3.h"

#include <gtest/gtest.h>

namespace {

Vec3 v(float x, float y, float z) { Vec3 r; r.set(x, y, z); return r; }

void expectVec(Vec3 actual, float x, float y, float z) {
    EXPECT_EQ(actual.x, x);
    EXPECT_EQ(actual.y, y);
    EXPECT_EQ(actual.z, z);
}

}  // namespace

TEST(Vec3Construction, StaticStorageStartsZeroFilled) {
    static Vec3 zero;
    expectVec(zero, 0, 0, 0);
}

TEST(Vec3Arithmetic, DifferenceIsFirstMinusSecond) {
    expectVec(difference(v(3, 1, 1), v(1, 1, 1)), 2, 0, 0);
    expectVec(difference(v(1, 1, 1), v(3, 1, 1)), -2, 0, 0);
}

TEST(Vec3Arithmetic, FourthCornerOfParallelogram) {
    expectVec(difference(sum(v(3, 1, 1), v(1, 3, 1)), v(1, 1, 1)), 3, 3, 1);
}

TEST(Vec3Arithmetic, EachComponentIsRoundedToFloatWhenStored) {
    Vec3 a = v(1, 0, 0);
    a.add(0.00000005f, 0, 0);
    expectVec(a, 1, 0, 0);
    // The same holds across calls: two tiny steps do not add up in a wider type.
    a.add(0.00000005f, 0, 0);
    expectVec(a, 1, 0, 0);
}

TEST(Vec3Arithmetic, AddAndSubtractWorkComponentByComponent) {
    Vec3 a = v(1, 2, 3);
    a.add(v(10, 20, 30));
    expectVec(a, 11, 22, 33);
    a.subtract(v(1, 2, 3));
    expectVec(a, 10, 20, 30);
}

TEST(Vec3Arithmetic, Square) {
    EXPECT_EQ(square(-3), 9);
    EXPECT_EQ(square(0.5f), 0.25f);
}
