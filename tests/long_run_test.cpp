// Many thousands of random events through the real handlers.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "app/input.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/scene_invariants.h"

namespace {

double longestEdgeError() {
    recorder::clear();
    icosahedron.draw();
    double worst = 0;
    for (const auto& b : recorder::batches())
        worst = std::max(worst, std::abs(recorder::lineLength(b) - 2 * 0.6180340051651001));
    return worst;
}

}  // namespace

using LongRunTest = SceneTest;

TEST_F(LongRunTest, RandomEventsKeepTheSceneInBounds) {
    std::mt19937 random(20261222);
    const char keys[] = "123aAqQsSwWdDeEzZxXcCiIvVoOpP 09!\x1b";
    int rotations = 0;
    for (int event = 0; event < 40000; ++event) {
        recorder::clear();
        const unsigned kind = random() % 10;
        if (kind < 2) {
            onMouse(static_cast<int>(random() % 5), static_cast<int>(random() % 2),
                    static_cast<int>(random() % 1200) - 200, static_cast<int>(random() % 1000) - 200);
        } else if (kind < 7) {
            // Mostly small steps, as a hand makes, now and then a jump.
            const int step = kind == 6 ? 600 : 12;
            onMotion(lastMouseX + static_cast<int>(random() % (2 * step + 1)) - step,
                     lastMouseY + static_cast<int>(random() % (2 * step + 1)) - step);
        } else {
            const char key = keys[random() % (sizeof keys - 1)];
            rotations += key == 'o' || key == 'O' || key == 'p' || key == 'P';
            // 3 becomes 2, to keep turning a stored solid.
            onKeyboard(static_cast<unsigned char>(key == '3' ? '2' : key), 0, 0);
        }
        recorder::runPendingRedisplay();  // as the loop does when no more input waits
        const char* broken = brokenInvariant();
        ASSERT_EQ(broken, nullptr) << broken << " after event " << event;
    }
    ASSERT_GT(rotations, 1000);
    // Each turn rounds every coordinate to float, so an edge's length may
    // wander by about one float epsilon of itself per turn, no more.
    const double error = longestEdgeError();
    EXPECT_LT(error, rotations * std::ldexp(1.0, -24) * 1.236068) << rotations << " turns";
    RecordProperty("rotations", rotations);
    RecordProperty("edgeError", std::to_string(error));
}
