// The cube of edge 2 between (1, 1, 1) and (3, 3, 3): vertex 1 its base
// corner, vertices 2, 3 and 4 the far ends of the edges there, vertices 5
// to 8 the corners those span, (2 + 3) - 1, (3 + 4) - 1, (2 + 4) - 1 and
// (5 + 4) - 1. Drawn as its six faces, each a closed loop; it turns.
#pragma once

#include "solids/wireframe.h"

inline constexpr Vec3 kCubeVertices[] = {
    {1, 1, 1}, {3, 1, 1}, {1, 3, 1}, {1, 1, 3},
    {3, 3, 1}, {1, 3, 3}, {3, 1, 3}, {3, 3, 3},
};

// Corners of each face in loop order: z = 1, x = 1, y = 1, y = 3, z = 3, x = 3.
inline constexpr Stroke kCubeFaces[] = {
    face(1, 2, 5, 3), face(1, 3, 6, 4), face(1, 4, 7, 2),
    face(3, 6, 8, 5), face(4, 6, 8, 7), face(2, 5, 8, 7),
};

inline constexpr SolidShape kCube = solidShape("cube", kCubeVertices, kCubeFaces, Rays::OneBatch, Turning::Turns);
