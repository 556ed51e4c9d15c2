// What a page that embeds this one may lock, so that the user cannot
// change it (the API still can): by name, each a bit of a mask; and the
// groups of controls as the page shows them, each with the lock it falls
// under. One list each, read by the program's checks and, through the
// controls list, by the page and its packages.
#pragma once

#include <cstddef>

#include "app/controls.h"

inline constexpr const char* kLockNames[] = {"solid", "aids", "turn", "camera", "direction"};
inline constexpr std::size_t kLockCount = sizeof kLockNames / sizeof kLockNames[0];

// A group of the controls: its name (its words are "group.<name>") and its
// lock. The drags have none of their own: each falls under the lock of
// what it changes (the middle drag the direction, the others the camera).
struct PageGroup {
    ControlGroup group;
    const char*  name;
    const char*  lock;
};
inline constexpr PageGroup kPageGroups[] = {
    {ControlGroup::Drag, "drag", nullptr},
    {ControlGroup::Solid, "solid", "solid"},
    {ControlGroup::Shown, "shown", "aids"},
    {ControlGroup::Demo, "demo", "aids"},
    {ControlGroup::Turn, "turn", "turn"},
    {ControlGroup::Pan, "pan", "camera"},
};
// The drags' locks: the direction's for the drag that changes it, else the camera's.
inline constexpr const char* kDirectionLock = "direction";
inline constexpr const char* kCameraLock = "camera";

// The row of a group.
const PageGroup& pageGroupOf(ControlGroup group);
// The lock a control falls under, as an index into kLockNames.
int lockOf(const Control& control);
// Whether the user's key or drag with this button is refused under locks.
bool keyLocked(unsigned char key, unsigned locks);
bool dragLocked(int button, unsigned locks);
