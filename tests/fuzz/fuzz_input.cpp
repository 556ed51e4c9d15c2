// libFuzzer target: reads its input as a sequence of mouse and key events,
// drives the real handlers against the recording GL, and stops on the first
// event after which the scene leaves its bounds.
//
// Event encoding, repeated until the input runs out:
//   op % 3 == 0  press or release: button (% 5), state (& 1), x, y
//   op % 3 == 1  motion: x, y
//   op % 3 == 2  key: one byte, any value
// x and y are 16-bit little-endian signed values: X11's coordinate range.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/display.h"
#include "app/input.h"
#include "platform/gl.h"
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
};

size_t totalEvents;

void reportEvents() { std::fprintf(stderr, "stat::events_fuzzed: %zu\n", totalEvents); }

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
    Reader in{data, size, 0};
    size_t events = 0;
    while (in.has(1)) {
        const int op = in.byte() % 3;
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
            break;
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
