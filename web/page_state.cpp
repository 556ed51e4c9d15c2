/*
 * Carries scene state between the program and the page. The writers flatten state and projected
 * points into arrays of doubles, with a text layout that names the fields. The setters take
 * doubles from the page, check them in full and only then store them as floats, so a refused call
 * leaves the scene as it was. Camera calls share the checks in orbitFits and the distance from
 * pageCameraDistance.
 */
#include "web/page_state.h"

#include <cmath>
#include <cstring>

#include "app/controls.h"
#include "app/display.h"

namespace {

// Each overload writes its value and moves the caller's pointer past it, so consecutive calls fill
// the array without an index.
void put(double*& out, int v)            { *out++ = v; }
void put(double*& out, float v)          { *out++ = v; }
void put(double*& out, Vec3 v)           { put(out, v.x), put(out, v.y), put(out, v.z); }
void put(double*& out, const Matrix4& m) { for (float e : m.element) put(out, e); }

}  // namespace

PageStateLayout pageStateLayout() {
    PageStateLayout layout{};
#define VELTRANO_LAYOUT(name, expr)          \
    if (layout.length) layout.add(' ');      \
    layout.add(#name " ");                   \
    layout.add(0 VELTRANO_PAGE_STATE_WIDTH(name, expr));
    VELTRANO_PAGE_STATE(VELTRANO_LAYOUT)
#undef VELTRANO_LAYOUT
    for (const Switch& s : kSwitches) {
        layout.add(' ');
        layout.add(s.field);
        layout.add(" 1");
    }
    return layout;
}

// Expands the same list as pageStateLayout, so the numbers and the names stay in step; a field
// added by hand to one alone would shift those after it.
void writePageState(double (&out)[kPageStateSize]) {
    double* at = out;
#define VELTRANO_WRITE(name, expr) put(at, expr);
    VELTRANO_PAGE_STATE(VELTRANO_WRITE)
#undef VELTRANO_WRITE
    for (const Switch& s : kSwitches) put(at, *s.flag);
}

// For a solid of 4 vertices, out[0] is 4, its points fill 1 to 12, their projections 13 to 24, the
// goal flag is at 25 and the goal's projections fill 26 to 37. Entries past what applies are not
// written, so a reader must go by the count and the flag.
void writeSolidPoints(double (&out)[kSolidPointsSize]) {
    const Wireframe* solid = selectedVertices();
    out[0] = solid ? solid->count : 0;
    if (!solid) return;
    Wireframe image = *solid;
    image.transform(projectionOfDirection());
    double* at = out + 1;
    for (const Wireframe* w : {solid, static_cast<const Wireframe*>(&image)})
        for (int n = 0; n < w->count; ++n) put(at, w->vertex[n]);
    *at++ = goalDirection.z != 0 ? 1 : 0;
    if (goalDirection.z == 0) return;
    Wireframe goal = *solid;
    goal.transform(projectionAlong(goalDirection));
    for (int n = 0; n < goal.count; ++n) put(at, goal.vertex[n]);
}

namespace {

// Whether v rounds to a finite float: below 2^128 - 2^103, halfway to the
// next power of two past the largest float. NaN does not.
bool isFinite(double v) { return std::fabs(v) < 0x1.ffffffp127; }

// Whether x and y make a direction the picture shows: within kDirectionBound.
bool directionFits(double x, double y) {
    // Both comparisons are false for NaN, so it is refused too.
    return std::fabs(x) <= kDirectionBound && std::fabs(y) <= kDirectionBound;
}

// Called only with values that isFinite took.
Vec3 floats(const double v[3]) {
    Vec3 r;
    r.set(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
    return r;
}

// A centre and orbit angles the camera can take: the centre within its
// bound, the angles finite, the pitch, as a float, within its bound.
bool orbitFits(const double center[3], double yaw, double pitch) {
    for (int k = 0; k < 3; ++k)
        if (!(std::fabs(center[k]) <= kCenterBound)) return false;  // NaN too
    if (!isFinite(yaw) || !isFinite(pitch)) return false;
    // Compared as the float that will be stored, so a double that rounds to the bound itself is
    // accepted.
    const float p = static_cast<float>(pitch);
    return p >= -kPitchBound && p <= kPitchBound;
}

// Leaves the eye where it was: the caller must place it to match the new centre and angles.
void setOrbit(const double center[3], double yaw, double pitch) {
    camera.center = floats(center);
    cameraYaw = static_cast<float>(yaw);
    cameraPitch = static_cast<float>(pitch);
}

}  // namespace

// Leaves z alone, which the scene keeps at 2.
void setPageDirection(double x, double y) {
    if (!directionFits(x, y)) return;
    projectionDirection.x = static_cast<float>(x);
    projectionDirection.y = static_cast<float>(y);
}

void setPageGoal(double x, double y) {
    if (!directionFits(x, y)) return;
    // The nonzero z also marks that a goal is set; writeSolidPoints tests it.
    goalDirection.set(static_cast<float>(x), static_cast<float>(y), 2);
}

void clearPageGoal() { goalDirection.set(0, 0, 0); }

void setPageSolid(int solid) {
    // Solids are numbered from 1; a number out of range leaves the selection unchanged.
    if (solid >= 1 && solid <= kSolidCount) selectedSolid = solid;
}

// The result says whether the field exists, not whether the value was taken: a known field with on
// = 2 returns true and changes nothing.
bool setPageSwitch(const char* field, int on) {
    for (const Switch& s : kSwitches)
        if (std::strcmp(s.field, field) == 0) {
            if (on == 0 || on == 1) *s.flag = on;
            return true;
        }
    return false;
}

float pageCameraDistance(const double eye[3], const double center[3]) {
    if (!isFinite(eye[0]) || !isFinite(eye[1]) || !isFinite(eye[2]) || !isFinite(center[0]) ||
        !isFinite(center[1]) || !isFinite(center[2]))
        return NAN;
    // Measures on a copy, so the distance is rounded just as the camera's own would be. Copying
    // does not run the default constructor, which would reset the orbit angles.
    Camera c = camera;
    c.eye = floats(eye);
    c.center = floats(center);
    return c.distance();
}

// The angles are stored as given, and the next orbit places the eye by them, so they should belong
// to this eye; pageEyeAngles computes such a pair.
bool setPageCamera(const double eye[3], const double center[3], double yaw, double pitch) {
    const float d = pageCameraDistance(eye, center);  // not finite, and so refused, for an eye not finite
    if (!orbitFits(center, yaw, pitch) || !(d > kMinDistance && d < kMaxDistance)) return false;
    setOrbit(center, yaw, pitch);
    camera.eye = floats(eye);
    return true;
}

void pageEyeAngles(const double eye[3], const double center[3], double out[2]) {
    // Set first, so that an early return leaves NaN in both as the sign of no answer.
    out[0] = out[1] = NAN;
    if (!(pageCameraDistance(eye, center) > 0)) return;  // not finite, or no direction to take
    const OrbitAngles a = orbitAnglesOf(floats(eye), floats(center));
    out[0] = a.yaw;
    out[1] = a.pitch;
}

bool setPageOrbit(const double center[3], double yaw, double pitch) {
    if (!orbitFits(center, yaw, pitch)) return false;
    // Must be measured before setOrbit moves the centre, or the old eye would be measured against
    // the new centre and the distance would change.
    const double r = camera.distance();
    setOrbit(center, yaw, pitch);
    camera.placeEye(r);
    return true;
}

void resetPageScene() {
    resetScene();
    initScene();
}
