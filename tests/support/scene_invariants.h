// What must hold after every input event, however long or odd the input:
// shared by the long-run test and the input fuzzer. Returns null when all
// holds, else a description of the first thing that does not.
#pragma once

#include <cmath>
#include <string>

#include "scene/scene.h"
#include "tests/support/checks.h"
#include "tests/support/gl_recorder.h"

inline const char* brokenInvariant() {
    const float d = camera.distance();
    if (!(d > 5 * (1 - 1e-5f) && d < 50 * (1 + 1e-5f))) return "camera distance outside 5 .. 50";
    if (!(cameraPitch >= -kPitchBound && cameraPitch <= kPitchBound)) return "pitch beyond its bound";
    if (!std::isfinite(cameraYaw)) return "yaw not finite";
    if (camera.up.x != 0 || camera.up.y != 1 || camera.up.z != 0) return "up is not (0, 1, 0)";
    if (projectionDirection.z != 2) return "projection direction z is not 2";
    for (int flag : {camera.showMarker, camera.showGrid, camera.showAxes, showRays, showDemo})
        if (flag != 0 && flag != 1) return "a switch is neither 0 nor 1";
    if (selectedSolid < 1 || selectedSolid > kSolidCount) return "no solid selected";
    if (recorder::matrixDepth() != 0) return "matrix stack unbalanced";
    for (std::size_t i = 0; i < recorder::size(); ++i) {
        const recorder::Call& c = recorder::at(i);
        const std::string name = c.name;
        for (int k = 0; k < c.argCount; ++k)
            if (!std::isfinite(c.arg[k])) return "a drawn coordinate is not finite";
        const bool projected = c.colour[0] == 0 && c.colour[1] == 0 && c.colour[2] == 1 && c.lineWidth == 3;
        if (name == "glVertex3d" && projected && c.arg[2] != 0) return "a projected vertex is off the plane";
    }
    return nullptr;
}
