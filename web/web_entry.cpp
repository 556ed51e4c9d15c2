// The page's way into the program: the state it shows beside the picture,
// the controls it lists, the keys it sends, what a drag with the primary
// button does, and the state set by value (after the page's own checks).
#include <emscripten.h>

#include "app/controls.h"
#include "app/display.h"
#include "app/input.h"
#include "platform/gl.h"
#include "web/page_controls.h"
#include "web/page_locks.h"
#include "web/page_state.h"

namespace {

// What a primary-button drag does, as the GLUT button it stands for:
// 0 orbits (as on the desktop), 1 moves the projection direction, 2 zooms.
int primaryDrag = 0;
// What the embedding page locked, as a mask of kLockNames.
unsigned locks = 0;
// A button no drag answers to: a locked drag only records and redraws.
constexpr int kNoDrag = -1;

void onPageMouse(int button, int state, int x, int y) {
    const int b = button == 0 ? primaryDrag : button;
    onMouse(dragLocked(b, locks) ? kNoDrag : b, state, x, y);
}

// The user's keys, in the picture or on a button: a locked one does nothing.
void onPageKeyboard(unsigned char key, int x, int y) {
    if (!keyLocked(key, locks)) onKeyboard(key, x, y);
}

// Whether the student may not change the projection direction: the middle drag's lock.
bool directionLocked() { return dragLocked(1, locks); }

double state[kPageStateSize];
double pictureClip[4];
double solidPoints[kSolidPointsSize];
PageStateLayout layout;
PageControlsJson controls;
PageStrokesJson strokes;

}  // namespace

extern "C" {

// The page's start-up, once the program has registered its own callbacks:
// the page's mouse and key handlers go in front of the program's.
EMSCRIPTEN_KEEPALIVE void veltranoStart() {
    glutMouseFunc(onPageMouse);
    glutKeyboardFunc(onPageKeyboard);
}

EMSCRIPTEN_KEEPALIVE void veltranoSetLocks(unsigned mask) { locks = mask & ((1u << kLockCount) - 1); }

// A key of the user's, from a button of the page: as if typed into the picture.
EMSCRIPTEN_KEEPALIVE void veltranoUserKey(int key) { onPageKeyboard(static_cast<unsigned char>(key), 0, 0); }

EMSCRIPTEN_KEEPALIVE const char* veltranoStateLayout() {
    if (!layout.length) layout = pageStateLayout();
    return layout.text;
}

EMSCRIPTEN_KEEPALIVE const double* veltranoState() {
    writePageState(state);
    return state;
}

EMSCRIPTEN_KEEPALIVE const double* veltranoSolidPoints() {
    writeSolidPoints(solidPoints);
    return solidPoints;
}

EMSCRIPTEN_KEEPALIVE const char* veltranoControls() {
    if (!controls.length) controls = pageControlsJson();
    return controls.text;
}

EMSCRIPTEN_KEEPALIVE const char* veltranoStrokes() {
    if (!strokes.length) strokes = pageStrokesJson();
    return strokes.text;
}

EMSCRIPTEN_KEEPALIVE void veltranoKey(int key) { onKeyboard(static_cast<unsigned char>(key), 0, 0); }

EMSCRIPTEN_KEEPALIVE void veltranoSetPrimaryDrag(int button) {
    if (button >= 0 && button <= 2) primaryDrag = button;
}

// The state by value; each asks for a frame. user: set by the student (a
// typed value, a preset), whom the direction's lock refuses; else by the
// API, which no lock refuses. Whether it was taken.
EMSCRIPTEN_KEEPALIVE int veltranoSetDirection(double x, double y, int user) {
    if (user && directionLocked()) return 0;
    setPageDirection(x, y);
    glutPostRedisplay();
    return 1;
}

// A goal direction (x, y, 2) whose shadow the picture shows, or none.
EMSCRIPTEN_KEEPALIVE void veltranoSetGoal(int has, double x, double y) {
    if (has) setPageGoal(x, y);
    else clearPageGoal();
    glutPostRedisplay();
}

EMSCRIPTEN_KEEPALIVE void veltranoSetSolid(int solid) {
    setPageSolid(solid);
    glutPostRedisplay();
}

EMSCRIPTEN_KEEPALIVE int veltranoSetSwitch(const char* field, int on) {
    const bool known = setPageSwitch(field, on);
    glutPostRedisplay();
    return known;
}

// eyeAndCenter: the eye's x, y, z, then the centre's.
EMSCRIPTEN_KEEPALIVE int veltranoSetCamera(const double* eyeAndCenter, double yaw, double pitch) {
    const bool set = setPageCamera(eyeAndCenter, eyeAndCenter + 3, yaw, pitch);
    glutPostRedisplay();
    return set;
}

EMSCRIPTEN_KEEPALIVE int veltranoSetOrbit(const double* center, double yaw, double pitch) {
    const bool set = setPageOrbit(center, yaw, pitch);
    glutPostRedisplay();
    return set;
}

// The camera's bounds, for the page's checks and its messages.
EMSCRIPTEN_KEEPALIVE double veltranoPitchBound() { return kPitchBound; }
EMSCRIPTEN_KEEPALIVE double veltranoMinDistance() { return kMinDistance; }
EMSCRIPTEN_KEEPALIVE double veltranoMaxDistance() { return kMaxDistance; }
EMSCRIPTEN_KEEPALIVE double veltranoDirectionBound() { return kDirectionBound; }
EMSCRIPTEN_KEEPALIVE double veltranoCenterBound() { return kCenterBound; }

EMSCRIPTEN_KEEPALIVE double veltranoCameraDistance(const double* eyeAndCenter) {
    return pageCameraDistance(eyeAndCenter, eyeAndCenter + 3);
}

// The yaw and pitch that an eye implies around a centre, into out[0] and out[1].
EMSCRIPTEN_KEEPALIVE void veltranoEyeAngles(const double* eyeAndCenter, double* out) {
    pageEyeAngles(eyeAndCenter, eyeAndCenter + 3, out);
}

// A one-pixel middle drag (dx, dy positive left and up), without the
// drag's bookkeeping: the student's, from the pad or an arrow key, and so
// refused under the direction's lock.
EMSCRIPTEN_KEEPALIVE void veltranoDirectionStep(int dx, int dy) {
    if (directionLocked()) return;
    if (const Control* middle = controlForDrag(1)) middle->drag(dx, dy);
    glutPostRedisplay();
}

EMSCRIPTEN_KEEPALIVE void veltranoReset() {
    resetPageScene();
    glutPostRedisplay();
}

// The frame drawn now, so that the page can take the picture before the
// browser shows (and clears) it.
EMSCRIPTEN_KEEPALIVE void veltranoDrawNow() { display(); }

// The picture's colours with more contrast (1) or the program's own (0).
EMSCRIPTEN_KEEPALIVE void veltranoSetContrast(int more) {
    webSetMoreContrast(more == 1);
    glutPostRedisplay();
}

// Where the world point (x, y, z) fell in the last frame: its clip coordinates (x, y, z, w), floats as doubles.
EMSCRIPTEN_KEEPALIVE const double* veltranoPictureClip(double x, double y, double z) {
    float clip[4];
    webPictureClip(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), clip);
    for (int k = 0; k < 4; ++k) pictureClip[k] = clip[k];
    return pictureClip;
}

}  // extern "C"
