// The demonstration: the selected solid, its parallel projection onto z = 0,
// the projection rays and the beam that shows the projection direction.
#pragma once

#include "geometry/matrix4.h"
#include "geometry/vec3.h"
#include "solids/solids.h"

// The projection direction at load.
inline constexpr Vec3 kStartDirection = {0, 0, 2};

// The projection direction, the projection matrix, and every solid of the
// table at its start vertices.
void setupDemo();
// The direction symbol, then the demonstration of the selected solid.
void drawDemo();
// The red beam from the square at the tail of the direction to the apex (1, 1, 5).
void drawDirectionSymbol();
// A solid in white, its projection in blue at width 3 and, while the rays
// are on, the green rays from each vertex to its image. The width is back
// at 1 after.
void drawSolidDemo(const SolidShape& shape, const Wireframe& solid);
// Entries (1,3) and (2,3) of the projection matrix := L.x / L.z and L.y / L.z.
void updateProjection();
// The projection matrix as the next frame makes it from the present
// direction, without storing it: what a reader of the state sees at once.
Matrix4 projectionOfDirection();
// The projection matrix along any direction d: projection.current with
// entries (1,3) and (2,3) := d.x / d.z and d.y / d.z.
Matrix4 projectionAlong(Vec3 d);
// While a goal direction is set (its z not 0), the solid's shadow along it
// as a thin amber outline, drawn without writing depth, so that the
// student's shadow, drawn after it on the same plane, always shows whole.
void drawGoalShadow(const SolidShape& shape, const Wireframe& solid);
// Turns the selected solid, if it turns, about the world axes by 2s, 3s and
// 5s degrees about x, then y, then z.
void rotateSolid(float step);
// The selected solid's row and its current vertices; null for a number
// that names no solid.
const SolidShape* selectedShape();
const Wireframe*  selectedVertices();
