// What must hold after every input event, however long or odd the input:
// shared by the long-run test and the input fuzzer. Returns null when all
// holds, else a description of the first thing that does not.
#pragma once

#include <cmath>
#include <string>

#include "app/controls.h"
#include "platform/gl.h"
#include "scene/scene.h"
#include "tests/support/checks.h"
#include "tests/support/gl_recorder.h"

// The kinds of input event, as GLUT hands them over.
enum class InputEvent { PressOrRelease, Motion, Key };

// The recorder was cleared before the event; drew says whether the loop's
// pending redraw then drew a frame.
inline const char* brokenInvariant(InputEvent event, bool drew) {
    if (recorder::overflowed()) return "the recorder overflowed";
    if (event == InputEvent::PressOrRelease && drew) return "a press or release drew a frame";
    if (event != InputEvent::PressOrRelease && !drew) return "a key or a motion drew no frame";

    const float d = camera.distance();
    if (!(d > 5 * (1 - 1e-5f) && d < 50 * (1 + 1e-5f))) return "camera distance outside 5 .. 50";
    if (!(cameraPitch >= -kPitchBound && cameraPitch <= kPitchBound)) return "pitch beyond its bound";
    if (!std::isfinite(cameraYaw)) return "yaw not finite";
    if (camera.up.x != 0 || camera.up.y != 1 || camera.up.z != 0) return "up is not (0, 1, 0)";
    if (projectionDirection.z != 2) return "projection direction z is not 2";
    for (const Control& c : kControls)
        if (c.flag && *c.flag != 0 && *c.flag != 1) return "a switch is neither 0 nor 1";
    if (selectedSolid < 1 || selectedSolid > kSolidCount) return "no solid selected";

    // The GL state a frame leaves for the next one.
    if (recorder::matrixDepth() != 0) return "matrix stack unbalanced";
    if (recorder::inBatch()) return "a glBegin without its glEnd";
    if (drew && recorder::lineWidth() != 1) return "line width not back at 1";
    if (drew && recorder::matrixMode() != GL_MODELVIEW) return "matrix mode not model-view";

    int projected = 0;
    for (std::size_t i = 0; i < recorder::size(); ++i) {
        const recorder::Call& c = recorder::at(i);
        for (int k = 0; k < c.argCount; ++k)
            if (!std::isfinite(c.arg[k])) return "a drawn coordinate is not finite";
        if (std::string(c.name) != "glVertex3d") continue;
        const bool blue = c.colour[0] == 0 && c.colour[1] == 0 && c.colour[2] == 1;
        if (blue && c.lineWidth == 3) {
            ++projected;
            if (c.arg[2] != 0) return "a projected vertex is off the plane";
        }
    }
    if (drew && showDemo == 1 && projected == 0) return "a frame with the demonstration shows no projection";
    return nullptr;
}
