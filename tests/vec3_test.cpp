#include "geometry/vec3.h"

#include <gtest/gtest.h>

#include "geometry/matrix4.h"
#include "tests/support/checks.h"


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

TEST(Vec3ColumnMatrix, RoundTripAndLayout) {
    Vec3 p;
    p.set(1.5f, -2, 3e-8f);
    const Matrix4 m = p.toColumnMatrix();
    for (int r = 1; r <= 4; ++r)
        for (int c = 2; c <= 4; ++c) EXPECT_EQ(m.get(r, c), 0);
    EXPECT_EQ(m.get(4, 1), 1);
    Vec3 q;
    q.setFromColumnMatrix(m);
    EXPECT_EQ(q.x, p.x);
    EXPECT_EQ(q.y, p.y);
    EXPECT_EQ(q.z, p.z);
}

TEST(Vec3Transform, NoDivisionByW) {
    Matrix4 m;
    m.setIdentity();
    for (int c = 1; c <= 4; ++c) m.set(4, c, 7);
    Vec3 p = v(1, 2, 3);
    p.transform(m);
    expectVec(p, 1, 2, 3);
}

TEST(Vec3Transform, ColumnFourTranslates) {
    Matrix4 m;
    m.setIdentity();
    m.set(1, 4, 10);
    Vec3 p = v(1, 2, 3);
    p.transform(m);
    expectVec(p, 11, 2, 3);
}

TEST(Vec3Transform, ZeroRowThreeProjectsOntoThePlane) {
    Matrix4 m;
    m.setIdentity();
    m.set(1, 3, 0.5f);
    m.set(2, 3, -0.25f);
    m.set(3, 3, 0);
    Vec3 image = v(1, 2, 4);
    image.transform(m);
    EXPECT_EQ(image.x, 3);
    EXPECT_EQ(image.y, 1);
    EXPECT_EQ(image.z, 0);
}
