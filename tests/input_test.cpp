/*
 * Feeds mouse and key events to the real handlers and checks the scene's global variables, the
 * recorded GL calls and the number of frames drawn. A press or release stores its position and
 * button, and the motions after it measure from that position, so a drag starts with a press. The
 * helpers run the pending redraw after a motion or key, as the handler itself only asks for one.
 * Where cases in one body must not affect each other, SetUp runs again or the record is cleared.
 */
#include "app/input.h"

#include <gtest/gtest.h>

#include "app/controls.h"
#include "tests/support/checks.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/solids.h"

namespace {

constexpr int LEFT = 0, MIDDLE = 1, RIGHT = 2, DOWN = 0, UP = 1;

// An event as the loop handles it when no more input waits: the handler,
// then the redraw it asked for.
void motion(int x, int y) {
    onMotion(x, y);
    recorder::runPendingRedisplay();
}

void key(unsigned char k, int x = 0, int y = 0) {
    onKeyboard(k, x, y);
    recorder::runPendingRedisplay();
}

// Multiplies before dividing, so the last motion lands exactly on the end: 400 to 450 in 5 steps
// visits 410, 420, 430, 440 and 450. The press and release draw nothing, so a drag gives as many
// frames as steps.
void drag(int button, int x0, int y0, int x1, int y1, int steps = 1) {
    onMouse(button, DOWN, x0, y0);
    for (int k = 1; k <= steps; ++k) motion(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps);
    onMouse(button, UP, x1, y1);
}

void keys(const char* text) {
    for (const char* k = text; *k; ++k) key(static_cast<unsigned char>(*k));
}

}  // namespace

// The figures below are worked from the worked camera.
using InputTest = WorkedCameraTest;

// A release replaces the button and position just as a press does, and the handler makes no
// recorded call by itself.
TEST_F(InputTest, ClickRecordsButtonAndPositionButDrawsNothing) {
    onMouse(RIGHT, DOWN, 120, 340);
    EXPECT_EQ(lastMouseX, 120);
    EXPECT_EQ(lastMouseY, 340);
    EXPECT_EQ(dragButton, RIGHT);
    onMouse(MIDDLE, UP, 5, 6);
    EXPECT_EQ(dragButton, MIDDLE);
    EXPECT_EQ(lastMouseX, 5);
    EXPECT_EQ(recorder::size(), 0u);
    EXPECT_EQ(camera.eye.x, 10);
}

// The direction moves against the mouse: 50 pixels right give -50 / 100 in x, and 20 up, where y
// falls, give -20 / 100 in y. The matrix entries are these divided by the direction's z of 2.
TEST_F(InputTest, MiddleDragMovesTheDirectionByAHundredthPerPixel) {
    projectionDirection.set(0, 0, 2);
    drag(MIDDLE, 400, 300, 450, 280, 5);  // 50 right, 20 up
    EXPECT_FLOAT_EQ(projectionDirection.x, -0.5f);
    EXPECT_FLOAT_EQ(projectionDirection.y, -0.2f);
    EXPECT_EQ(projectionDirection.z, 2);
    EXPECT_EQ(framesDrawn(), 5);
    // The frame drawn for the last motion already used the new direction.
    EXPECT_FLOAT_EQ(projection.current.get(1, 3), -0.25f);
    EXPECT_FLOAT_EQ(projection.current.get(2, 3), -0.1f);
}

TEST_F(InputTest, MiddleStepIsFormedInDoubleAndStoredAsFloat) {
    // One pixel to the right at a time; with the quotient -1 / 100 formed in
    // float instead, the x component differs from the fifth step on.
    const float expected[] = {-0.00999999978f, -0.0199999996f, -0.0299999993f, -0.0399999991f,
                              -0.0500000007f, -0.0600000024f, -0.0700000003f, -0.0799999982f};
    projectionDirection.set(0, 0, 2);
    onMouse(MIDDLE, DOWN, 0, 0);
    for (int step = 1; step <= 8; ++step) {
        // Right and up lower x and y alike, so one table serves both.
        motion(step, -step);
        EXPECT_EQ(projectionDirection.x, expected[step - 1]) << "step " << step;
        EXPECT_EQ(projectionDirection.y, expected[step - 1]) << "step " << step;
    }
}

TEST_F(InputTest, MotionAtTheRecordedPositionStillRedraws) {
    for (int button : {LEFT, MIDDLE, RIGHT}) {
        onMouse(button, DOWN, 10, 10);
        const std::string before = sceneState();
        recorder::clear();
        motion(10, 10);
        EXPECT_EQ(sceneState(), before) << "button " << button;
        EXPECT_EQ(framesDrawn(), 1);
    }
}

