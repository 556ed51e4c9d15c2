// Built only for the page: GLUT itself, the calls the program makes, over
// the page's events. The window is the page's canvas ("#canvas", which
// Module.canvas also names); its pointer, touch, wheel and key events come
// through page_events.js, its context and its animation frames through
// html5.h, and a redraw asked for is drawn once, in the next animation frame.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include "platform/web/page_input.h"
#include "platform/web/web_gl.h"
#include "platform/web/web_gl_context.h"
#include "platform/web/web_glut.h"

extern "C" {
// page_events.js
void webListenToPicture();
void webReportNoWebGL();
void webReportContextLost(bool lost);
void webReportFrame();
int  webBufferSized();
}

namespace {

page::PageInput input;
void (*displayCallback)();
unsigned displayMode;
bool redrawAsked;
bool paused;          // the picture is away from its document: no frames until it is back
long frameRequest;    // the animation frame asked for, while one is

EM_BOOL drawFrame(double /*time*/, void* /*userData*/) {
    redrawAsked = false;
    frameRequest = 0;
    if (displayCallback) displayCallback();
    webReportFrame();
    return EM_FALSE;  // one frame per request
}

page::Picture picture(double left, double top, double width, double height) { return {left, top, width, height}; }

// A lost context may come back only if its loss is not taken as final:
// returning true prevents the event's default.
EM_BOOL contextLost(int /*type*/, const void* /*reserved*/, void* /*userData*/) {
    webContextLost();
    webReportContextLost(true);
    return EM_TRUE;
}

EM_BOOL contextRestored(int /*type*/, const void* /*reserved*/, void* /*userData*/) {
    webContextRestored();
    webReportContextLost(false);
    glutPostRedisplay();
    return EM_TRUE;
}

}  // namespace

// The page's events, from page_events.js: positions in CSS pixels of the
// viewport, with the picture's box at that moment.
extern "C" {
EMSCRIPTEN_KEEPALIVE void webPressed(int button, double x, double y, double l, double t, double w, double h) {
    input.pressed(button, x, y, picture(l, t, w, h));
}
EMSCRIPTEN_KEEPALIVE void webMoved(int buttons, double x, double y, double l, double t, double w, double h) {
    input.moved(buttons, x, y, picture(l, t, w, h));
}
EMSCRIPTEN_KEEPALIVE void webReleased(int button, double x, double y, double l, double t, double w, double h) {
    input.released(button, x, y, picture(l, t, w, h));
}
EMSCRIPTEN_KEEPALIVE void webWheeled(double dx, double dy, double x, double y, double l, double t, double w, double h) {
    input.wheeled(dx, dy, x, y, picture(l, t, w, h));
}
// A key typed into the picture (KeyboardEvent.key, as UTF-8); whether the
// program took it, so that its default goes.
EMSCRIPTEN_KEEPALIVE int webTyped(const char* key, int ctrl, int alt, int meta) {
    return input.typed(key, ctrl != 0, alt != 0, meta != 0);
}
// The picture's drawing buffer, in device pixels, and how many device pixels
// a picture pixel has (the screen's ratio): the viewport follows the
// buffer, as GLUT's does a window without a reshape callback of its own,
// while the program's window keeps its size for the pointer and the keys.
EMSCRIPTEN_KEEPALIVE void webSizePicture(int width, int height, double ratio) {
    int now[2];
    emscripten_get_canvas_element_size("#canvas", &now[0], &now[1]);
    // Each size set makes the buffer anew: only a size that changed is set.
    if (now[0] != width || now[1] != height) emscripten_set_canvas_element_size("#canvas", width, height);
    webSetPixelRatio(static_cast<float>(ratio));
    glViewport(0, 0, width, height);
    glutPostRedisplay();
}
// The picture away from its document (paused) or back: away, the frame
// asked for is not drawn, and a redraw asked for meanwhile waits for its
// return.
EMSCRIPTEN_KEEPALIVE void webSetPaused(int away) {
    paused = away != 0;
    if (paused && frameRequest) {
        emscripten_cancel_animation_frame(frameRequest);
        frameRequest = 0;
    } else if (!paused && redrawAsked && !frameRequest) {
        frameRequest = emscripten_request_animation_frame(drawFrame, nullptr);
    }
}
// count fingers, as (identifier, x, y) triples of doubles at touches.
EMSCRIPTEN_KEEPALIVE void webTouched(const double* touches, int count, double l, double t, double w, double h) {
    page::Touch fingers[page::kMaxTouches];
    if (count > page::kMaxTouches) count = page::kMaxTouches;
    for (int k = 0; k < count; ++k)
        fingers[k] = {static_cast<int>(touches[3 * k]), touches[3 * k + 1], touches[3 * k + 2]};
    input.touched(fingers, count, picture(l, t, w, h));
}
}  // extern "C"

void glutInit(int* /*argc*/, char** /*argv*/) {}
void glutInitDisplayMode(unsigned int mode) { displayMode = mode; }
void glutInitWindowSize(int width, int height) {
    input.windowWidth = width;
    input.windowHeight = height;
    // The page sizes the buffer before the context is made (Module.bufferSized),
    // so that the context is not made at one size and then made anew at another.
    if (!webBufferSized()) emscripten_set_canvas_element_size("#canvas", width, height);
}
void glutInitWindowPosition(int /*x*/, int /*y*/) {}  // the page places the picture
int glutGet(unsigned /*what*/) { return 0; }  // the page has no screen of its own

// WebGL 1 with the desktop window's buffers: RGB without alpha, a depth
// buffer when asked for, no multisampling.
int glutCreateWindow(const char* /*title*/) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = (displayMode & GLUT_DEPTH) != 0;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) {
        // Like a desktop GLUT without a display, the program stops here;
        // the page says why instead of a picture.
        webReportNoWebGL();
        emscripten_exit_with_live_runtime();
    }
    emscripten_webgl_make_context_current(context);
    webContextCreated();
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, contextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, contextRestored);
    webListenToPicture();
    glutPostRedisplay();  // the first showing of the window
    return 1;
}

void glutDisplayFunc(void (*callback)()) { displayCallback = callback; }
void glutMouseFunc(void (*callback)(int, int, int, int)) { input.callbacks.mouse = callback; }
void glutMotionFunc(void (*callback)(int, int)) { input.callbacks.motion = callback; }
void glutKeyboardFunc(void (*callback)(unsigned char, int, int)) { input.callbacks.keyboard = callback; }

void glutPostRedisplay() {
    if (redrawAsked) return;
    redrawAsked = true;
    if (!paused) frameRequest = emscripten_request_animation_frame(drawFrame, nullptr);
}

// The browser shows what a frame drew once its animation-frame callback returns.
void glutSwapBuffers() {}

// A GPU done in software (a machine without a graphics card) prepares what
// it draws with at its first drawing, and the page's first frame would wait
// for that: the picture is drawn and sent to it once as main ends, in a
// task of its own, so that it prepares while the page starts; the next
// animation frame draws the picture again and shows it.
void drawEarly(void* /*userData*/) {
    if (!displayCallback || paused) return;
    displayCallback();
    webSubmit();
}

// Events and frames come from the browser from here on: main returns and
// the runtime lives on (a throw to unwind main's frames costs more).
void glutMainLoop() { emscripten_set_timeout(drawEarly, 0, nullptr); }
