// The page's way into the program: the state it shows beside the picture,
// the keys it sends, and what a drag with the primary button does.
#include <emscripten.h>

#include <initializer_list>

#include "app/input.h"
#include "platform/gl.h"
#include "scene/scene.h"

namespace {

// What a primary-button drag does, as the GLUT button it stands for:
// 0 orbits (as on the desktop), 1 moves the projection direction, 2 zooms.
int primaryDrag = 0;

void onPageMouse(int button, int state, int x, int y) {
    onMouse(button == 0 ? primaryDrag : button, state, x, y);
}

// direction (3), projection matrix row by row (16), solid, camera distance,
// marker, grid, axes, rays, demonstration: floats and ints widened to double.
double state[3 + 16 + 2 + 5];

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const double* veltranoState() {
    int k = 0;
    state[k++] = projectionDirection.x;
    state[k++] = projectionDirection.y;
    state[k++] = projectionDirection.z;
    for (float e : projection.current.element) state[k++] = e;
    state[k++] = selectedSolid;
    state[k++] = camera.distance();
    for (int flag : {camera.showMarker, camera.showGrid, camera.showAxes, showRays, showDemo}) state[k++] = flag;
    return state;
}

EMSCRIPTEN_KEEPALIVE void veltranoKey(int key) { onKeyboard(static_cast<unsigned char>(key), 0, 0); }

// Also puts the page's mouse handler in front of the program's, once the
// program has registered its own.
EMSCRIPTEN_KEEPALIVE void veltranoSetPrimaryDrag(int button) {
    if (button >= 0 && button <= 2) primaryDrag = button;
    glutMouseFunc(onPageMouse);
}

}  // extern "C"
