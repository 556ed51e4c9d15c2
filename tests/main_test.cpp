/*
 * Runs the program's main against the recording GLUT and compares the calls it makes with those
 * expected. The recorded main loop returns, so each run comes back here with the callbacks and the
 * scene still there to inspect. The scene and the record are global, so both are reset before a
 * run that opens a window; a run that asks for information must make no recorded call at all.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "app/command_line.h"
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

    // The window is created before the first gl call, since GL needs a current context. The 3
    // shows that both options reach GLUT, and 1.3333333 is 800 / 600.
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
    // The descriptions above leave out which function was registered, so the pointers are compared
    // here.
    EXPECT_EQ(cb.display, &display);
    EXPECT_EQ(cb.mouse, &onMouse);
    EXPECT_EQ(cb.motion, &onMotion);
    EXPECT_EQ(cb.keyboard, &onKeyboard);
    EXPECT_EQ(cb.others, 0);

    // The scene is built before the loop, so the first redisplay has its values.
    EXPECT_EQ(camera.eye.y, Camera().eye.y);
    EXPECT_EQ(projectionDirection.z, kStartDirection.z);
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
    // argc leaves out the closing null pointer, as in a real main.
    const int status = veltranoMain(static_cast<int>(argv.size()) - 1, argv.data());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(recorder::size(), 0u) << "GLUT or GL was called";
    // Compares only as many characters as printed holds, so the help text needs just its first
    // words here; shorter output fails.
    EXPECT_EQ(out.substr(0, GetParam().printed.size()), GetParam().printed);
}

// Neither -iconic nor -geometry with its value keeps a later option from being found; with
// --version before --help, the version is printed.
INSTANTIATE_TEST_SUITE_P(Options, MainInfoOption, ::testing::Values(
    InfoOption{{"veltrano", "--version"}, "veltrano " VELTRANO_VERSION "\n"},
    InfoOption{{"veltrano", "-iconic", "--version", "--help"}, "veltrano " VELTRANO_VERSION "\n"},
    InfoOption{{"veltrano", "--help"}, "Usage: veltrano"},
    InfoOption{{"veltrano", "-h"}, "Usage: veltrano"},
    InfoOption{{"veltrano", "-geometry", "400x300", "--help"}, "Usage: veltrano"}));

// -geometry is the program's own: GLUT never sees it, and the window gets
// what it asks, the screen's size asked only for an offset from its far edge.
TEST(MainTest, GeometryPlacesTheWindowAndIsTakenFromGlutsArguments) {
    // -0-0 puts the window against the far corner: 480 is 1280 - 800 and 424 is 1024 - 600, on a
    // recorded screen of 1280 by 1024. A size of 0x0 leaves the default size in place.
    const struct {
        const char* geometry;
        const char* size;
        const char* position;
        bool        asksScreen;
    } cases[] = {
        {"+10+10", "glutInitWindowSize(800, 600)", "glutInitWindowPosition(10, 10)", false},
        {"400x300", "glutInitWindowSize(400, 300)", "glutInitWindowPosition(100, 150)", false},
        {"-0-0", "glutInitWindowSize(800, 600)", "glutInitWindowPosition(480, 424)", true},
        {"0x0", "glutInitWindowSize(800, 600)", "glutInitWindowPosition(100, 150)", false},
    };
    for (const auto& c : cases) {
        recorder::reset();
        resetScene();
        char name[] = "veltrano", option[] = "-geometry", iconic[] = "-iconic";
        char* argv[] = {name, option, const_cast<char*>(c.geometry), iconic, nullptr};
        veltranoMain(4, argv);
        const std::vector<std::string> calls = recorder::described();
        // glutInit comes first in every case, ahead of any question about the screen, and counts
        // two arguments of the four.
        EXPECT_EQ(calls[0], "glutInit(2)") << c.geometry;  // the program's name and -iconic
        auto has = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call) != calls.end(); };
        EXPECT_TRUE(has(c.size)) << c.geometry;
        EXPECT_TRUE(has(c.position)) << c.geometry;
        EXPECT_EQ(has("glutGet(" + std::to_string(GLUT_SCREEN_WIDTH) + ")"), c.asksScreen) << c.geometry;
        // The caller's own array is closed up in place, with the null pointer right behind
        // -iconic.
        EXPECT_STREQ(argv[1], "-iconic");
        EXPECT_EQ(argv[2], nullptr);
    }
}
