#include "solids/cube.h"

#include <gtest/gtest.h>

#include "tests/support/gl_recorder.h"

namespace {

void expectVertex(const Cube& cube, int n, float x, float y, float z) {
    SCOPED_TRACE("vertex " + std::to_string(n));
    EXPECT_EQ(cube.vertex[n - 1].x, x);
    EXPECT_EQ(cube.vertex[n - 1].y, y);
    EXPECT_EQ(cube.vertex[n - 1].z, z);
}

Cube demoCube() {
    Cube c;
    c.setVertex(1, 1, 1, 1);
    c.setVertex(2, 3, 1, 1);
    c.setVertex(3, 1, 3, 1);
    c.setVertex(4, 1, 1, 3);
    c.complete();
    return c;
}

}  // namespace

TEST(CubeComplete, DerivesTheFarCorners) {
    const Cube c = demoCube();
    expectVertex(c, 1, 1, 1, 1);
    expectVertex(c, 4, 1, 1, 3);
    expectVertex(c, 5, 3, 3, 1);
    expectVertex(c, 6, 1, 3, 3);
    expectVertex(c, 7, 3, 1, 3);
    expectVertex(c, 8, 3, 3, 3);
}

TEST(CubeComplete, SkewEdgesGiveAParallelepiped) {
    Cube c;
    c.setVertex(1, 0, 0, 0);
    c.setVertex(2, 2, 0, 0);
    c.setVertex(3, 1, 1, 0);
    c.setVertex(4, 0, 0, 1);
    c.complete();
    expectVertex(c, 5, 3, 1, 0);
    expectVertex(c, 8, 3, 1, 1);
}

TEST(CubeTransform, CopyIsIndependentAndIdentityKeepsEveryVertex) {
    const Cube source = demoCube();
    Cube copy = source.copy();
    Matrix4 id;
    id.setIdentity();
    copy.transform(id);
    for (int n = 1; n <= 8; ++n) {
        const Vec3 v = source.vertex[n - 1];
        expectVertex(copy, n, v.x, v.y, v.z);
    }
    Matrix4 shift = id;
    shift.set(3, 4, -1);
    copy.transform(shift);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(copy.vertex[n - 1].z, source.vertex[n - 1].z - 1);
    expectVertex(source, 8, 3, 3, 3);
}

TEST(CubeDraw, SixLineLoopsThroughTheFaces) {
    recorder::reset();
    demoCube().draw();
    const auto batches = recorder::batches();
    ASSERT_EQ(batches.size(), 6u);
    for (const auto& b : batches) {
        EXPECT_EQ(b.mode, unsigned(2));
        EXPECT_EQ(b.vertices.size(), 4u);
    }
    // Face 1 runs through vertices 1, 2, 5, 3: the face z = 1.
    // Faces 1, 3, 6, 4 / 1, 4, 7, 2 / 3, 6, 8, 5 / 4, 6, 8, 7 in loop order.
    EXPECT_EQ(batches[0].vertices, (std::vector<std::vector<double>>{{1, 1, 1}, {3, 1, 1}, {3, 3, 1}, {1, 3, 1}}));
    EXPECT_EQ(batches[1].vertices, (std::vector<std::vector<double>>{{1, 1, 1}, {1, 3, 1}, {1, 3, 3}, {1, 1, 3}}));
    EXPECT_EQ(batches[2].vertices, (std::vector<std::vector<double>>{{1, 1, 1}, {1, 1, 3}, {3, 1, 3}, {3, 1, 1}}));
    EXPECT_EQ(batches[3].vertices, (std::vector<std::vector<double>>{{1, 3, 1}, {1, 3, 3}, {3, 3, 3}, {3, 3, 1}}));
    EXPECT_EQ(batches[4].vertices, (std::vector<std::vector<double>>{{1, 1, 3}, {1, 3, 3}, {3, 3, 3}, {3, 1, 3}}));
    // Face 6 runs through vertices 2, 5, 8, 7: the face x = 3.
    EXPECT_EQ(batches[5].vertices, (std::vector<std::vector<double>>{{3, 1, 1}, {3, 3, 1}, {3, 3, 3}, {3, 1, 3}}));
}
