#include "demo/icosahedron.h"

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
    EXPECT_EQ(batches.front().vertices, (std::vector<std::vector<double>>{at(11), at(12)}));
    EXPECT_EQ(batches.back().vertices, (std::vector<std::vector<double>>{at(5), at(9)}));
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
