#include "app/input.h"

#include "demo/projection_display.h"
#include "platform/gl.h"
#include "scene/scene.h"

namespace {

void toggle(int& flag) { flag = 1 - flag; }

}  // namespace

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
    switch (dragButton) {
        case 0:
            camera.orbit(static_cast<float>(dx), static_cast<float>(dy));
            break;
        case 1:
            projectionDirection.x = static_cast<float>(projectionDirection.x + dx / 100.0);
            projectionDirection.y = static_cast<float>(projectionDirection.y - dy / 100.0);
            break;
        case 2:
            camera.zoom(dy);
            break;
        default:
            break;
    }
    lastMouseX = x;
    lastMouseY = y;
    // GLUT draws once all waiting input is handled, so a fast drag shows its
    // latest state instead of falling behind the hand.
    glutPostRedisplay();
}

void onKeyboard(unsigned char key, int /*x*/, int /*y*/) {
    if (key >= '1' && key < '1' + kSolidCount) selectedSolid = key - '0';
    switch (key) {
        case 'a': case 'A': camera.pan(-1, 0, 0); break;
        case 'q': case 'Q': camera.pan(1, 0, 0); break;
        case 's': case 'S': camera.pan(0, -1, 0); break;
        case 'w': case 'W': camera.pan(0, 1, 0); break;
        case 'd': case 'D': camera.pan(0, 0, -1); break;
        case 'e': case 'E': camera.pan(0, 0, 1); break;
        case 'z': case 'Z': toggle(camera.showMarker); break;
        case 'x': case 'X': toggle(camera.showGrid); break;
        case 'c': case 'C': toggle(camera.showAxes); break;
        case 'i': case 'I': toggle(showRays); break;
        case 'v': case 'V': toggle(showDemo); break;
        case 'o': case 'O': rotateSolid(-1.0f); break;
        case 'p': case 'P': rotateSolid(1.0f); break;
        default:            break;
    }
    glutPostRedisplay();  // every key leads to a frame, even one with no action
}
