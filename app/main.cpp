// Veltrano: how a solid is projected onto the plane z = 0.
#include "app/command_line.h"
#include "app/display.h"
#include "app/input.h"
#include "platform/gl.h"
#include "scene/scene.h"

int main(int argc, char** argv) {
    if (answeredInfoOption(argc, argv)) return 0;
    // Ours, not GLUT's: freeglut mishandles a geometry without a size.
    const GeometryRequest asked = takeGeometryOption(&argc, argv);

    // Window
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    const WindowPlacement start{static_cast<int>(windowWidth), static_cast<int>(windowHeight), 100, 150};
    const bool fromEdge = asked.fromRight || asked.fromBottom;  // only then the screen's size matters
    const WindowPlacement window = placeWindow(asked, start, fromEdge ? glutGet(GLUT_SCREEN_WIDTH) : 0,
                                               fromEdge ? glutGet(GLUT_SCREEN_HEIGHT) : 0);
    glutInitWindowSize(window.width, window.height);
    glutInitWindowPosition(window.x, window.y);
    glutCreateWindow(windowTitle);

    // Callbacks and GL state
    glutDisplayFunc(display);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_DEPTH_TEST);
    initScene();
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    glutKeyboardFunc(onKeyboard);
    glViewport(0, 0, window.width, window.height);

    // Loop
    glutMainLoop();
    return 0;  // not reached: GLUT ends the process when the window closes
}
