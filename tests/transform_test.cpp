#include "geometry/transform.h"

#include <gtest/gtest.h>

#include "geometry/segment.h"

namespace {

constexpr float kHalfPi = 1.5707964f;  // the float nearest to pi / 2
constexpr float kCosHalfPi = -4.371139e-8f;

Vec3 v(float x, float y, float z) { Vec3 r; r.set(x, y, z); return r; }

// The point moved through m by the vertex loop.
Vec3 through(Matrix4 m, Vec3 p) {
    Segment s;
    s.set(p, p);
    s.transform(m);
    return s.start;
}

void expectVec(Vec3 actual, Vec3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

}  // namespace

TEST(TransformVertexLoop, NoDivisionByW) {
    Matrix4 m;
    m.setIdentity();
    for (int c = 1; c <= 4; ++c) m.set(4, c, 7);
    expectVec(through(m, v(1, 2, 3)), v(1, 2, 3));
}

TEST(TransformVertexLoop, ColumnFourTranslates) {
    Matrix4 m;
    m.setIdentity();
    m.set(1, 4, 10);
    expectVec(through(m, v(1, 2, 3)), v(11, 2, 3));
}

TEST(TransformVertexLoop, ZeroRowThreeProjectsOntoThePlane) {
    Matrix4 m;
    m.setIdentity();
    m.set(1, 3, 0.5f);
    m.set(2, 3, -0.25f);
    m.set(3, 3, 0);
    const Vec3 image = through(m, v(1, 2, 4));
    EXPECT_EQ(image.x, 3);
    EXPECT_EQ(image.y, 1);
    EXPECT_EQ(image.z, 0);
}

TEST(TransformVertexLoop, MovesBothEndsOfASegment) {
    Matrix4 m;
    m.setIdentity();
    m.set(2, 4, -1);
    Segment s;
    s.set(0, 0, 0, 1, 1, 1);
    s.transform(m);
    expectVec(s.start, v(0, -1, 0));
    expectVec(s.end, v(1, 0, 1));
}

struct QuarterTurn {
    const char* name;
    void (Transform::*rotate)(float);
    Vec3 from, to;
};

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
