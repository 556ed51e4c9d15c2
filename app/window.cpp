/*
 * Opens the window first and sets up GL state and the scene second; that order matters because GL
 * calls need the context that creating the window brings.
 */
#include "app/window.h"

#include "app/display.h"
#include "platform/gl.h"
#include "scene/scene.h"

WindowPlacement openWindow(int* argc, char** argv) {
    // Ours, not GLUT's: freeglut mishandles a geometry without a size.
    const GeometryRequest asked = takeGeometryOption(argc, argv);
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    const WindowPlacement start{static_cast<int>(windowWidth), static_cast<int>(windowHeight), 100, 150};
    const bool fromEdge = asked.fromRight || asked.fromBottom;  // only then the screen's size matters
    // glutGet can be asked only after glutInit. The zeros are never used: placeWindow reads a
    // screen dimension only for an offset from that far edge.
    const WindowPlacement window = placeWindow(asked, start, fromEdge ? glutGet(GLUT_SCREEN_WIDTH) : 0,
                                               fromEdge ? glutGet(GLUT_SCREEN_HEIGHT) : 0);
    glutInitWindowSize(window.width, window.height);
    glutInitWindowPosition(window.x, window.y);
    glutCreateWindow(windowTitle);
    return window;
}

void startScene() {
    glClearColor(0, 0, 0, 0);
    glEnable(GL_DEPTH_TEST);
    initScene();
}
