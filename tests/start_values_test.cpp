// The scene as a freshly started program has it: in a binary of its own,
// so that no other test has touched the globals first.
#include <cstring>

#include <gtest/gtest.h>

#include "app/display.h"
#include "scene/scene.h"
#include "tests/support/gl_recorder.h"

namespace {

bool zeroFilled(const void* object, std::size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(object);
    for (std::size_t k = 0; k < size; ++k)
        if (bytes[k] != 0) return false;
    return true;
}

}  // namespace

TEST(StartValuesTest, StaticValuesAtLoadThenTheSceneAfterInitScene) {
    EXPECT_EQ(windowWidth, 800.0f);
    EXPECT_EQ(windowHeight, 600.0f);
    EXPECT_STREQ(windowTitle, "Veltrano. Projection 3D to 2D");
    EXPECT_EQ(lastMouseX, -1);
    EXPECT_EQ(lastMouseY, -1);
    EXPECT_EQ(dragButton, 0);
    EXPECT_EQ(showDemo, 1);
    EXPECT_EQ(selectedSolid, 2);
    EXPECT_EQ(showRays, 0);
    EXPECT_TRUE(zeroFilled(&projectionDirection, sizeof projectionDirection));
    EXPECT_TRUE(zeroFilled(&projection, sizeof projection));
    EXPECT_TRUE(zeroFilled(&rotation, sizeof rotation));
    EXPECT_TRUE(zeroFilled(&solids, sizeof solids));

    // What the first callback sees: the camera as its start values make it
    // (which camera_test pins), the start direction, every solid at its start.
    const Camera fresh;
    initScene();
    EXPECT_EQ(std::memcmp(&camera, &fresh, sizeof camera), 0);
    EXPECT_EQ(projectionDirection.x, 0.0f);
    EXPECT_EQ(projectionDirection.y, 0.0f);
    EXPECT_EQ(projectionDirection.z, 2.0f);
    for (int s = 0; s < kSolidCount; ++s) EXPECT_EQ(solids.of[s].count, kSolids[s].vertexCount) << kSolids[s].name;
    EXPECT_TRUE(zeroFilled(&rotation, sizeof rotation)) << "stays zero-filled until the first o or p";
    EXPECT_EQ(lastMouseX, -1);
    EXPECT_EQ(dragButton, 0);
    EXPECT_EQ(showRays, 0);
}
