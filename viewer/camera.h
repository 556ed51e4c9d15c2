// The orbit camera: an eye on a sphere around the point it looks at.
#pragma once

#include "geometry/pi.h"
#include "geometry/vec3.h"

// The orbit angles, in radians. They belong to the scene state rather than to
// the camera object, and only the constructor and orbit use them. Listed
// here with their values at load, for the definitions and the scene's list;
// the camera constructed at load sets them.
extern float cameraYaw;    // turn about the vertical axis
extern float cameraPitch;  // elevation; negative puts the eye above the centre
#define VELTRANO_ORBIT_ANGLES(X) \
    X(float, cameraYaw, 0.0f)    \
    X(float, cameraPitch, 0.0f)

// The pitch stays 0.01 rad short of straight up or down: +-1.5607964.
constexpr float kPitchBound = static_cast<float>(static_cast<double>(kPi) / 2 - 0.01);
// The eye's distance from the centre stays strictly between these.
constexpr double kMinDistance = 5;
constexpr double kMaxDistance = 50;

// The orbit angles under which orbit would place this eye around this
// centre: yaw = atan2(-(e.z - c.z), e.x - c.x) and pitch =
// atan2(-(e.y - c.y), hypot(e.x - c.x, e.z - c.z)), in double, stored as
// float. The pitch may lie beyond the bound.
struct OrbitAngles {
    float yaw, pitch;
};
OrbitAngles orbitAnglesOf(Vec3 eye, Vec3 center);

// The camera at load: its eye at this distance from the centre in the
// direction of these orbit angles, the centre and up, and its aids'
// switches. Written once; the constructor and the tests read it.
struct CameraStart {
    double distance;
    float  yaw, pitch;
    Vec3   center, up;
    int    showMarker, showGrid, showAxes;
};
inline constexpr CameraStart kCameraStart = {20, -kPi / 4, -kPi / 4, {0, 0, 0}, {0, 1, 0}, 0, 0, 1};

class Camera {
public:
    Vec3 eye;
    Vec3 center;
    Vec3 up;
    int  showMarker;  // wire sphere at the centre
    int  showGrid;    // grid in the three coordinate planes
    int  showAxes;    // axes with cones

    // As kCameraStart has it (which also sets the orbit angles).
    Camera();

    // Turns the eye about the centre by (dx, dy) / 200 radians, pitch bounded.
    void  orbit(float dx, float dy);
    // Moves the eye d percent of the way to the centre, unless the new
    // distance would leave the open range (5, 50).
    void  zoom(int d);
    // Moves eye and centre together by (dx, dy, dz) / 10.
    void  pan(int dx, int dy, int dz);
    // |eye - center|.
    float distance() const;
    // The eye at distance r from the centre in the direction of the orbit
    // angles, as orbit places it.
    void  placeEye(double r);

    // The aids, each drawn only while its switch is 1.
    void drawMarker() const;
    void drawGrid() const;
    void drawAxes() const;
};