TEST_F(InputTest, LeftDragOrbitsUpToThePitchBound) {
    // The expected x and z fit the new yaw: 3.981570 / 13.570081 is the tangent of 0.2853982.
    drag(LEFT, 400, 100, 300, 100);
    EXPECT_FLOAT_EQ(cameraYaw, -0.2853982f);
    EXPECT_NEAR(camera.eye.x, 13.570081, 1e-5);
    EXPECT_NEAR(camera.eye.z, 3.981570, 1e-5);

    drag(LEFT, 0, 0, 0, 600, 10);  // positions below the window too
    EXPECT_EQ(cameraPitch, -kPitchBound);
    EXPECT_NEAR(camera.distance(), 20, 1e-4);
    // Six motions of 300 pixels up cross the whole range, from the lower bound to the upper; the
    // pitch stops exactly on each.
    drag(LEFT, 0, 900, 0, -900, 6);
    EXPECT_EQ(cameraPitch, kPitchBound);
}

// The eye's height is the distance 20 times the sine of 0.2853982, or 5.630791: a drag up raises
// the pitch and lowers the eye.
TEST_F(InputTest, VerticalLeftDragTurnsPitch) {
    drag(LEFT, 10, 200, 10, 100);
    EXPECT_FLOAT_EQ(cameraPitch, -0.2853982f);
    EXPECT_NEAR(camera.eye.y, 5.630791, 1e-5);
}

// A drag made in one motion, downwards when pixelsUp is negative; accepted tells whether the new
// distance is taken or the old one kept.
struct ZoomDrag {
    int  pixelsUp;
    bool accepted;
};

void PrintTo(const ZoomDrag& z, std::ostream* os) { *os << z.pixelsUp << " up"; }

class InputZoom : public WorkedCameraTest, public ::testing::WithParamInterface<ZoomDrag> {};

TEST_P(InputZoom, RightDragZoomsByThePercentOfItsPixels) {
    const int up = GetParam().pixelsUp;
    drag(RIGHT, 300, 300, 300, 300 - up);
    const double expected = GetParam().accepted ? 20 - 20.0 * up / 100 : 20;
    EXPECT_NEAR(camera.distance(), expected, 1e-5);
}

// From 20, 74 pixels up leave 5.2 and are taken, while 75 would leave 5 and are refused; 149 down
// reach 49.8, and 160 would reach 52. A refused step leaves 20, not the nearest limit.
INSTANTIATE_TEST_SUITE_P(Steps, InputZoom, ::testing::Values(
    ZoomDrag{10, true}, ZoomDrag{74, true}, ZoomDrag{75, false}, ZoomDrag{100, false},
    ZoomDrag{-149, true}, ZoomDrag{-160, false}));

// Releasing the right button leaves it as the drag's button, so 10 pixels up zoom from 20 to 18
// instead of turning the camera.
TEST_F(InputTest, TheLastPressOrReleaseDecidesWhatADragDoes) {
    onMouse(LEFT, DOWN, 100, 100);
    onMouse(RIGHT, DOWN, 100, 100);
    onMouse(RIGHT, UP, 100, 100);
    const float yaw = cameraYaw, pitch = cameraPitch;
    motion(100, 90);  // the left button is still held
    EXPECT_EQ(dragButton, RIGHT);
    EXPECT_NEAR(camera.distance(), 18, 1e-5);
    EXPECT_EQ(cameraYaw, yaw);
    EXPECT_EQ(cameraPitch, pitch);
}

TEST_F(InputTest, WheelButtonsOnlyRecordAndRedraw) {
    // GLUT implementations such as freeglut report the wheel as buttons 3 and 4; -1 and 99 are
    // numbers with no drag of their own.
    for (int button : {3, 4, -1, 99}) {
        onMouse(button, DOWN, 50, 50);
        const std::string before = sceneState();
        recorder::clear();
        motion(-70, 5000);
        EXPECT_EQ(lastMouseX, -70);
        EXPECT_EQ(lastMouseY, 5000);
        // Undoes the one change expected, so the comparison covers the rest of the state.
        lastMouseX = lastMouseY = 50;
        EXPECT_EQ(sceneState(), before) << "button " << button;
        EXPECT_EQ(framesDrawn(), 1);
    }
}

struct PanKey {
    char  key;
    float x, y, z;
};

void PrintTo(const PanKey& p, std::ostream* os) { *os << "key " << p.key; }

class InputPan : public WorkedCameraTest, public ::testing::WithParamInterface<PanKey> {};

TEST_P(InputPan, LetterInEitherCasePansByATenth) {
    const PanKey p = GetParam();
    // The letter, its capital and a closing zero for keys. Two steps of 0.1 sum to the 0.2
    // expected, and the unchanged distance shows that the eye moves with the centre.
    const char both[] = {p.key, static_cast<char>(p.key - 'a' + 'A'), 0};
    keys(both);
    EXPECT_EQ(camera.center.x, p.x);
    EXPECT_EQ(camera.center.y, p.y);
    EXPECT_EQ(camera.center.z, p.z);
    EXPECT_NEAR(camera.distance(), 20, 1e-5);
    EXPECT_EQ(framesDrawn(), 2);
}

