/*
 * Pins down the arithmetic of Vec3, its conversion to and from a column matrix, and its transform
 * by a Matrix4. Expected values are compared exactly, so the numbers are chosen to have exact
 * results or a known rounding.
 */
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

// Floats just above 1 are about 1.19e-7 apart, so adding 5e-8, less than half of that, rounds back
// to 1. Kept in a wider type, two such steps would make 1e-7, which rounds up to the next float.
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

// The identity with a few elements changed, applied to a point: only the
// affine part acts, with no division by w.
TEST(Vec3Transform, AppliesRowsOneToThreeOfTheMatrix) {
    const struct {
        const char* what;
        struct { int row, column; float value; } changes[4];
        Vec3 from, to;
    } cases[] = {
        {"row 4 ignored", {{4, 1, 7}, {4, 2, 7}, {4, 3, 7}, {4, 4, 7}}, v(1, 2, 3), v(1, 2, 3)},
        {"column 4 translates", {{1, 4, 10}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}}, v(1, 2, 3), v(11, 2, 3)},
        {"zero row 3 projects", {{1, 3, 0.5f}, {2, 3, -0.25f}, {3, 3, 0}, {4, 4, 1}}, v(1, 2, 4), v(3, 1, 0)},
    };
    for (const auto& c : cases) {
        Matrix4 m;
        m.setIdentity();
        // All four changes are applied, so a case that needs fewer fills up with values the
        // identity already has; a slot left out would be zeroed and address row 0, column 0.
        for (const auto& e : c.changes) m.set(e.row, e.column, e.value);
        Vec3 p = c.from;
        p.transform(m);
        SCOPED_TRACE(c.what);
        expectVec(p, c.to.x, c.to.y, c.to.z);
    }
}
