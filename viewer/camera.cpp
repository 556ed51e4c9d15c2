/*
 * Keeps an eye on a sphere around a centre, described both by the stored eye and by the global
 * orbit angles. Orbiting changes the angles and rebuilds the eye from them at the distance
 * measured beforehand. Zooming and panning move the eye directly and leave the angles alone, since
 * neither changes the direction from centre to eye.
 */
#include "viewer/camera.h"

#include <cmath>

#define VELTRANO_DEFINE(type, name, start) type name = start;
VELTRANO_ORBIT_ANGLES(VELTRANO_DEFINE)
#undef VELTRANO_DEFINE

namespace {

constexpr double kOrbitScale = 200;  // pixels per radian
constexpr double kZoomPercent = 100;
constexpr double kPanDivisor = 10;

// The eye at distance r from the centre in the direction of the orbit angles.
Vec3 eyeAt(Vec3 center, double r) {
    const double yaw = cameraYaw, pitch = cameraPitch;
    Vec3 eye;
    eye.x = static_cast<float>(center.x + r * std::cos(pitch) * std::cos(-yaw));
    eye.z = static_cast<float>(center.z + r * std::cos(pitch) * std::sin(-yaw));
    eye.y = static_cast<float>(center.y + r * std::sin(-pitch));
    return eye;
}

}  // namespace

// The inverse of eyeAt for the angles: an offset of (10, 14.14, 10) gives -pi/4 for both.
OrbitAngles orbitAnglesOf(Vec3 eye, Vec3 center) {
    const double dx = static_cast<double>(eye.x) - center.x;
    const double dy = static_cast<double>(eye.y) - center.y;
    const double dz = static_cast<double>(eye.z) - center.z;
    return {static_cast<float>(std::atan2(-dz, dx)), static_cast<float>(std::atan2(-dy, std::hypot(dx, dz)))};
}

Camera::Camera() {
    const CameraStart& s = kCameraStart;
    // The angles must be set before eyeAt reads them. They are global, so default-constructing
    // another Camera resets them for the existing one too.
    cameraYaw = s.yaw;
    cameraPitch = s.pitch;
    const Vec3 start = eyeAt(s.center, s.distance);
    eye.set(start.x, start.y, start.z);
    center.set(s.center);
    up.set(s.up);
    showMarker = s.showMarker;
    showGrid = s.showGrid;
    showAxes = s.showAxes;
}

float Camera::distance() const {
    const double s = static_cast<double>(square(eye.x - center.x)) + square(eye.y - center.y) +
                     square(eye.z - center.z);
    return static_cast<float>(std::sqrt(s));
}

void Camera::orbit(float dx, float dy) {
    const double r = distance();
    cameraYaw = static_cast<float>(cameraYaw + dx / kOrbitScale);
    cameraPitch = static_cast<float>(cameraPitch + dy / kOrbitScale);
    // At a pitch of a quarter turn the line of sight would be parallel to up and the view would
    // have no defined sideways direction.
    if (cameraPitch > kPitchBound) cameraPitch = kPitchBound;
    if (cameraPitch < -kPitchBound) cameraPitch = -kPitchBound;
    placeEye(r);
}

void Camera::placeEye(double r) { eye = eyeAt(center, r); }

// From distance 20, d = 10 gives 18, a negative d moves away, and d = 80 would give 4 and is
// ignored.
void Camera::zoom(int d) {
    const double dist = distance();
    const double newDist = dist - dist * d / kZoomPercent;
    // Written as negated comparisons so that a distance that is not a number is refused as well.
    if (!(newDist > kMinDistance) || !(newDist < kMaxDistance)) return;
    eye.x = static_cast<float>(eye.x - (static_cast<double>(eye.x) - center.x) * d / kZoomPercent);
    eye.y = static_cast<float>(eye.y - (static_cast<double>(eye.y) - center.y) * d / kZoomPercent);
    eye.z = static_cast<float>(eye.z - (static_cast<double>(eye.z) - center.z) * d / kZoomPercent);
}

void Camera::pan(int dx, int dy, int dz) {
    // The divisor is a double, so a step of 1 gives 0.1 rather than an integer 0.
    const float sx = static_cast<float>(dx / kPanDivisor);
    const float sy = static_cast<float>(dy / kPanDivisor);
    const float sz = static_cast<float>(dz / kPanDivisor);
    center.add(sx, sy, sz);
    eye.add(sx, sy, sz);
}
