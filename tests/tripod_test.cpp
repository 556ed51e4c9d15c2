// The tripod's data: three legs of length 2 from the corner (2, 2, 2) along
// +x, +y and +z, drawn in that order; it stays, and its rays go apart.
#include "solids/tripod.h"

#include <gtest/gtest.h>

#include "tests/support/checks.h"

TEST(TripodTest, ThreeLegsFromTheCornerAlongTheAxes) {
    ASSERT_EQ(kTripod.vertexCount, 4);
    ASSERT_EQ(kTripod.strokeCount, 3);
    const Vec3 corner = kTripod.start[0];
    expectVec(corner, 2, 2, 2);
    for (int leg = 0; leg < 3; ++leg) {
        const Stroke& s = kTripod.strokes[leg];
        ASSERT_EQ(s.corners, 2);
        EXPECT_EQ(s.vertex[0], 1) << "leg " << leg << " starts at the corner";
        const Vec3 d = difference(kTripod.start[s.vertex[1] - 1], corner);
        const float along[3] = {d.x, d.y, d.z};
        for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(along[axis], axis == leg ? 2 : 0) << "leg " << leg;
    }
    EXPECT_EQ(kTripod.turning, Turning::Stays);
    EXPECT_EQ(kTripod.rays, Rays::EachApart);
}
