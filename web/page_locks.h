// What a page that embeds this one may lock, so that the user cannot
// change it (the API still can): by name, each a bit of a mask.
#pragma once

#include <cstddef>

#include "app/controls.h"

inline constexpr const char* kLockNames[] = {"solid", "aids", "turn", "camera", "direction"};
inline constexpr std::size_t kLockCount = sizeof kLockNames / sizeof kLockNames[0];

// The lock a control falls under, as an index into kLockNames: a solid key
// the solid, a switch the aids, a turn the turn, a pan and the orbit and
// zoom drags the camera, the middle drag the direction.
int lockOf(const Control& control);
// Whether the user's key or drag with this button is refused under locks.
bool keyLocked(unsigned char key, unsigned locks);
bool dragLocked(int button, unsigned locks);