INSTANTIATE_TEST_SUITE_P(Keys, InputPan, ::testing::Values(
    PanKey{'a', -0.2f, 0, 0}, PanKey{'q', 0.2f, 0, 0}, PanKey{'s', 0, -0.2f, 0},
    PanKey{'w', 0, 0.2f, 0}, PanKey{'d', 0, 0, -0.2f}, PanKey{'e', 0, 0, 0.2f}),
    [](const auto& info) { return std::string(1, info.param.key); });

TEST_F(InputTest, EachSolidKeySelectsItsSolid) {
    for (const Control& c : kControls) {
        if (c.group != ControlGroup::Solid) continue;
        key(static_cast<unsigned char>(c.keys[0]));
        EXPECT_EQ(selectedSolid, c.solid) << c.label;
    }
}

// Every byte of a row does what its row does, whichever case of a letter.
TEST_F(InputTest, EveryByteOfTheTableDoesItsRowsAction) {
    for (const Control& c : kControls)
        for (const char* k = c.keys; *k; ++k) {
            // Each byte gets a fresh scene twice, first for the row's action run directly, then
            // for the key, so neither builds on the other.
            SetUp();
            runKey(c);
            const std::string expected = sceneState();
            SetUp();
            key(static_cast<unsigned char>(*k));
            EXPECT_EQ(sceneState(), expected) << "byte " << int(*k) << " of " << c.label;
            EXPECT_EQ(framesDrawn(), 1);
        }
}

// The bytes outside the table (shifted digits, Escape, 0, 255 and the rest)
// only redraw.
TEST_F(InputTest, EveryByteOutsideTheTableOnlyRedraws) {
    const std::string before = sceneState();
    int outside = 0;
    for (int k = 0; k < 256; ++k) {
        if (controlForKey(static_cast<unsigned char>(k))) continue;
        ++outside;
        recorder::clear();
        key(static_cast<unsigned char>(k), 400, 300);
        EXPECT_EQ(sceneState(), before) << "byte " << k;
        EXPECT_EQ(framesDrawn(), 1) << "byte " << k;
    }
    // Guards the loop above: if the table claimed nearly every byte, the checks would hardly run.
    EXPECT_GT(outside, 200);
    for (int k : {int('!'), int('#'), int(' '), 27, 0, 255})  // shifted digits among them
        EXPECT_EQ(controlForKey(static_cast<unsigned char>(k)), nullptr) << k;
}

TEST_F(InputTest, RotationKeysWithTheTripodChangeNoSolid) {
    keys("3");
    const std::string before = sceneState("rotation");
    keys("oOpP");
    EXPECT_EQ(sceneState("rotation"), before);
    EXPECT_EQ(framesDrawn(), 5);
}

TEST_F(InputTest, OneForwardStepOnTheCube) {
    keys("1p");
    const Wireframe& cube = stored("cube");
    EXPECT_NEAR(cube.vertex[0].x, 0.965, 1e-3);
    EXPECT_NEAR(cube.vertex[0].y, 1.053, 1e-3);
    EXPECT_NEAR(cube.vertex[0].z, 0.981, 1e-3);
    // No reset comes between, so the figures below hold the p step and the O step together.
    keys("O");
    EXPECT_NEAR(cube.vertex[7].x, 3.016, 1e-3);
    EXPECT_NEAR(cube.vertex[7].y, 3.007, 1e-3);
    EXPECT_NEAR(cube.vertex[7].z, 2.977, 1e-3);
}

TEST_F(InputTest, RotationTurnsTheSolidEvenWhileHidden) {
    keys("v");
    // A copy, as the turn changes the stored vertex in place.
    const Vec3 before = stored("icosahedron").vertex[0];
    keys("P");
    EXPECT_NE(stored("icosahedron").vertex[0].x, before.x);
}

// Each switch of the table, pressed in one case and then in the other.
TEST_F(InputTest, PressingASwitchTwiceRestoresTheFlagAndThePicture) {
    for (const Control& c : kControls) {
        if (!c.flag) continue;
        SetUp();
        camera.showMarker = 1;  // so a marker switched off shows a change too
        // Two frames let the marker's colour settle; the third is the picture to compare with.
        display();
        display();
        recorder::clear();
        display();
        const std::vector<std::string> picture = recorder::outline();
        const std::string state = sceneState();
        const int was = *c.flag;
        key(static_cast<unsigned char>(c.keys[0]));
        EXPECT_EQ(*c.flag, 1 - was) << c.label;
        EXPECT_NE(sceneState(), state) << c.label;
        // A row with a single byte has its closing zero at keys[1], and then the same key is
        // pressed again.
        key(static_cast<unsigned char>(c.keys[1] ? c.keys[1] : c.keys[0]));
        EXPECT_EQ(sceneState(), state) << c.label;
        display();  // the marker's colour follows one frame behind
        recorder::clear();
        display();
        EXPECT_EQ(recorder::outline(), picture) << c.label;
    }
}
