// Many thousands of random events through the real handlers.
#include <cmath>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "app/controls.h"
#include "app/input.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/scene_invariants.h"

namespace {

double distance(Vec3 a, Vec3 b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z); }

// The largest change of an edge's length, as a share of that length, over
// every stroke of every solid that turns.
double longestEdgeError() {
    double worst = 0;
    for (int s = 0; s < kSolidCount; ++s)
        for (int k = 0; k < kSolids[s].strokeCount; ++k) {
            const Stroke& t = kSolids[s].strokes[k];
            for (int c = 0; c < t.corners; ++c) {
                const int a = t.vertex[c] - 1, b = t.vertex[(c + 1) % t.corners] - 1;
                const double start = distance(kSolids[s].start[a], kSolids[s].start[b]);
                worst = std::max(worst, std::abs(distance(solids.of[s].vertex[a], solids.of[s].vertex[b]) - start) / start);
            }
        }
    return worst;
}

// A key of the table, mostly, or now and then a byte outside it.
unsigned char randomKey(std::mt19937& random) {
    if (random() % 8 == 0) return static_cast<unsigned char>(random() % 256);
    const Control& c = kControls[random() % kControlCount];
    if (!*c.keys) return '\x1b';  // a drag's row
    const unsigned char key = static_cast<unsigned char>(c.keys[random() % std::strlen(c.keys)]);
    if (c.solid == 0 || kSolids[c.solid - 1].turning == Turning::Turns) return key;
    // A solid that stays does not turn: the last turning solid's key instead.
    unsigned char turning = key;
    for (const Control& s : kControls)
        if (s.solid > 0 && kSolids[s.solid - 1].turning == Turning::Turns) turning = static_cast<unsigned char>(s.keys[0]);
    return turning;
}

}  // namespace

using LongRunTest = SceneTest;

TEST_F(LongRunTest, RandomEventsKeepTheSceneInBounds) {
    std::mt19937 random(20261222);
    int rotations = 0;
    for (int event = 0; event < 40000; ++event) {
        recorder::clear();
        const unsigned kind = random() % 10;
        InputEvent what;
        if (kind < 2) {
            what = InputEvent::PressOrRelease;
            onMouse(static_cast<int>(random() % 5), static_cast<int>(random() % 2),
                    static_cast<int>(random() % 1200) - 200, static_cast<int>(random() % 1000) - 200);
        } else if (kind < 7) {
            // Mostly small steps, as a hand makes, now and then a jump.
            what = InputEvent::Motion;
            const int step = kind == 6 ? 600 : 12;
            onMotion(lastMouseX + static_cast<int>(random() % (2 * step + 1)) - step,
                     lastMouseY + static_cast<int>(random() % (2 * step + 1)) - step);
        } else {
            what = InputEvent::Key;
            const unsigned char key = randomKey(random);
            const Control* c = controlForKey(key);
            rotations += c && c->group == ControlGroup::Turn;
            onKeyboard(key, 0, 0);
        }
        const bool drew = recorder::runPendingRedisplay();  // as the loop does when no more input waits
        const char* broken = brokenInvariant(what, drew);
        ASSERT_EQ(broken, nullptr) << broken << " after event " << event;
    }
    ASSERT_GT(rotations, 1000);
    // Each turn rounds every coordinate to float, so an edge's length may
    // wander by about one float epsilon of itself per turn, no more.
    const double error = longestEdgeError();
    EXPECT_LT(error, rotations * std::ldexp(1.0, -24)) << rotations << " turns";
    RecordProperty("rotations", rotations);
    RecordProperty("edgeError", std::to_string(error));
}
