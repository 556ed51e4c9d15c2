// Prints what the program starts with, as JSON, for the real-window tests
// and the benchmarks, which drive the built program and must not write its
// values again: the window's title and size, the camera, the projection
// direction, the switches by their page field (their start values and their
// keys), the page's state layout, the selected solid and every solid's
// vertices.
#include <cstdio>

#include "app/display.h"
#include "demo/projection_display.h"
#include "demo/switches.h"
#include "scene/scene.h"
#include "web/page_state.h"

namespace {

void vec(const char* name, Vec3 v, const char* after = ", ") {
    std::printf("\"%s\": [%.9g, %.9g, %.9g]%s", name, v.x, v.y, v.z, after);
}

}  // namespace

int main() {
    resetScene();
    initScene();
    std::printf("{\"title\": \"%s\", \"window\": [%.9g, %.9g], ", windowTitle, windowWidth, windowHeight);
    std::printf("\"camera\": {");
    vec("eye", camera.eye);
    vec("center", camera.center);
    vec("up", camera.up);
    std::printf("\"distance\": %.9g, \"yaw\": %.9g, \"pitch\": %.9g}, ", camera.distance(), cameraYaw, cameraPitch);
    vec("direction", projectionDirection);
    std::printf("\"switches\": {");
    for (int k = 0; k < kSwitchCount; ++k) std::printf("%s\"%s\": %d", k ? ", " : "", kSwitches[k].field, *kSwitches[k].flag);
    std::printf("}, \"switchKeys\": {");
    for (int k = 0; k < kSwitchCount; ++k) std::printf("%s\"%s\": \"%s\"", k ? ", " : "", kSwitches[k].field, kSwitches[k].label);
    std::printf("}, \"stateLayout\": \"%s\"", pageStateLayout().text);
    std::printf(", \"selected\": %d, \"solids\": [", selectedSolid);
    for (int s = 0; s < kSolidCount; ++s) {
        std::printf("%s{\"name\": \"%s\", \"vertices\": [", s ? ", " : "", kSolids[s].name);
        for (int n = 0; n < solids.of[s].count; ++n) {
            const Vec3 v = solids.of[s].vertex[n];
            std::printf("%s[%.9g, %.9g, %.9g]", n ? ", " : "", v.x, v.y, v.z);
        }
        std::printf("]}");
    }
    std::printf("]}\n");
    return 0;
}
