#include "app/scene.h"

float       windowWidth = 800.0f;
float       windowHeight = 600.0f;
const char* windowTitle = "Veltrano. Projection 3D to 2D";

int lastMouseX = -1;
int lastMouseY = -1;
int dragButton = 0;

int showDemo = 1;
int selectedSolid = 2;
int showRays = 0;

// These start zero-filled and get their working values in initScene. The
// camera's constructor also runs at load; initScene constructs it afresh.
Camera      camera;
Vec3        projectionDirection;
Transform   projection;
Transform   rotation;
Cube        cube;
Icosahedron icosahedron;

void resetScene() {
    windowWidth = 800.0f;
    windowHeight = 600.0f;
    lastMouseX = -1;
    lastMouseY = -1;
    dragButton = 0;
    showDemo = 1;
    selectedSolid = 2;
    showRays = 0;
    cameraYaw = 0;
    cameraPitch = 0;
    camera.eye = camera.center = camera.up = Vec3{};
    camera.showMarker = camera.showGrid = camera.showAxes = 0;
    projectionDirection = Vec3{};
    projection = Transform{};
    rotation = Transform{};
    cube = Cube{};
    icosahedron = Icosahedron{};
}
