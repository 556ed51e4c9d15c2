// The computations behind the page's own GLU and GLUT forms.
#include "platform/web/shapes.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Point {
    double x, y, z, w;
};

Point times(const shapes::ColumnMatrix& a, double x, double y, double z) {
    const double p[4] = {x, y, z, 1};
    double r[4];
    for (int row = 0; row < 4; ++row) {
        r[row] = 0;
        for (int c = 0; c < 4; ++c) r[row] += a.m[c * 4 + row] * p[c];
    }
    return {r[0], r[1], r[2], r[3]};
}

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

TEST(ShapesLookAt, PutsTheEyeAtTheOriginLookingDownMinusZ) {
    const struct {
        double eye[3], center[3];
    } cases[] = {
        {{10, 14.142136, 10}, {0, 0, 0}},  // the camera at start
        {{10.1, 14.142136, 10}, {0.1, 0, 0}},
        {{0.1414, 19.999, 0.1414}, {0, 0, 0}},  // almost straight above
        {{-3, 2, 40}, {1, -1, 2}},
    };
    for (const auto& c : cases) {
        const shapes::ColumnMatrix v = shapes::lookAt(c.eye[0], c.eye[1], c.eye[2], c.center[0], c.center[1],
                                                      c.center[2], 0, 1, 0);
        const Point eye = times(v, c.eye[0], c.eye[1], c.eye[2]);
        EXPECT_NEAR(eye.x, 0, 1e-12);
        EXPECT_NEAR(eye.y, 0, 1e-12);
        EXPECT_NEAR(eye.z, 0, 1e-12);
        const double d = std::sqrt(std::pow(c.center[0] - c.eye[0], 2) + std::pow(c.center[1] - c.eye[1], 2) +
                                   std::pow(c.center[2] - c.eye[2], 2));
        const Point center = times(v, c.center[0], c.center[1], c.center[2]);
        EXPECT_NEAR(center.x, 0, 1e-9);
        EXPECT_NEAR(center.y, 0, 1e-9);
        EXPECT_NEAR(center.z, -d, 1e-9);
        // A point above the centre appears above it, and the rotation is rigid.
        const Point above = times(v, c.center[0], c.center[1] + 1, c.center[2]);
        EXPECT_GT(above.y, 0);
        EXPECT_NEAR(above.x, 0, 1e-9);
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(v.m[r] * v.m[r] + v.m[4 + r] * v.m[4 + r] + v.m[8 + r] * v.m[8 + r], 1, 1e-12);
        EXPECT_EQ(v.m[3], 0);
        EXPECT_EQ(v.m[15], 1);
    }
}

TEST(ShapesPerspective, MapsTheNearAndFarPlanesAndTheFieldOfView) {
    const double aspect = 800.0 / 600.0;
    const shapes::ColumnMatrix p = shapes::perspective(50, aspect, 0.3, 300);
    const Point nearest = times(p, 0, 0, -0.3), farthest = times(p, 0, 0, -300);
    EXPECT_NEAR(nearest.z / nearest.w, -1, 1e-12);
    EXPECT_NEAR(farthest.z / farthest.w, 1, 1e-9);
    // The top edge of the field of view at depth 10, and the right edge.
    const double top = 10 * std::tan(25 * shapes::kPi / 180);
    const Point edge = times(p, top * aspect, top, -10);
    EXPECT_NEAR(edge.x / edge.w, 1, 1e-12);
    EXPECT_NEAR(edge.y / edge.w, 1, 1e-12);
    EXPECT_EQ(p.m[11], -1);
    EXPECT_EQ(p.m[15], 0);
}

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
