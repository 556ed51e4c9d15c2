// Veltrano: how a solid is projected onto the plane z = 0.
#include "app/command_line.h"
#include "app/display.h"
#include "app/input.h"
#include "app/window.h"
#include "platform/gl.h"

int main(int argc, char** argv) {
    if (answeredInfoOption(argc, argv)) return 0;

    // Window
    const WindowPlacement window = openWindow(&argc, argv);

    // Callbacks and GL state
    glutDisplayFunc(display);
    startScene();
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    glutKeyboardFunc(onKeyboard);
    glViewport(0, 0, window.width, window.height);

    // Loop
    glutMainLoop();
    return 0;  // on the desktop not reached: GLUT ends the process when the window closes
}
