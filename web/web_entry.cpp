// The page's way into the program: the state it shows beside the picture,
// the controls it lists, the keys it sends, and what a drag with the
// primary button does.
#include <emscripten.h>

#include "app/input.h"
#include "platform/gl.h"
#include "web/page_controls.h"
#include "web/page_state.h"

namespace {

// What a primary-button drag does, as the GLUT button it stands for:
// 0 orbits (as on the desktop), 1 moves the projection direction, 2 zooms.
int primaryDrag = 0;

void onPageMouse(int button, int state, int x, int y) {
    onMouse(button == 0 ? primaryDrag : button, state, x, y);
}

double state[kPageStateSize];
PageStateLayout layout;
PageControlsJson controls;

}  // namespace

extern "C" {

// The page's start-up, once the program has registered its own callbacks:
// the page's mouse handler goes in front of the program's.
EMSCRIPTEN_KEEPALIVE void veltranoStart() { glutMouseFunc(onPageMouse); }

EMSCRIPTEN_KEEPALIVE const char* veltranoStateLayout() {
    if (!layout.length) layout = pageStateLayout();
    return layout.text;
}

EMSCRIPTEN_KEEPALIVE const double* veltranoState() {
    writePageState(state);
    return state;
}

EMSCRIPTEN_KEEPALIVE const char* veltranoControls() {
    if (!controls.length) controls = pageControlsJson();
    return controls.text;
}

EMSCRIPTEN_KEEPALIVE void veltranoKey(int key) { onKeyboard(static_cast<unsigned char>(key), 0, 0); }

EMSCRIPTEN_KEEPALIVE void veltranoSetPrimaryDrag(int button) {
    if (button >= 0 && button <= 2) primaryDrag = button;
}

}  // extern "C"
