/*
 * Decides whether a key or a drag is refused under a mask of locks. The input is looked up as a
 * control, the control's group gives the name of its lock, and that name's index in kLockNames is
 * the bit to test. The tables are checked against each other at compile time, which the lookups
 * rely on.
 */
#include "web/page_locks.h"

#include <cstring>

namespace {

// A string comparison that can run at compile time, as the static_assert below needs; std::strcmp
// is not constexpr.
constexpr bool same(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// Whether a lock is one of kLockNames.
constexpr bool isLock(const char* name) {
    for (const char* lock : kLockNames)
        if (same(lock, name)) return true;
    return false;
}

// Every control's group has one row, and each row's lock is a lock.
constexpr bool everyGroupHasOneRow() {
    for (const Control& c : kControls) {
        int rows = 0;
        for (const PageGroup& g : kPageGroups) rows += g.group == c.group;
        if (rows != 1) return false;
    }
    for (const PageGroup& g : kPageGroups)
        if (g.lock && !isLock(g.lock)) return false;
    return isLock(kDirectionLock) && isLock(kCameraLock);
}
static_assert(everyGroupHasOneRow(), "each group of kControls has one row of kPageGroups, with a lock of kLockNames");

int lockNamed(const char* name) {
    for (std::size_t k = 0; k < kLockCount; ++k)
        if (std::strcmp(kLockNames[k], name) == 0) return static_cast<int>(k);
    return -1;
}

// Input that belongs to no control is not refused. The index is tested before the shift, since
// shifting by -1 is undefined. Camera has index 3, so a mask of 8 refuses it.
bool refused(const Control* c, unsigned locks) {
    if (!c) return false;
    const int lock = lockOf(*c);
    return lock >= 0 && (locks >> lock & 1u);
}

}  // namespace

const PageGroup& pageGroupOf(ControlGroup group) {
    for (const PageGroup& g : kPageGroups)
        if (g.group == group) return g;
    return kPageGroups[0];  // not reached: every group has its row
}

int lockOf(const Control& control) {
    const char* lock = pageGroupOf(control.group).lock;
    // Only the drags get here, their row having no lock: the choice goes by what the control
    // changes.
    if (!lock) lock = std::strcmp(control.changes, "direction") == 0 ? kDirectionLock : kCameraLock;
    return lockNamed(lock);
}

bool keyLocked(unsigned char key, unsigned locks) { return refused(controlForKey(key), locks); }

bool dragLocked(int button, unsigned locks) { return refused(controlForDrag(button), locks); }
