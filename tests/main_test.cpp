#include <gtest/gtest.h>

#include "app/display.h"
#include "app/input.h"
#include "platform/gl.h"
#include "tests/support/scene_fixture.h"

int veltranoMain(int argc, char** argv);  // app/main.cpp, renamed for the tests

TEST(MainTest, OpensTheWindowRegistersFourCallbacksAndEntersTheLoop) {
    recorder::reset();
    resetScene();
    char name[] = "veltrano", option[] = "-iconic", other[] = "--whatever";
    char* argv[] = {name, option, other, nullptr};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    veltranoMain(3, argv);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    EXPECT_EQ(recorder::described(), (std::vector<std::string>{
        "glutInit(3)",
        "glutInitDisplayMode(18)",
        "glutInitWindowSize(800, 600)",
        "glutInitWindowPosition(100, 150)",
        "glutCreateWindow(\"Veltrano. Projection 3D to 2D\")",
        "glutDisplayFunc()",
        "glClearColor(0, 0, 0, 0)",
        "glEnable(GL_DEPTH_TEST)",
        "glMatrixMode(GL_PROJECTION)", "glLoadIdentity()", "gluPerspective(50, 1.3333333, 0.3, 300)",
        "glutMouseFunc()", "glutMotionFunc()", "glutKeyboardFunc()",
        "glViewport(0, 0, 800, 600)",
        "glutMainLoop()"}));
    EXPECT_EQ(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH, 18);
    const recorder::Callbacks& cb = recorder::callbacks();
    EXPECT_EQ(cb.display, &display);
    EXPECT_EQ(cb.mouse, &onMouse);
    EXPECT_EQ(cb.motion, &onMotion);
    EXPECT_EQ(cb.keyboard, &onKeyboard);
    EXPECT_EQ(cb.others, 0);

    // The scene is built before the loop, so the first redisplay has its values.
    EXPECT_EQ(camera.eye.y, 14.142136f);
    EXPECT_EQ(projectionDirection.z, 2);
}
