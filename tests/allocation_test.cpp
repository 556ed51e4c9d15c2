// After start-up the program allocates nothing: not per frame, not per event.
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "app/input.h"
#include "tests/support/scene_fixture.h"

namespace {

bool counting = false;
long allocations = 0;

}  // namespace

// Replaces the global operator new for the whole test program, so counting limits the tally to the
// stretch under test. A request for 0 bytes asks malloc for 1, because malloc(0) may return null
// and that would be taken for a failure.
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using AllocationTest = SceneTest;

TEST_F(AllocationTest, NoFrameOrEventAllocates) {
    camera.showMarker = camera.showGrid = 1;
    showRays = 1;
    // Switched on only after the fixture's set-up, whose allocations are allowed.
    counting = true;
    for (int solid = 1; solid <= kSolidCount; ++solid) {
        selectedSolid = solid;
        recorder::clear();
        display();
        for (int button = 0; button < 5; ++button) {
            onMouse(button, 0, 100, 100);
            recorder::clear();
            onMotion(90, 120);
            // Runs the redraw the event asked for, so that its drawing is counted too.
            recorder::runPendingRedisplay();
            onMouse(button, 1, 90, 120);
        }
        for (int key = 0; key < 256; ++key) {
            recorder::clear();
            onKeyboard(static_cast<unsigned char>(key), 0, 0);
            recorder::runPendingRedisplay();
        }
    }
    // Off before the check, so that nothing the test framework allocates is counted.
    counting = false;
    EXPECT_EQ(allocations, 0);
}

TEST_F(AllocationTest, TheCounterSeesAnAllocation) {
    counting = true;
    int* volatile p = new int(3);  // volatile: new and delete may not be elided
    delete p;
    counting = false;
    EXPECT_EQ(allocations, 1);
    // Back to zero, or the other test would fail if it ran after this one.
    allocations = 0;
}
