#include <gtest/gtest.h>

#include "app/display.h"
#include "app/input.h"
#include "app/version.h"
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
        "glutInitWindowSize(800, 600)",
        "glutInitWindowPosition(100, 150)",  // before glutInit, so that -geometry wins
        "glutInit(3)",
        "glutInitDisplayMode(18)",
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

struct InfoOption {
    std::vector<const char*> args;
    std::string              printed;
};

void PrintTo(const InfoOption& o, std::ostream* os) {
    for (std::size_t k = 1; k < o.args.size(); ++k) *os << (k > 1 ? " " : "") << o.args[k];
}

class MainInfoOption : public ::testing::TestWithParam<InfoOption> {};

TEST_P(MainInfoOption, AnswersBeforeGlutAndExitsZero) {
    recorder::reset();
    std::vector<char*> argv;
    for (const char* a : GetParam().args) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    const int status = veltranoMain(static_cast<int>(argv.size()) - 1, argv.data());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(recorder::size(), 0u) << "GLUT or GL was called";
    EXPECT_EQ(out.substr(0, GetParam().printed.size()), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Options, MainInfoOption, ::testing::Values(
    InfoOption{{"veltrano", "--version"}, "veltrano " VELTRANO_VERSION "\n"},
    InfoOption{{"veltrano", "-iconic", "--version", "--help"}, "veltrano " VELTRANO_VERSION "\n"},
    InfoOption{{"veltrano", "--help"}, "Usage: veltrano"},
    InfoOption{{"veltrano", "-geometry", "400x300", "--help"}, "Usage: veltrano"}));

TEST(MainTest, HelpListsTheControls) {
    recorder::reset();
    char name[] = "veltrano", help[] = "--help";
    char* argv[] = {name, help, nullptr};
    testing::internal::CaptureStdout();
    veltranoMain(2, argv);
    const std::string out = testing::internal::GetCapturedStdout();
    for (const char* words : {"middle drag", "1 / 2 / 3", "o / p", "Close the window to quit."})
        EXPECT_NE(out.find(words), std::string::npos) << words;
}
