#include "solids/icosahedron.h"

#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "tests/support/gl_recorder.h"

namespace {

Icosahedron demoIcosahedron() {
    Icosahedron ico;
    ico.build(2, 2, 2);
    return ico;
}

}  // namespace

TEST(IcosahedronBuild, VerticesAroundTheCentre) {
    const Icosahedron ico = demoIcosahedron();
    const float g = 0.6180340051651001f;
    EXPECT_EQ(ico.vertex[0].x, 2);
    EXPECT_EQ(ico.vertex[0].y, 3);
    EXPECT_EQ(ico.vertex[0].z, 2 + g);
    EXPECT_FLOAT_EQ(ico.vertex[0].z, 2.618034f);
    EXPECT_EQ(ico.vertex[6].x, 2 + g);
    EXPECT_EQ(ico.vertex[6].y, 2);
    EXPECT_EQ(ico.vertex[6].z, 3);
    EXPECT_EQ(ico.vertex[11].x, 1);
    EXPECT_EQ(ico.vertex[11].y, 2 - g);
    EXPECT_FLOAT_EQ(ico.vertex[11].y, 1.381966f);
    EXPECT_EQ(ico.vertex[11].z, 2);
}

TEST(IcosahedronDraw, ThirtyDistinctEdgesOfLengthTwoG) {
    recorder::reset();
    demoIcosahedron().draw();
    const auto batches = recorder::batches();
    ASSERT_EQ(batches.size(), 30u);
    std::set<std::pair<std::vector<double>, std::vector<double>>> edges;
    for (const auto& b : batches) {
        ASSERT_EQ(b.mode, 1u);  // GL_LINES
        ASSERT_EQ(b.vertices.size(), 2u);
        const auto& a = b.vertices[0];
        const auto& e = b.vertices[1];
        EXPECT_NEAR(recorder::lineLength(b), 1.236068, 1e-6);
        edges.insert(a < e ? std::make_pair(a, e) : std::make_pair(e, a));
    }
    EXPECT_EQ(edges.size(), 30u);

    const Icosahedron ico = demoIcosahedron();
    auto at = [&](int n) {
        const Vec3 v = ico.vertex[n - 1];
        return std::vector<double>{v.x, v.y, v.z};
    };
    const int order[30][2] = {
        {11, 12}, {11, 8}, {11, 1}, {11, 2}, {11, 10}, {4, 5},  {4, 6},  {4, 7},  {4, 3},  {4, 9},
        {5, 12},  {12, 6}, {6, 8},  {8, 7},  {7, 1},   {1, 3},  {3, 2},  {2, 9},  {9, 10}, {10, 5},
        {8, 12},  {1, 8},  {2, 1},  {10, 2}, {12, 10}, {6, 5},  {7, 6},  {3, 7},  {9, 3},  {5, 9}};
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(batches[k].vertices, (std::vector<std::vector<double>>{at(order[k][0]), at(order[k][1])}))
            << "edge " << k + 1;
}

TEST(IcosahedronTransform, CopyIsIndependentOfItsSource) {
    const Icosahedron source = demoIcosahedron();
    Icosahedron copy = source.copy();
    Matrix4 flatten;
    flatten.setIdentity();
    flatten.set(3, 3, 0);
    copy.transform(flatten);
    for (int n = 0; n < 12; ++n) {
        EXPECT_EQ(copy.vertex[n].z, 0);
        EXPECT_EQ(copy.vertex[n].x, source.vertex[n].x);
        EXPECT_NE(source.vertex[n].z, 0);
    }
}
