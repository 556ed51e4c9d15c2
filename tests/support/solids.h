// The solids' table as tests use it: a row by its name, and the scene's
// current vertices of that solid.
#pragma once

#include <cstring>

#include <gtest/gtest.h>

#include "scene/scene.h"
#include "solids/solids.h"

// The number of the solid of this name, from 1; 0, and a failure, if none has it.
inline int solidNumber(const char* name) {
    for (int s = 1; s <= kSolidCount; ++s)
        if (std::strcmp(kSolids[s - 1].name, name) == 0) return s;
    ADD_FAILURE() << "no solid named " << name;
    return 0;
}

// The scene's current vertices of the solid of this name.
inline Wireframe& stored(const char* name) { return solids.of[solidNumber(name) - 1]; }
