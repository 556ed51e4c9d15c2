// The icosahedron's data: each vertex is the centre moved by 0, 1 or g,
// g = (sqrt(5) - 1) / 2 worked out in double and held as a float, and its
// thirty edges are the regular solid's.
#include "solids/icosahedron.h"

#include <cmath>
#include <set>
#include <utility>

#include <gtest/gtest.h>

TEST(IcosahedronTest, VerticesAreTheCentreMovedByZeroOneOrG) {
    const float g = static_cast<float>((std::sqrt(5.0) - 1.0) / 2.0);
    EXPECT_EQ(g, 0.6180340051651001f);
    const float G = 2;  // an offset of g, in the table below
    const float offsets[12][3] = {{0, 1, G},  {0, 1, -G}, {1, G, 0},  {1, -G, 0}, {0, -1, -G}, {0, -1, G},
                                  {G, 0, 1},  {-G, 0, 1}, {G, 0, -1}, {-G, 0, -1}, {-1, G, 0}, {-1, -G, 0}};
    auto moved = [&](float centre, float code) {
        return code == G ? centre + g : code == -G ? centre - g : code == 0 ? centre : centre + code;
    };
    ASSERT_EQ(kIcosahedron.vertexCount, 12);
    for (int n = 0; n < 12; ++n) {
        const Vec3 v = kIcosahedron.start[n];
        EXPECT_EQ(v.x, moved(2, offsets[n][0])) << "vertex " << n + 1;
        EXPECT_EQ(v.y, moved(2, offsets[n][1])) << "vertex " << n + 1;
        EXPECT_EQ(v.z, moved(2, offsets[n][2])) << "vertex " << n + 1;
    }
    EXPECT_FLOAT_EQ(kIcosahedron.start[0].z, 2.618034f);
    EXPECT_FLOAT_EQ(kIcosahedron.start[11].y, 1.381966f);
}

// The edges in drawing order, each from its start to its end, as the
// description of the icosahedron writes them: two edges swapped, or one
// drawn the other way, draw the same solid with other GL calls.
TEST(IcosahedronTest, TheEdgesAreDrawnInTheirOrderEachFromItsStart) {
    const int edges[30][2] = {{11, 12}, {11, 8}, {11, 1}, {11, 2}, {11, 10}, {4, 5},  {4, 6},  {4, 7},   {4, 3},  {4, 9},
                              {5, 12},  {12, 6}, {6, 8},  {8, 7},  {7, 1},   {1, 3},  {3, 2},  {2, 9},   {9, 10}, {10, 5},
                              {8, 12},  {1, 8},  {2, 1},  {10, 2}, {12, 10}, {6, 5},  {7, 6},  {3, 7},   {9, 3},  {5, 9}};
    ASSERT_EQ(kIcosahedron.strokeCount, 30);
    for (int k = 0; k < 30; ++k) {
        const Stroke& e = kIcosahedron.strokes[k];
        ASSERT_EQ(e.corners, 2) << "edge " << k + 1;
        EXPECT_EQ(std::make_pair(e.vertex[0], e.vertex[1]), std::make_pair(edges[k][0], edges[k][1])) << "edge " << k + 1;
    }
}

TEST(IcosahedronTest, ThirtyDistinctEdgesOfLengthTwoGFiveAtEachVertex) {
    ASSERT_EQ(kIcosahedron.strokeCount, 30);
    std::set<std::pair<int, int>> edges;
    int atVertex[13] = {};
    for (int k = 0; k < 30; ++k) {
        const Stroke& e = kIcosahedron.strokes[k];
        ASSERT_EQ(e.corners, 2);
        const Vec3 a = kIcosahedron.start[e.vertex[0] - 1], b = kIcosahedron.start[e.vertex[1] - 1];
        EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y, a.z - b.z), 1.236068, 1e-6) << "edge " << k + 1;
        edges.insert(std::minmax(e.vertex[0], e.vertex[1]));
        ++atVertex[e.vertex[0]], ++atVertex[e.vertex[1]];
    }
    EXPECT_EQ(edges.size(), 30u);
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(atVertex[n], 5) << "vertex " << n;
    // Drawn from vertex 11 to 12 first and from 5 to 9 last.
    EXPECT_EQ(std::make_pair(kIcosahedron.strokes[0].vertex[0], kIcosahedron.strokes[0].vertex[1]), std::make_pair(11, 12));
    EXPECT_EQ(std::make_pair(kIcosahedron.strokes[29].vertex[0], kIcosahedron.strokes[29].vertex[1]), std::make_pair(5, 9));
    EXPECT_EQ(kIcosahedron.turning, Turning::Turns);
}
