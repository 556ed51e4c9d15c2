// The demonstration: the selected solid, its parallel projection onto z = 0,
// the projection rays and the beam that shows the projection direction.
#pragma once

#include "geometry/matrix4.h"

// The projection direction (0, 0, 2), the projection matrix, the cube and the icosahedron.
void setupDemo();
// The direction symbol, then the demonstration of the selected solid.
void drawDemo();
// The red beam from the square at the tail of the direction to the apex (1, 1, 5).
void drawDirectionSymbol();
void drawCubeDemo();
void drawIcosahedronDemo();
void drawTripodDemo();
// Entries (1,3) and (2,3) of the projection matrix := L.x / L.z and L.y / L.z.
void updateProjection();
// The projection matrix as the next frame makes it from the present
// direction, without storing it: what a reader of the state sees at once.
Matrix4 projectionOfDirection();
// Turns the selected solid about the world axes by 2s, 3s and 5s degrees
// about x, then y, then z.
void rotateSolid(float step);
// The stored solids, each vertex moved by m.
void turnCube(Matrix4 m);
void turnIcosahedron(Matrix4 m);

// What the demonstration does with each solid, by its number in selectedSolid.
struct SolidDemo {
    const char* name;         // as the help and the page name it
    void      (*draw)();      // the solid, its image and its rays
    void      (*turn)(Matrix4 m);  // null for the tripod, which is rebuilt in every frame
};

inline constexpr SolidDemo kSolidDemos[] = {
    {"cube", drawCubeDemo, turnCube},
    {"icosahedron", drawIcosahedronDemo, turnIcosahedron},
    {"tripod", drawTripodDemo, nullptr},
};
// selectedSolid runs from 1 to this.
inline constexpr int kSolidCount = sizeof kSolidDemos / sizeof kSolidDemos[0];
