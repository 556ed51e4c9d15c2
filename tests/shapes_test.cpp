// The geometry of the page's own GLUT shapes.
#include "platform/web/shapes.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The primitives a shape emits, each with its points.
struct Recorded {
    shapes::Primitive            primitive;
    std::vector<std::vector<double>> points;
};

struct RecordingSink {
    std::vector<Recorded> all;
    void begin(shapes::Primitive p)           { all.push_back({p, {}}); }
    void vertex(double x, double y, double z) { all.back().points.push_back({x, y, z}); }
    void end() {}
};

double length(const std::vector<double>& p) { return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]); }

}  // namespace

TEST(ShapesWireSphere, LatitudeLoopsThenMeridiansFromPoleToPole) {
    RecordingSink sink;
    shapes::wireSphere(0.1, 10, 10, sink);
    ASSERT_EQ(sink.all.size(), 9u + 10u);
    for (std::size_t k = 0; k < sink.all.size(); ++k) {
        const Recorded& r = sink.all[k];
        EXPECT_EQ(r.primitive, k < 9 ? shapes::Primitive::LineLoop : shapes::Primitive::LineStrip);
        EXPECT_EQ(r.points.size(), k < 9 ? 10u : 11u);
        for (const auto& p : r.points) EXPECT_NEAR(length(p), 0.1, 1e-15);
    }
    EXPECT_NEAR(sink.all[9].points.front()[2], 0.1, 1e-15);
    EXPECT_NEAR(sink.all[9].points.back()[2], -0.1, 1e-15);
    EXPECT_NEAR(sink.all[4].points[0][2], 0, 1e-15);  // the equator, the middle loop
}

TEST(ShapesSolidCone, BaseDiskThenBandsUpToTheApex) {
    RecordingSink sink;
    shapes::solidCone(0.1, 0.6, 12, 9, sink);
    ASSERT_EQ(sink.all.size(), 1u + 9u);
    const Recorded& disk = sink.all[0];
    EXPECT_EQ(disk.primitive, shapes::Primitive::TriangleFan);
    ASSERT_EQ(disk.points.size(), 14u);  // the centre, and the rim closed on itself
    EXPECT_EQ(disk.points[0], (std::vector<double>{0, 0, 0}));
    for (std::size_t k = 1; k < disk.points.size(); ++k) {
        EXPECT_NEAR(length(disk.points[k]), 0.1, 1e-15);
        EXPECT_EQ(disk.points[k][2], 0);
    }
    for (std::size_t band = 1; band < sink.all.size(); ++band) {
        const Recorded& strip = sink.all[band];
        EXPECT_EQ(strip.primitive, shapes::Primitive::TriangleStrip);
        ASSERT_EQ(strip.points.size(), 26u);
        for (const auto& p : strip.points) {
            // Each point lies on the cone's side: radius falls linearly to 0 at the apex.
            EXPECT_NEAR(std::hypot(p[0], p[1]), 0.1 * (1 - p[2] / 0.6), 1e-15);
        }
    }
    EXPECT_NEAR(sink.all.back().points.back()[2], 0.6, 1e-15);
}
