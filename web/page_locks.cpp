#include "web/page_locks.h"

#include <cstring>

namespace {

int lockNamed(const char* name) {
    for (std::size_t k = 0; k < kLockCount; ++k)
        if (std::strcmp(kLockNames[k], name) == 0) return static_cast<int>(k);
    return -1;
}

bool refused(const Control* c, unsigned locks) {
    if (!c) return false;
    const int lock = lockOf(*c);
    return lock >= 0 && (locks >> lock & 1u);
}

}  // namespace

int lockOf(const Control& control) {
    switch (control.group) {
        case ControlGroup::Solid: return lockNamed("solid");
        case ControlGroup::Shown: return lockNamed("aids");
        case ControlGroup::Demo:  return lockNamed("aids");
        case ControlGroup::Turn:  return lockNamed("turn");
        case ControlGroup::Pan:   return lockNamed("camera");
        case ControlGroup::Drag:  return lockNamed(std::strcmp(control.changes, "direction") == 0 ? "direction" : "camera");
    }
    return -1;
}

bool keyLocked(unsigned char key, unsigned locks) { return refused(controlForKey(key), locks); }

bool dragLocked(int button, unsigned locks) { return refused(controlForDrag(button), locks); }
