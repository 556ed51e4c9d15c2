// Three legs of length 2 from the corner (2, 2, 2) along +x, +y and +z:
// vertex 1 the corner, 2 to 4 the legs' ends. Drawn as its three legs, its
// rays each apart; it stays as it is when the others turn.
#pragma once

#include "solids/wireframe.h"

inline constexpr Vec3 kTripodVertices[] = {{2, 2, 2}, {4, 2, 2}, {2, 4, 2}, {2, 2, 4}};

inline constexpr Stroke kTripodLegs[] = {edge(1, 2), edge(1, 3), edge(1, 4)};

inline constexpr SolidShape kTripod = solidShape("tripod", kTripodVertices, kTripodLegs, Rays::EachApart, Turning::Stays);
