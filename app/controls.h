// The controls, one row each: the three drags and every key. onMotion and
// onKeyboard dispatch through this table, --help prints it, the page builds
// its list and its buttons from it, and the tests hold the README and the
// man page to it.
#pragma once

#include <cstddef>

#include "demo/projection_display.h"
#include "scene/scene.h"

// How a person thinks of the controls; the page groups its buttons so.
enum class ControlGroup { Drag, Solid, Shown, Turn, Pan };

struct Control {
    ControlGroup group;
    const char*  label;           // its name in --help, the README and the man page: "left drag", "a"
    const char*  does;            // what it does; a solid key is described by its solid's name
    const char*  caption;         // what its button on the page says; a solid key's is its solid's name
    int          button;          // a drag: the GLUT button held; else -1
    void       (*drag)(int dx, int dy);  // a drag: one step, dx and dy positive left and up
    const char*  keys;            // a key: the bytes it answers to, both cases of a letter
    int          solid;           // a solid key: the solid it shows, 1 to kSolidCount; else 0
    int*         flag;            // a switch: the flag it toggles; else null
    void       (*act)();          // any other key: what it does
    const char*  changes;         // the page's state field it changes, or "picture"
};

void orbitStep(int dx, int dy);
void directionStep(int dx, int dy);
void zoomStep(int dx, int dy);

// The rows, written to read as a table.
constexpr Control dragRow(const char* label, const char* does, int button, void (*step)(int, int),
                          const char* changes) {
    return {ControlGroup::Drag, label, does, nullptr, button, step, "", 0, nullptr, nullptr, changes};
}
constexpr Control solidKey(const char* key, int solid) {
    return {ControlGroup::Solid, key, nullptr, nullptr, -1, nullptr, key, solid, nullptr, nullptr, "solid"};
}
constexpr Control switchKey(const char* label, const char* keys, const char* does, const char* caption, int* flag,
                            const char* field) {
    return {ControlGroup::Shown, label, does, caption, -1, nullptr, keys, 0, flag, nullptr, field};
}
constexpr Control actionKey(ControlGroup group, const char* label, const char* keys, const char* does,
                            const char* caption, void (*act)(), const char* changes) {
    return {group, label, does, caption, -1, nullptr, keys, 0, nullptr, act, changes};
}

void panLeft();
void panRight();
void panDown();
void panUp();
void panBack();
void panFront();
void turnBackward();
void turnForward();

inline constexpr Control kControls[] = {
    dragRow("left drag", "orbit the camera around the point it looks at", 0, orbitStep, "eye"),
    dragRow("middle drag", "move the projection direction, 0.01 per pixel", 1, directionStep, "direction"),
    dragRow("right drag", "zoom: up brings the camera nearer, down farther (distance 5 to 50)", 2, zoomStep, "distance"),
    solidKey("1", 1),
    solidKey("2", 2),
    solidKey("3", 3),
    actionKey(ControlGroup::Pan, "a", "aA", "pan along -x", "-x", panLeft, "center"),
    actionKey(ControlGroup::Pan, "q", "qQ", "pan along +x", "+x", panRight, "center"),
    actionKey(ControlGroup::Pan, "s", "sS", "pan along -y", "-y", panDown, "center"),
    actionKey(ControlGroup::Pan, "w", "wW", "pan along +y", "+y", panUp, "center"),
    actionKey(ControlGroup::Pan, "d", "dD", "pan along -z", "-z", panBack, "center"),
    actionKey(ControlGroup::Pan, "e", "eE", "pan along +z", "+z", panFront, "center"),
    actionKey(ControlGroup::Turn, "o", "oO", "turn the solid backward (2, 3, 5 degrees about x, y, z)", "backward", turnBackward, "picture"),
    actionKey(ControlGroup::Turn, "p", "pP", "turn the solid forward (2, 3, 5 degrees about x, y, z)", "forward", turnForward, "picture"),
    switchKey("z", "zZ", "centre marker on or off", "centre marker", &camera.showMarker, "marker"),
    switchKey("x", "xX", "grid on or off", "grid", &camera.showGrid, "grid"),
    switchKey("c", "cC", "axes on or off", "axes", &camera.showAxes, "axes"),
    switchKey("i", "iI", "projection rays on or off", "rays", &showRays, "rays"),
    switchKey("v", "vV", "the whole demonstration on or off", "demonstration", &showDemo, "demo"),
};
inline constexpr std::size_t kControlCount = sizeof kControls / sizeof kControls[0];

// The row of the key that answers to this byte, or null.
const Control* controlForKey(unsigned char key);
// The row of the drag with this button, or null.
const Control* controlForDrag(int button);
// What a row does, in words: its own, or for a solid key "show the <name>".
struct ControlText {
    char text[96];
};
ControlText controlText(const Control& control);
// The key's action on the scene: select, toggle or act.
void runKey(const Control& control);
