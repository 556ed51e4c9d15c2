#include "viewer/camera.h"

#include <gtest/gtest.h>

#include "tests/support/checks.h"

namespace {

// The camera's figures in the text are rounded to six or seven places.
void expectNear(Vec3 actual, double x, double y, double z) { ::expectNear(actual, x, y, z, 1e-5); }

// The camera the figures below are worked from, whatever the start: 20
// from the origin at yaw and pitch -pi/4, so its eye is (10, 14.142136, 10).
Camera worked() {
    Camera c;
    c.center.set(0, 0, 0);
    cameraYaw = cameraPitch = -kPi / 4;
    c.placeEye(20);
    return c;
}

}  // namespace

// The one pin of the camera's start values.
TEST(CameraConstruction, StartsTwentyAwayWithOnlyTheAxesOn) {
    cameraYaw = cameraPitch = 1;
    const Camera c;
    EXPECT_EQ(cameraYaw, -0.7853982f);
    EXPECT_EQ(cameraPitch, -0.7853982f);
    EXPECT_EQ(c.eye.x, 10);
    EXPECT_EQ(c.eye.y, 14.142136f);
    EXPECT_EQ(c.eye.z, 10);
    expectNear(c.center, 0, 0, 0, 0);
    expectNear(c.up, 0, 1, 0, 0);
    EXPECT_FLOAT_EQ(c.distance(), 20);
    EXPECT_EQ(c.showMarker, 0);
    EXPECT_EQ(c.showGrid, 0);
    EXPECT_EQ(c.showAxes, 1);
}

TEST(CameraOrbit, ZeroStepKeepsTheEye) {
    Camera c = worked();
    const Vec3 before = c.eye;
    c.orbit(0, 0);
    expectNear(c.eye, before.x, before.y, before.z, 1e-6);
}

TEST(CameraOrbit, HorizontalStepTurnsYaw) {
    Camera c = worked();
    c.orbit(100, 0);
    EXPECT_FLOAT_EQ(cameraYaw, -0.2853982f);
    EXPECT_EQ(cameraPitch, -0.7853982f);
    expectNear(c.eye, 13.570081, 14.142136, 3.981570);
}

TEST(CameraOrbit, VerticalStepTurnsPitch) {
    Camera c = worked();
    c.orbit(0, 100);
    EXPECT_FLOAT_EQ(cameraPitch, -0.2853982f);
    expectNear(c.eye, 13.570081, 5.630791, 13.570081);
}

TEST(CameraOrbit, PitchStopsShortOfStraightUp) {
    EXPECT_EQ(kPitchBound, 1.5607964f);  // pi / 2 - 0.01 from the float pi, stored as float
    Camera c = worked();
    c.orbit(0, -200);
    EXPECT_EQ(cameraPitch, -kPitchBound);
    expectNear(c.eye, 0.1414, 19.999, 0.1414, 1e-3);
    EXPECT_NEAR(c.distance(), 20, 1e-5);

    c.orbit(0, -50);
    EXPECT_EQ(cameraPitch, -kPitchBound);
    const float yaw = cameraYaw;
    c.orbit(40, -50);
    EXPECT_EQ(cameraPitch, -kPitchBound);
    EXPECT_FLOAT_EQ(cameraYaw, yaw + 0.2f);
}

TEST(CameraOrbit, PitchStopsShortOfStraightDown) {
    Camera c = worked();
    c.orbit(0, 1000);
    EXPECT_EQ(cameraPitch, kPitchBound);
    EXPECT_LT(c.eye.y, -19.99);
}

struct ZoomCase {
    int    step;
    bool   accepted;
    double distance;
    double eyeX, eyeY, eyeZ;
};

void PrintTo(const ZoomCase& z, std::ostream* os) { *os << "zoom " << z.step; }

class CameraZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(CameraZoom, AcceptsOnlyStepsInsideTheRange) {
    const ZoomCase z = GetParam();
    Camera c = worked();
    c.zoom(z.step);
    EXPECT_NEAR(c.distance(), z.distance, 1e-5);
    expectNear(c.eye, z.eyeX, z.eyeY, z.eyeZ);
    if (!z.accepted) {
        EXPECT_EQ(c.eye.x, 10);
        EXPECT_EQ(c.eye.y, 14.142136f);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, CameraZoom, ::testing::Values(
    ZoomCase{10, true, 18, 9, 12.727922, 9},
    ZoomCase{74, true, 5.2, 2.6, 3.676955, 2.6},
    ZoomCase{-149, true, 49.8, 24.9, 35.213917, 24.9},
    ZoomCase{75, false, 20, 10, 14.142136, 10},      // would be exactly 5
    ZoomCase{100, false, 20, 10, 14.142136, 10},     // would be 0
    ZoomCase{-150, false, 20, 10, 14.142136, 10},    // would be exactly 50
    ZoomCase{-160, false, 20, 10, 14.142136, 10}));  // would be 52

TEST(CameraPan, MovesEyeAndCentreTogether) {
    Camera c = worked();
    c.pan(1, 0, 0);
    EXPECT_EQ(c.center.x, 0.1f);
    EXPECT_EQ(c.eye.x, 10.1f);
    EXPECT_EQ(c.eye.y, 14.142136f);
    c.orbit(100, 0);
    EXPECT_NEAR(c.distance(), 20, 1e-5);
    Vec3 fromCentre = difference(c.eye, c.center);
    EXPECT_NEAR(fromCentre.x, 13.570081, 1e-5);
    EXPECT_NEAR(fromCentre.z, 3.981570, 1e-5);
}

TEST(CameraPan, EachAxisAndDirection) {
    Camera c = worked();
    c.pan(0, -1, 0);
    c.pan(0, 0, 1);
    expectNear(c.center, 0, -0.1, 0.1, 1e-7);
    expectNear(c.eye, 10, 14.042136, 10.1);
}

// Each step of the camera is worked in double and stored as float; these
// results differ in the last bit when any of it is worked in float.
TEST(CameraExactness, OrbitAccumulatesTheAnglesInDouble) {
    Camera c = worked();
    c.orbit(19, 0);
    EXPECT_EQ(cameraYaw, -0.690398157f);   // in float: -0.690398216
    c = worked();
    c.orbit(0, 19);
    EXPECT_EQ(cameraPitch, -0.690398157f);
}

TEST(CameraExactness, DistanceSumsTheSquaresInDouble) {
    Camera c;
    c.eye.set(0.1f, 0.1f, 0.1f);
    c.center.set(0, 0, 0);
    EXPECT_EQ(c.distance(), 0.173205093f);  // in float: 0.173205078
}

TEST(CameraExactness, ZoomTakesEyeMinusCentreInDouble) {
    // Each component differs from the one with eye - centre rounded to float.
    Camera c = worked();
    c.pan(-4, -4, -4);
    c.zoom(37);
    EXPECT_EQ(c.eye.x, 5.9000001f);        // in float: 5.90000057
    EXPECT_EQ(c.eye.y, 8.50954533f);       // in float: 8.50954628
    EXPECT_EQ(c.eye.z, 5.9000001f);        // in float: 5.90000057
}

// The angles an eye implies are the ones under which the orbit puts it
// back where it is, around any centre.
TEST(CameraAngles, AnEyeImpliesTheAnglesThatOrbitPlacesItWith) {
    struct Case {
        float yaw, pitch;
        Vec3  center;
    };
    const Case cases[] = {{-0.7853982f, -0.7853982f, {0, 0, 0}}, {1.2f, 0.3f, {1, -2, 0.5f}},
                          {-3.0f, -kPitchBound, {0, 0, 0}}, {2.5f, kPitchBound, {-4, 0, 9}}};
    for (const Case& c : cases) {
        Camera camera;
        camera.center = c.center;
        cameraYaw = c.yaw;
        cameraPitch = c.pitch;
        camera.placeEye(12);
        const OrbitAngles a = orbitAnglesOf(camera.eye, camera.center);
        EXPECT_NEAR(a.yaw, c.yaw, 1e-5) << c.yaw;
        EXPECT_NEAR(a.pitch, c.pitch, 1e-5) << c.pitch;
    }
    Vec3 eye, center;
    eye.set(0, 0, 20);
    center.set(0, 0, 0);
    EXPECT_EQ(orbitAnglesOf(eye, center).yaw, -kPi / 2);  // face on, from +z
    EXPECT_EQ(orbitAnglesOf(eye, center).pitch, 0);
    eye.set(0, 20, 0);
    EXPECT_EQ(orbitAnglesOf(eye, center).pitch, -kPi / 2);  // straight above: beyond the bound
}
