/*
 * Checks the control table at compile time, then turns its rows into behaviour. A key byte or drag
 * button is looked up to find its row; a key's row is then run on the global scene state, while a
 * drag's caller invokes the step stored in the row. The small step functions exist to fit the
 * table's function pointers.
 */
#include "app/controls.h"

namespace {

// Each solid of the demonstration's table has exactly one key, and no key
// names a solid the table lacks.
constexpr bool everySolidHasOneKey() {
    for (int solid = 1; solid <= kSolidCount; ++solid) {
        int keys = 0;
        for (const Control& c : kControls) keys += c.solid == solid;
        if (keys != 1) return false;
    }
    // 0 is let through because it marks a row that is not a solid key.
    for (const Control& c : kControls)
        if (c.solid < 0 || c.solid > kSolidCount) return false;
    return true;
}
static_assert(everySolidHasOneKey(), "one key in kControls for each solid of kSolids");

// No byte belongs to two keys, and no drag button to two drags.
constexpr bool noControlTwice() {
    for (std::size_t i = 0; i < kControlCount; ++i)
        for (std::size_t j = i + 1; j < kControlCount; ++j) {
            const Control& a = kControls[i];
            const Control& b = kControls[j];
            // Key rows all hold -1, so without the first test any two of them would clash.
            if (a.button >= 0 && a.button == b.button) return false;
            for (const char* k = a.keys; *k; ++k)
                for (const char* l = b.keys; *l; ++l)
                    if (*k == *l) return false;
        }
    return true;
}
static_assert(noControlTwice(), "a byte or a button in two rows of kControls");

}  // namespace

void orbitStep(int dx, int dy) { camera.orbit(static_cast<float>(dx), static_cast<float>(dy)); }

// The quotients and the new components in double, each stored as float.
void directionStep(int dx, int dy) {
    // A drag of 50 pixels to the left adds 0.5 to x, and one of 20 pixels up takes 0.2 from y; z
    // is left alone.
    projectionDirection.x = static_cast<float>(projectionDirection.x + dx / 100.0);
    projectionDirection.y = static_cast<float>(projectionDirection.y - dy / 100.0);
}

void zoomStep(int /*dx*/, int dy) { camera.zoom(dy); }

void panLeft()      { camera.pan(-1, 0, 0); }
void panRight()     { camera.pan(1, 0, 0); }
void panDown()      { camera.pan(0, -1, 0); }
void panUp()        { camera.pan(0, 1, 0); }
void panBack()      { camera.pan(0, 0, -1); }
void panFront()     { camera.pan(0, 0, 1); }
void turnBackward() { rotateSolid(-1.0f); }
void turnForward()  { rotateSolid(1.0f); }

const Control* controlForKey(unsigned char key) {
    // char may be signed, so the table's byte is made unsigned before it meets key.
    for (const Control& c : kControls)
        for (const char* k = c.keys; *k; ++k)
            if (static_cast<unsigned char>(*k) == key) return &c;
    return nullptr;
}

const Control* controlForDrag(int button) {
    for (const Control& c : kControls)
        if (c.drag && c.button == button) return &c;
    return nullptr;
}

ControlText controlText(const Control& control) {
    ControlText t{};
    // A solid key's does is null, so solid has to be tested before does is used.
    const char* parts[2] = {control.solid > 0 ? "show the " : control.does,
                            control.solid > 0 ? kSolids[control.solid - 1].name : ""};
    // Copying stops at 95 characters, so a longer text is cut and the last byte keeps its zero
    // from t{}.
    std::size_t n = 0;
    for (const char* part : parts)
        for (const char* c = part; *c && n + 1 < sizeof t.text; ++c) t.text[n++] = *c;
    return t;
}

void runKey(const Control& control) {
    // A drag row matches none of the three cases and does nothing here.
    if (control.solid > 0) {
        selectedSolid = control.solid;
    } else if (control.flag) {
        *control.flag = 1 - *control.flag;
    } else if (control.act) {
        control.act();
    }
}
