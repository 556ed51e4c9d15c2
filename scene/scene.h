// The global scene state: one instance of each, alive for the whole run.
#pragma once

#include "geometry/transform.h"
#include "geometry/vec3.h"
#include "solids/solids.h"
#include "viewer/camera.h"  // also declares the orbit angles cameraYaw and cameraPitch

extern float       windowWidth;          // 800
extern float       windowHeight;         // 600
extern const char* windowTitle;

extern int lastMouseX;                   // last pointer position recorded, window pixels
extern int lastMouseY;
extern int dragButton;                   // GLUT button of the last press or release

extern int showDemo;                     // solid, projection and direction symbol
extern int selectedSolid;                // a solid of the demonstration's table, from 1
extern int showRays;                     // green lines from each vertex to its image

extern Camera      camera;
extern Vec3        projectionDirection;  // L; z stays 2
extern Vec3        goalDirection;        // a direction whose shadow the page's exercise shows; z 0 while there is none
extern Transform   projection;           // onto z = 0 along L
extern Transform   rotation;             // rebuilt by every rotation key
extern SolidVertices solids;             // the current vertices of each solid of kSolids

// Every variable of the scene with its value at load, written once and
// expanded by the definitions, by resetScene and by the tests' dump of the
// state: the orbit angles, which the viewer defines, then the ones above.
// The camera is constructed at load (which also sets the orbit angles); the
// rest of the non-numbers start zero-filled until initScene fills them.
#define VELTRANO_SCENE_VARIABLES(X) VELTRANO_ORBIT_ANGLES(X) VELTRANO_SCENE_OWN_VARIABLES(X)
#define VELTRANO_SCENE_OWN_VARIABLES(X)                                \
    X(float, windowWidth, 800.0f)                                      \
    X(float, windowHeight, 600.0f)                                     \
    X(const char*, windowTitle, "Veltrano. Projection 3D to 2D")       \
    X(int, lastMouseX, -1)                                             \
    X(int, lastMouseY, -1)                                             \
    X(int, dragButton, 0)                                              \
    X(int, showDemo, 1)                                                \
    X(int, selectedSolid, 2)                                           \
    X(int, showRays, 0)                                                \
    X(Camera, camera, Camera())                                        \
    X(Vec3, projectionDirection, Vec3{})                               \
    X(Vec3, goalDirection, Vec3{})                                     \
    X(Transform, projection, Transform{})                              \
    X(Transform, rotation, Transform{})                                \
    X(SolidVertices, solids, SolidVertices{})

// Puts every variable back to its value at load, as a fresh start of the
// program has it; initScene then gives the scene its working values.
void resetScene();
