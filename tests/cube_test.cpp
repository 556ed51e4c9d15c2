// The cube's data: its far corners are the ones its edges at vertex 1 span,
// and its faces are the six sides, each a loop.
#include "solids/cube.h"

#include <gtest/gtest.h>

#include "tests/support/checks.h"

TEST(CubeTest, VerticesFiveToEightAreSpannedByTheEdgesAtVertexOne) {
    const Vec3* v = kCube.start;
    const Vec3 expected[4] = {difference(sum(v[1], v[2]), v[0]), difference(sum(v[2], v[3]), v[0]),
                              difference(sum(v[1], v[3]), v[0]), difference(sum(v[4], v[3]), v[0])};
    ASSERT_EQ(kCube.vertexCount, 8);
    for (int n = 5; n <= 8; ++n) expectVec(v[n - 1], expected[n - 5].x, expected[n - 5].y, expected[n - 5].z);
    expectVec(v[0], 1, 1, 1);
    expectVec(v[7], 3, 3, 3);
}

// The faces in drawing order, each its corners in loop order, as the
// description of the cube writes them: a face in another place, or a loop
// run the other way, draws other lines in another order.
TEST(CubeTest, TheFacesAreDrawnInTheirOrderEachRoundItsCornersInTurn) {
    const int faces[6][4] = {{1, 2, 5, 3}, {1, 3, 6, 4}, {1, 4, 7, 2}, {3, 6, 8, 5}, {4, 6, 8, 7}, {2, 5, 8, 7}};
    ASSERT_EQ(kCube.strokeCount, 6);
    for (int k = 0; k < 6; ++k) {
        ASSERT_EQ(kCube.strokes[k].corners, 4) << "face " << k + 1;
        for (int c = 0; c < 4; ++c) EXPECT_EQ(kCube.strokes[k].vertex[c], faces[k][c]) << "face " << k + 1 << ", corner " << c + 1;
    }
}

TEST(CubeTest, EachFaceIsASideLoopingRoundItsCorners) {
    ASSERT_EQ(kCube.strokeCount, 6);
    // The coordinate each face keeps, and its value: z = 1, x = 1, y = 1, y = 3, z = 3, x = 3.
    const struct { int axis; float value; } sides[6] = {{2, 1}, {0, 1}, {1, 1}, {1, 3}, {2, 3}, {0, 3}};
    for (int k = 0; k < 6; ++k) {
        const Stroke& f = kCube.strokes[k];
        ASSERT_EQ(f.corners, 4);
        for (int c = 0; c < 4; ++c) {
            const Vec3 a = kCube.start[f.vertex[c] - 1], b = kCube.start[f.vertex[(c + 1) % 4] - 1];
            const float coordinate[3] = {a.x, a.y, a.z};
            EXPECT_EQ(coordinate[sides[k].axis], sides[k].value) << "face " << k + 1;
            const Vec3 d = difference(a, b);
            EXPECT_EQ(square(d.x) + square(d.y) + square(d.z), 4) << "face " << k + 1 << ": an edge of length 2";
        }
    }
    EXPECT_EQ(kCube.turning, Turning::Turns);
}
