/*
 * Checks the matrices that Transform builds, by applying them to unit points and comparing the
 * images exactly. A parameterised test runs one quarter turn for each axis, two more tests fix the
 * order in which turns combine, and the last covers reset and a zero turn. The exact comparisons
 * work because the cosine of kHalfPi as a float is kCosHalfPi, not 0, while its sine rounds to 1.
 */
#include "geometry/transform.h"

#include <gtest/gtest.h>

#include "tests/support/checks.h"

namespace {

constexpr float kHalfPi = 1.5707964f;  // the float nearest to pi / 2
constexpr float kCosHalfPi = -4.371139e-8f;

// The point p moved by m.
Vec3 through(Matrix4 m, Vec3 p) {
    p.transform(m);
    return p;
}

}  // namespace

struct QuarterTurn {
    const char* name;
    void (Transform::*rotate)(float);
    Vec3 from, to;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// QuarterTurn.
void PrintTo(const QuarterTurn& q, std::ostream* os) { *os << "about " << q.name; }

class TransformQuarterTurn : public ::testing::TestWithParam<QuarterTurn> {};

TEST_P(TransformQuarterTurn, TurnsCounterClockwiseSeenFromThePositiveAxis) {
    Transform t;
    t.reset();
    (t.*GetParam().rotate)(kHalfPi);
    const Vec3 image = through(t.current, GetParam().from);
    EXPECT_EQ(image.x, GetParam().to.x);
    EXPECT_EQ(image.y, GetParam().to.y);
    EXPECT_EQ(image.z, GetParam().to.z);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, TransformQuarterTurn,
    ::testing::Values(QuarterTurn{"z", &Transform::rotateZ, v(1, 0, 0), v(kCosHalfPi, 1, 0)},
                      QuarterTurn{"x", &Transform::rotateX, v(0, 1, 0), v(0, kCosHalfPi, 1)},
                      QuarterTurn{"y", &Transform::rotateY, v(0, 0, 1), v(1, 0, kCosHalfPi)}),
    [](const auto& info) { return std::string(info.param.name); });

// After x then z, (0, 0, 1) goes to (0, -1, c) and on to (1, -c, c), with c = kCosHalfPi. With z
// first, the z turn leaves the point alone and only the x turn moves it.
TEST(TransformOrder, EachNewTurnAppliesAfterThoseBefore) {
    Transform xThenZ;
    xThenZ.reset();
    xThenZ.rotateX(kHalfPi);
    xThenZ.rotateZ(kHalfPi);
    const Vec3 a = through(xThenZ.current, v(0, 0, 1));
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(a.y, -kCosHalfPi);
    EXPECT_EQ(a.z, kCosHalfPi);

    Transform zThenX;
    zThenX.reset();
    zThenX.rotateZ(kHalfPi);
    zThenX.rotateX(kHalfPi);
    const Vec3 b = through(zThenX.current, v(0, 0, 1));
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, -1);
    EXPECT_EQ(b.z, kCosHalfPi);
}

TEST(TransformReset, LeavesWorkAndAZeroTurnLeavesCurrent) {
    Transform t;
    t.reset();
    t.rotateY(0.3f);
    const Matrix4 turned = t.current;
    t.rotateX(0);
    const Matrix4 work = t.work;
    for (int k = 0; k < 16; ++k) EXPECT_EQ(t.current.element[k], turned.element[k]);
    t.reset();
    for (int k = 0; k < 16; ++k) EXPECT_EQ(t.work.element[k], work.element[k]);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(t.current.get(r, c), r == c ? 1 : 0);
}
