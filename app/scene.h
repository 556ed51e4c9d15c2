// The global scene state: one instance of each, alive for the whole run.
#pragma once

#include "demo/cube.h"
#include "demo/icosahedron.h"
#include "geometry/transform.h"
#include "geometry/vec3.h"
#include "viewer/camera.h"  // also declares the orbit angles cameraYaw and cameraPitch

extern float       windowWidth;          // 800
extern float       windowHeight;         // 600
extern const char* windowTitle;

extern int lastMouseX;                   // last pointer position recorded, window pixels
extern int lastMouseY;
extern int dragButton;                   // GLUT button of the last press or release

extern int showDemo;                     // solid, projection and direction symbol
extern int selectedSolid;                // 1 cube, 2 icosahedron, 3 tripod
extern int showRays;                     // green lines from each vertex to its image

extern Camera      camera;
extern Vec3        projectionDirection;  // L; z stays 2
extern Transform   projection;           // onto z = 0 along L
extern Transform   rotation;             // rebuilt by every rotation key
extern Cube        cube;
extern Icosahedron icosahedron;

// Puts every variable back to its value at program start: the static values
// for the window, mouse and switches, zero for the rest. initScene then gives
// the zero-filled ones their working values.
void resetScene();
