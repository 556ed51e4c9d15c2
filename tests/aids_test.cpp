/*
 * Draws the axes, the grid and the centre marker into a recorder of GL calls and compares what was
 * recorded with the expected calls. The fixture resets the recorder before each test, and a test
 * that draws twice clears it in between. Some tests call the drawing functions directly, others go
 * through Camera and its switches.
 */
#include "viewer/aids.h"

#include <gtest/gtest.h>

#include "tests/support/gl_recorder.h"
#include "tests/support/golden.h"
#include "viewer/camera.h"

using Strings = std::vector<std::string>;

class AidsTest : public ::testing::Test {
protected:
    void SetUp() override { recorder::reset(); }
};

TEST_F(AidsTest, AxesWithTheirConesAndTheLongBlueZ) {
    drawAxisArrows(1, 1, 1, 4);
    EXPECT_EQ(recorder::described(), golden::kAxes);
}

TEST_F(AidsTest, AxesAreSelectedOneByOne) {
    drawAxisArrows(0, 0, 1, 2);
    // The grey is set even though x and y are off. 0.30000001 is 0.3 rounded to a float and shown
    // to eight digits.
    EXPECT_EQ(recorder::outline(), (Strings{
        "glColor3f(0.5, 0.5, 0.5)", "glColor3f(0.30000001, 0.30000001, 0.89999998)", "GL_LINES x2",
        "glPushMatrix()", "glTranslated(0, 0, 3)", "glutSolidCone(0.1, 0.5, 12, 9)", "glPopMatrix()"}));
    recorder::clear();
    drawAxisArrows(0, 2, 0, 4);  // only 1 counts as on
    EXPECT_EQ(recorder::outline(), (Strings{"glColor3f(0.5, 0.5, 0.5)"}));
}

TEST_F(AidsTest, GridIsOneBatchOfUnitLinesInThreePlanes) {
    drawGridPlanes(1, 1, 1, 10);
    const auto batches = recorder::batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].colour[0], 0.2f);
    // Each plane has 21 positions from -10 to 10 with two lines at each, so 42 lines or 84
    // vertices; three planes make 252, and the second and third start at 84 and 168.
    ASSERT_EQ(batches[0].vertices.size(), 252u);  // 126 lines
    using V = std::vector<double>;
    EXPECT_EQ(batches[0].vertices[0], (V{-10, -10, 0}));
    EXPECT_EQ(batches[0].vertices[1], (V{10, -10, 0}));
    EXPECT_EQ(batches[0].vertices[2], (V{-10, -10, 0}));
    EXPECT_EQ(batches[0].vertices[3], (V{-10, 10, 0}));
    EXPECT_EQ(batches[0].vertices[84], (V{0, -10, -10}));   // the plane x = 0 starts
    EXPECT_EQ(batches[0].vertices[168], (V{-10, 0, -10}));  // the plane y = 0 starts
    EXPECT_EQ(batches[0].vertices[251], (V{10, 0, 10}));
}

TEST_F(AidsTest, GridPlanesAreSelectedOneByOne) {
    drawGridPlanes(0, 1, 0, 1);
    // With extent 1 the positions are -1, 0 and 1: at each, one line along y, then one along z.
    EXPECT_EQ(recorder::described(), (Strings{
        "glColor3f(0.2, 0.2, 0.2)", "glBegin(GL_LINES)",
        "glVertex3d(0, -1, -1)", "glVertex3d(0, 1, -1)", "glVertex3d(0, -1, -1)", "glVertex3d(0, -1, 1)",
        "glVertex3d(0, -1, 0)", "glVertex3d(0, 1, 0)", "glVertex3d(0, 0, -1)", "glVertex3d(0, 0, 1)",
        "glVertex3d(0, -1, 1)", "glVertex3d(0, 1, 1)", "glVertex3d(0, 1, -1)", "glVertex3d(0, 1, 1)",
        "glEnd()"}));
}

TEST_F(AidsTest, CameraDrawsEachAidOnlyWhileItsSwitchIsOn) {
    Camera c;
    c.showMarker = c.showGrid = c.showAxes = 0;
    c.drawMarker();
    c.drawGrid();
    c.drawAxes();
    EXPECT_EQ(recorder::size(), 0u);

    c.showMarker = c.showGrid = c.showAxes = 1;
    c.drawGrid();
    EXPECT_EQ(recorder::batches().at(0).vertices.size(), 252u);
    recorder::clear();
    c.drawAxes();
    EXPECT_EQ(recorder::batches().size(), 3u);
}

TEST_F(AidsTest, MarkerFollowsTheCentreAndSetsNoColour) {
    Camera c;
    c.showMarker = 1;
    // One pan step moves the centre by 0.1; the orbit and the zoom move only the eye, so the
    // marker stays at 0.1.
    c.pan(1, 0, 0);
    c.orbit(30, 20);
    c.zoom(10);
    c.drawMarker();
    EXPECT_EQ(recorder::described(), (Strings{
        "glPushMatrix()", "glTranslated(0.1, 0, 0)", "glutWireSphere(0.1, 10, 10)", "glPopMatrix()"}));
}
