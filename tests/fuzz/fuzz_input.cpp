// libFuzzer target: reads its input as a sequence of events, drives the
// real handlers against the recording GL (directly, as GLUT calls them, or
// through the page's events, as the page's own GLUT turns them into
// callbacks), and stops on the first event after which the scene leaves
// its bounds.
//
// Event encoding, repeated until the input runs out (x, y: 16-bit
// little-endian signed values, X11's coordinate range; page positions are
// them in quarter CSS pixels over the picture chosen by one byte):
//   op % 9 == 0  press or release: button (% 5), state (& 1), x, y
//   op % 9 == 1  motion: x, y
//   op % 9 == 2  key: one byte, any value
//   op % 9 == 3  page press: DOM button (% 6), picture, x, y
//   op % 9 == 4  page motion: DOM buttons held (% 32), picture, x, y
//   op % 9 == 5  page release: DOM button (% 6), picture, x, y
//   op % 9 == 6  page key: modifiers (& 7), length (% 4), that many bytes of KeyboardEvent.key
//   op % 9 == 7  page touch: fingers (% 4), picture, then per finger an id byte (% 4), x, y
//   op % 9 == 8  page wheel: deltaX, deltaY (signed bytes), picture, x, y
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/display.h"
#include "app/input.h"
#include "platform/gl.h"
#include "platform/web/page_input.h"
#include "scene/scene.h"
#include "tests/support/gl_recorder.h"
#include "tests/support/scene_invariants.h"

namespace {

struct Reader {
    const uint8_t* data;
    size_t         size, at;

    bool    has(size_t n) const { return size - at >= n; }
    uint8_t byte()              { return data[at++]; }
    int     coordinate()        { const int lo = byte(), hi = byte(); return static_cast<int16_t>(lo | hi << 8); }
    double  pagePosition()      { return coordinate() / 4.0; }
    page::Picture picture() {
        static const page::Picture kinds[] = {{0, 0, 800, 600}, {37.5, 12.25, 400, 300}, {5, 5, 0, 0}, {0, 0, 123.4, 5000}};
        return kinds[byte() % 4];
    }
};

// What the page's events led to: a motion or a key leads to a frame.
bool drawingCallbackRan;
void pageMouse(int button, int state, int x, int y) { onMouse(button, state, x, y); }
void pageMotion(int x, int y) { drawingCallbackRan = true; onMotion(x, y); }
void pageKeyboard(unsigned char key, int x, int y) { drawingCallbackRan = true; onKeyboard(key, x, y); }

size_t totalEvents;

void reportEvents() { std::fprintf(stderr, "stat::events_fuzzed: %zu\n", totalEvents); }

// One page event; false when the input ran out.
bool pageEvent(int op, Reader& in, page::PageInput& input) {
    if ((op == 3 || op == 4 || op == 5) && in.has(6)) {
        const int button = in.byte();
        const page::Picture p = in.picture();
        const double x = in.pagePosition(), y = in.pagePosition();
        if (op == 3) input.pressed(button % 6, x, y, p);
        if (op == 4) input.moved(button % 32, x, y, p);
        if (op == 5) input.released(button % 6, x, y, p);
        return true;
    }
    if (op == 6 && in.has(2)) {
        const int modifiers = in.byte() & 7;
        const size_t length = in.byte() % 4;
        if (!in.has(length)) return false;
        char key[4] = {};
        for (size_t k = 0; k < length; ++k) key[k] = static_cast<char>(in.byte());
        input.typed(key, modifiers & 1, modifiers & 2, modifiers & 4);
        return true;
    }
    if (op == 7 && in.has(2)) {
        const int count = in.byte() % 4;
        const page::Picture p = in.picture();
        page::Touch fingers[3];
        for (int k = 0; k < count; ++k) {
            if (!in.has(5)) return false;
            fingers[k].id = in.byte() % 4;
            fingers[k].clientX = in.pagePosition();
            fingers[k].clientY = in.pagePosition();
        }
        input.touched(fingers, count, p);
        return true;
    }
    if (op == 8 && in.has(7)) {
        const double dx = static_cast<int8_t>(in.byte()), dy = static_cast<int8_t>(in.byte());
        const page::Picture p = in.picture();
        const double x = in.pagePosition(), y = in.pagePosition();
        input.wheeled(dx, dy, x, y, p);
        return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit(reportEvents);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    recorder::reset();
    resetScene();
    initScene();
    glutDisplayFunc(display);
    page::PageInput input{};
    input.callbacks = {pageMouse, pageMotion, pageKeyboard};
    input.windowWidth = static_cast<int>(windowWidth);
    input.windowHeight = static_cast<int>(windowHeight);
    Reader in{data, size, 0};
    size_t events = 0;
    while (in.has(1)) {
        const int op = in.byte() % 9;
        recorder::clear();
        InputEvent event;
        if (op == 0 && in.has(6)) {
            event = InputEvent::PressOrRelease;
            const int button = in.byte() % 5, state = in.byte() & 1;
            const int x = in.coordinate(), y = in.coordinate();
            onMouse(button, state, x, y);
        } else if (op == 1 && in.has(4)) {
            event = InputEvent::Motion;
            const int x = in.coordinate(), y = in.coordinate();
            onMotion(x, y);
        } else if (op == 2 && in.has(1)) {
            event = InputEvent::Key;
            onKeyboard(in.byte(), 0, 0);
        } else {
            drawingCallbackRan = false;
            if (!pageEvent(op, in, input)) break;
            event = drawingCallbackRan ? InputEvent::Motion : InputEvent::PressOrRelease;
        }
        const bool drew = recorder::runPendingRedisplay();  // as the loop does when no more input waits
        ++events;
        ++totalEvents;
        if (const char* broken = brokenInvariant(event, drew)) {
            std::fprintf(stderr, "after event %zu: %s\n", events, broken);
            std::abort();
        }
    }
    return 0;
}
