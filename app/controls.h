// The controls, one row each: the three drags and every key. onMotion and
// onKeyboard dispatch through this table, --help prints it, the page builds
// its list and its buttons from it, and the tests hold the README and the
// man page to it. The solids' keys come from the solids' table and the
// switches' from theirs.
#pragma once

#include <array>
#include <cstddef>

#include "demo/projection_display.h"
#include "demo/switches.h"
#include "scene/scene.h"
#include "solids/solids.h"

// How a person thinks of the controls; the page groups its buttons so.
enum class ControlGroup { Drag, Solid, Shown, Demo, Turn, Pan };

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

inline constexpr Control kDragRows[] = {
    dragRow("left drag", "orbit the camera around the point it looks at", 0, orbitStep, "eye"),
    dragRow("middle drag", "move the projection direction, 0.01 per pixel", 1, directionStep, "direction"),
    dragRow("right drag", "zoom: up brings the camera nearer, down farther (distance 5 to 50)", 2, zoomStep, "distance"),
};
inline constexpr Control kActionRows[] = {
    actionKey(ControlGroup::Pan, "a", "aA", "pan along -x", "-x", panLeft, "center"),
    actionKey(ControlGroup::Pan, "q", "qQ", "pan along +x", "+x", panRight, "center"),
    actionKey(ControlGroup::Pan, "s", "sS", "pan along -y", "-y", panDown, "center"),
    actionKey(ControlGroup::Pan, "w", "wW", "pan along +y", "+y", panUp, "center"),
    actionKey(ControlGroup::Pan, "d", "dD", "pan along -z", "-z", panBack, "center"),
    actionKey(ControlGroup::Pan, "e", "eE", "pan along +z", "+z", panFront, "center"),
    actionKey(ControlGroup::Turn, "o", "oO", "turn the solid backward (2, 3, 5 degrees about x, y, z)", "backward", turnBackward, "picture"),
    actionKey(ControlGroup::Turn, "p", "pP", "turn the solid forward (2, 3, 5 degrees about x, y, z)", "forward", turnForward, "picture"),
};

namespace controls_table {

inline constexpr const char* kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

// The key of solid number s: its digit.
constexpr Control solidKey(int s) {
    return {ControlGroup::Solid, kDigits[s - 1], nullptr, nullptr, -1, nullptr, kDigits[s - 1], s, nullptr, nullptr, "solid"};
}
constexpr Control switchKey(const Switch& s) {
    return {s.shows == Shows::ViewAid ? ControlGroup::Shown : ControlGroup::Demo, s.label, s.does, s.caption, -1, nullptr,
            s.keys, 0, s.flag, nullptr, s.field};
}

constexpr std::size_t kCount = std::size(kDragRows) + kSolidCount + std::size(kActionRows) + kSwitchCount;

// The drags, a key for each solid of the solids' table, the pans and turns,
// then a key for each switch of the switches' table.
constexpr std::array<Control, kCount> gather() {
    std::array<Control, kCount> rows{};
    std::size_t n = 0;
    for (const Control& c : kDragRows) rows[n++] = c;
    for (int s = 1; s <= kSolidCount; ++s) rows[n++] = solidKey(s);
    for (const Control& c : kActionRows) rows[n++] = c;
    for (const Switch& s : kSwitches) rows[n++] = switchKey(s);
    return rows;
}

}  // namespace controls_table

inline constexpr std::array<Control, controls_table::kCount> kControls = controls_table::gather();
inline constexpr std::size_t kControlCount = kControls.size();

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
