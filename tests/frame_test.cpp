#include "app/display.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "app/controls.h"
#include "app/input.h"

#include "tests/support/golden.h"
#include "tests/support/scene_fixture.h"

namespace {

using Strings = std::vector<std::string>;

Strings concat(std::initializer_list<Strings> parts) {
    Strings all;
    for (const Strings& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

Strings repeat(const std::string& s, int n) { return Strings(n, s); }

// The frame's start, with the camera as it is now.
Strings viewStart() {
    char look[160];
    std::snprintf(look, sizeof look, "gluLookAt(%.8g, %.8g, %.8g, %.8g, %.8g, %.8g, %.8g, %.8g, %.8g)", camera.eye.x,
                  camera.eye.y, camera.eye.z, camera.center.x, camera.center.y, camera.center.z, camera.up.x,
                  camera.up.y, camera.up.z);
    return {"glMatrixMode(GL_MODELVIEW)", "glLoadIdentity()", "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)", look};
}
const Strings kAxes = golden::outlineOf(golden::kAxes);
const Strings kSymbol = {
    "glColor3f(1, 0.1, 0.1)", "glPushMatrix()", "glScaled(-1, -1, 1)", "glTranslated(-2, -2, 0)",
    "GL_LINES x18", "glPopMatrix()"};
const Strings kFrameEnd = {"glFlush()", "glutSwapBuffers()"};
const Strings kMarker = {"glPushMatrix()", "glTranslated(0, 0, 0)", "glutWireSphere(0.1, 10, 10)", "glPopMatrix()"};

// A solid's strokes as the frame's outline shows them, in order.
Strings strokesOf(const SolidShape& shape) {
    Strings all;
    for (int k = 0; k < shape.strokeCount; ++k)
        all.push_back(shape.strokes[k].corners == 4 ? "GL_LINE_LOOP x4" : "GL_LINES x2");
    return all;
}

// Its rays: one batch of two vertices a ray, or a batch for each ray.
Strings raysOf(const SolidShape& shape) {
    if (shape.rays == Rays::EachApart) return Strings(shape.vertexCount, "GL_LINES x2");
    return {"GL_LINES x" + std::to_string(2 * shape.vertexCount)};
}

Strings solidAndImage(const Strings& drawing) {
    return concat({{"glColor3f(1, 1, 1)", "glColor3f(1, 1, 1)", "glLineWidth(1)"}, drawing,
                   {"glLineWidth(3)", "glColor3f(0, 0, 1)"}, drawing, {"glLineWidth(1)"}});
}

Strings frame() {
    recorder::clear();
    display();
    return recorder::outline();
}

// The colour current when the marker's sphere was drawn.
std::vector<float> markerColour() {
    for (std::size_t i = 0; i < recorder::size(); ++i)
        if (std::string(recorder::at(i).name) == "glutWireSphere") {
            const float* c = recorder::at(i).colour;
            return {c[0], c[1], c[2]};
        }
    return {};
}

// Every call since the log was cleared, each argument to the last bit.
Strings exactCalls() {
    Strings all;
    for (std::size_t i = 0; i < recorder::size(); ++i) {
        const recorder::Call& c = recorder::at(i);
        std::string s = c.name;
        for (int k = 0; k < c.argCount; ++k) {
            char number[40];
            std::snprintf(number, sizeof number, " %a", c.arg[k]);
            s += number;
        }
        all.push_back(s);
    }
    return all;
}

// Input that changes nearly everything a frame shows, ending with a key.
void burst() {
    onKeyboard('i', 0, 0);  // rays on, which would turn the marker green
    onKeyboard('z', 0, 0);  // marker on
    onKeyboard('1', 0, 0);
    onMouse(1, 0, 400, 300);
    for (int k = 1; k <= 2000; ++k) onMotion(400 + k % 37, 300 - k % 23);
    onMouse(0, 0, 400, 300);
    for (int k = 1; k <= 500; ++k) onMotion(400 - k % 11, 300 + k % 7);
    onMouse(0, 1, 400, 300);
    onKeyboard('x', 0, 0);  // grid on, last of all
}

}  // namespace

using FrameTest = WorkedFrameTest;

TEST_F(FrameTest, ABurstOfInputDrawsOneFrameOfItsFinalState) {
    display();  // the last frame drawn before the burst leaves blue current
    recorder::clear();
    burst();
    EXPECT_EQ(framesDrawn(), 0) << "drawn before the loop ran";
    EXPECT_TRUE(recorder::redisplayPending());
    recorder::clear();
    ASSERT_TRUE(recorder::runPendingRedisplay());
    const Strings coalesced = exactCalls();
    EXPECT_EQ(framesDrawn(), 1);
    EXPECT_EQ(markerColour(), (std::vector<float>{0, 0, 1})) << "the colour the last drawn frame left";
    const Strings outline = recorder::outline();
    EXPECT_NE(std::find(outline.begin(), outline.end(), "GL_LINES x252"), outline.end())
        << "the key after the burst shows: the grid";
    recorder::clear();
    EXPECT_FALSE(recorder::runPendingRedisplay());

    // The same input on a fresh start, with the frame drawn directly at the end.
    recorder::reset();
    resetScene();
    initScene();
    showAxesAndDemonstration();
    display();
    burst();
    recorder::clear();
    display();
    EXPECT_EQ(coalesced, exactCalls());
}

TEST_F(FrameTest, TheAxesAndTheIcosahedronItsProjectionAndTheSymbol) {
    EXPECT_EQ(frame(), concat({viewStart(), kAxes, kSymbol, solidAndImage(strokesOf(*selectedShape())), kFrameEnd}));
    EXPECT_STREQ(selectedShape()->name, "icosahedron");
    EXPECT_EQ(recorder::matrixDepth(), 0);
}

TEST_F(FrameTest, LookAtPassesTheCameraWidenedToDouble) {
    const Vec3 eye = camera.eye;
    camera.pan(1, 0, 0);
    display();
    const recorder::Call& look = recorder::at(3);
    ASSERT_STREQ(look.name, "gluLookAt");
    EXPECT_EQ(look.arg[0], double(eye.x + 0.1f));
    EXPECT_EQ(look.arg[1], double(eye.y));
    EXPECT_EQ(look.arg[3], double(0.1f));
}

TEST_F(FrameTest, GridAndMarkerComeBeforeTheAxes) {
    camera.showGrid = 1;
    camera.showMarker = 1;
    display();  // leaves the projection's blue current
    EXPECT_EQ(frame(), concat({viewStart(), kMarker, {"glColor3f(0.2, 0.2, 0.2)", "GL_LINES x252"}, kAxes, kSymbol,
                               solidAndImage(strokesOf(*selectedShape())), kFrameEnd}));
    EXPECT_EQ(markerColour(), (std::vector<float>{0, 0, 1}));
}

TEST_F(FrameTest, EverySolidsRaysComeLastInGreen) {
    showRays = 1;
    for (int s = 1; s <= kSolidCount; ++s) {
        selectedSolid = s;
        EXPECT_EQ(frame(), concat({viewStart(), kAxes, kSymbol, solidAndImage(strokesOf(kSolids[s - 1])),
                                   {"glColor3f(0, 1, 0)"}, raysOf(kSolids[s - 1]), kFrameEnd}))
            << kSolids[s - 1].name;
    }
    // The cube's faces are loops; the icosahedron's and the tripod's edges
    // are segments, and only the tripod's rays go apart.
    EXPECT_EQ(strokesOf(kCube), repeat("GL_LINE_LOOP x4", 6));
    EXPECT_EQ(raysOf(kCube), Strings{"GL_LINES x16"});
    EXPECT_EQ(raysOf(kTripod), repeat("GL_LINES x2", 4));
}

TEST_F(FrameTest, EverythingOffDrawsNoGeometry) {
    camera.showAxes = 0;
    showDemo = 0;
    EXPECT_EQ(frame(), concat({viewStart(), kFrameEnd}));
}

TEST_F(FrameTest, MarkerTakesTheColourThePreviousFrameLeft) {
    camera.showMarker = 1;
    EXPECT_EQ((frame(), markerColour()), (std::vector<float>{1, 1, 1}));  // GL's initial white
    EXPECT_EQ((frame(), markerColour()), (std::vector<float>{0, 0, 1}));
    showRays = 1;
    EXPECT_EQ((frame(), markerColour()), (std::vector<float>{0, 0, 1}));
    EXPECT_EQ((frame(), markerColour()), (std::vector<float>{0, 1, 0}));
    showRays = 0;
    EXPECT_EQ((frame(), markerColour()), (std::vector<float>{0, 1, 0}));
    EXPECT_EQ((frame(), markerColour()), (std::vector<float>{0, 0, 1}));
}

TEST_F(FrameTest, MarkerWithTheDemonstrationHiddenTakesAnAidsColour) {
    camera.showMarker = 1;
    showDemo = 0;
    frame();
    EXPECT_EQ((frame(), markerColour()), (std::vector<float>{0.3f, 0.3f, 0.9f}));
    camera.showAxes = 0;
    camera.showGrid = 1;
    frame();
    EXPECT_EQ((frame(), markerColour()), (std::vector<float>{0.2f, 0.2f, 0.2f}));
}

TEST_F(FrameTest, LineWidthIsBackAtOneForTheNextFramesAids) {
    camera.showGrid = 1;
    for (int solid = 1; solid <= kSolidCount; ++solid)
        for (int rays = 0; rays <= 1; ++rays) {
            selectedSolid = solid;
            showRays = rays;
            frame();
            EXPECT_EQ(recorder::at(recorder::size() - 1).lineWidth, 1);
            frame();
            const auto batches = recorder::batches();
            for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(batches[k].lineWidth, 1);  // grid and axes
        }
}

TEST_F(FrameTest, InitSceneLoadsThePerspectiveOnce) {
    recorder::reset();
    resetScene();
    initScene();
    EXPECT_EQ(recorder::described(), (Strings{
        "glMatrixMode(GL_PROJECTION)", "glLoadIdentity()", "gluPerspective(50, 1.3333333, 0.3, 300)"}));
    EXPECT_EQ(recorder::at(2).arg[1], 800.0 / 600.0);
    EXPECT_EQ(recorder::at(2).arg[2], 0.3);
    recorder::clear();
    for (int k = 0; k < 3; ++k) display();
    for (std::size_t i = 0; i < recorder::size(); ++i)
        EXPECT_STRNE(recorder::at(i).name, "gluPerspective");
}

// The page's pipeline gives a whole glBegin ... glEnd batch the colour and
// width current at its end, so the drawing code sets both before each batch.
TEST_F(FrameTest, ColoursAndWidthsAreNeverSetInsideABatch) {
    camera.showMarker = camera.showGrid = 1;
    for (int solid = 1; solid <= kSolidCount; ++solid) {
        for (int rays = 0; rays <= 1; ++rays) {
            selectedSolid = solid;
            showRays = rays;
            recorder::clear();
            display();
            bool inside = false;
            for (std::size_t i = 0; i < recorder::size(); ++i) {
                const std::string name = recorder::at(i).name;
                inside = name == "glBegin" || (inside && name != "glEnd");
                if (inside) {
                    EXPECT_TRUE(name == "glBegin" || name == "glVertex3d") << name << " in a batch";
                }
            }
        }
    }
}

// Each switch of the controls shows or hides something in the frame.
TEST_F(FrameTest, EverySwitchChangesTheFrame) {
    for (const Control& c : kControls) {
        if (!c.flag) continue;
        SetUp();
        const Strings before = frame();
        runKey(c);
        EXPECT_NE(frame(), before) << c.label;
    }
}
