// Veltrano: how a solid is projected onto the plane z = 0.
#include <cstdio>
#include <cstring>

#include "app/display.h"
#include "app/input.h"
#include "app/version.h"
#include "platform/gl.h"
#include "scene/scene.h"

namespace {

// The controls, as --help prints them.
const char kUsage[] =
    "Usage: veltrano [--help] [--version] [GLUT options such as -geometry WxH+X+Y]\n"
    "Shows how a solid is projected onto the plane z = 0.\n"
    "\n"
    "Controls\n"
    "  left drag      orbit the camera around the point it looks at\n"
    "  middle drag    move the projection direction, 0.01 per pixel\n"
    "  right drag     zoom (up: nearer, down: farther)\n"
    "  1 / 2 / 3      cube / icosahedron / tripod\n"
    "  a q, s w, d e  pan along -x +x, -y +y, -z +z\n"
    "  o / p          turn the solid backward / forward\n"
    "  z x c          centre marker, grid, axes on or off\n"
    "  i              projection rays on or off\n"
    "  v              the whole demonstration on or off\n"
    "Letters work in either case. Close the window to quit.\n";

// Answers --help or --version, wherever it stands, before GLUT (which needs
// a display) sees the command line. Returns whether it did.
bool answeredInfoOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("veltrano " VELTRANO_VERSION);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (answeredInfoOption(argc, argv)) return 0;

    // Window. Size and position come first, so that GLUT's -geometry,
    // read by glutInit, can override them.
    const int width = static_cast<int>(windowWidth);
    const int height = static_cast<int>(windowHeight);
    glutInitWindowSize(width, height);
    glutInitWindowPosition(100, 150);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow(windowTitle);

    // Callbacks and GL state
    glutDisplayFunc(display);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_DEPTH_TEST);
    initScene();
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    glutKeyboardFunc(onKeyboard);
    glViewport(0, 0, width, height);

    // Loop
    glutMainLoop();
    return 0;  // not reached: GLUT ends the process when the window closes
}
