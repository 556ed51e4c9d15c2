// Veltrano: how a solid is projected onto the plane z = 0.
//
// Controls
//   left drag      orbit the camera around the point it looks at
//   middle drag    move the projection direction, 0.01 per pixel
//   right drag     zoom (up: nearer, down: farther)
//   1 / 2 / 3      cube / icosahedron / tripod
//   a q, s w, d e  pan along -x +x, -y +y, -z +z
//   o / p          turn the solid backward / forward
//   z x c          centre marker, grid, axes on or off
//   i              projection rays on or off
//   v              the whole demonstration on or off
// Letters work in either case. Close the window to quit.
#include "app/display.h"
#include "app/input.h"
#include "app/scene.h"
#include "platform/gl.h"

int main(int argc, char** argv) {
    // Window
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    const int width = static_cast<int>(windowWidth);
    const int height = static_cast<int>(windowHeight);
    glutInitWindowSize(width, height);
    glutInitWindowPosition(100, 150);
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
