#include "app/input.h"

#include "app/controls.h"
#include "platform/gl.h"
#include "scene/scene.h"

void onMouse(int button, int /*state*/, int x, int y) {
    // A release is recorded like a press, so the last of them decides what
    // a drag with several buttons held does.
    lastMouseX = x;
    lastMouseY = y;
    dragButton = button;
}

void onMotion(int x, int y) {
    const int dx = lastMouseX - x;  // positive when the pointer moved left
    const int dy = lastMouseY - y;  // positive when it moved up
    if (const Control* drag = controlForDrag(dragButton)) drag->drag(dx, dy);
    lastMouseX = x;
    lastMouseY = y;
    // GLUT draws once all waiting input is handled, so a fast drag shows its
    // latest state instead of falling behind the hand.
    glutPostRedisplay();
}

void onKeyboard(unsigned char key, int /*x*/, int /*y*/) {
    if (const Control* control = controlForKey(key)) runKey(*control);
    glutPostRedisplay();  // every key leads to a frame, even one with no action
}
