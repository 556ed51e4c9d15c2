// The program's state as the page reads it: one named field each, written
// once here. The page's script takes the names and widths from
// pageStateLayout() and the values from the buffer that writePageState fills.
#pragma once

#include <type_traits>

#include "demo/projection_display.h"
#include "demo/switches.h"
#include "scene/scene.h"
#include "web/page_text.h"

// Then, after these, one field of one number for each switch of
// kSwitches, by its field's name.
#define VELTRANO_PAGE_STATE(X)                \
    X(direction, projectionDirection)         \
    X(matrix, projectionOfDirection())        \
    X(solid, selectedSolid)                   \
    X(distance, camera.distance())            \
    X(eye, camera.eye)                        \
    X(center, camera.center)                  \
    X(yaw, cameraYaw)                         \
    X(pitch, cameraPitch)                     \
    X(goal, goalDirection)

// How many numbers a field of each type takes.
template <typename T> struct PageStateWidth;
template <> struct PageStateWidth<int>     : std::integral_constant<int, 1> {};
template <> struct PageStateWidth<float>   : std::integral_constant<int, 1> {};
template <> struct PageStateWidth<Vec3>    : std::integral_constant<int, 3> {};
template <> struct PageStateWidth<Matrix4> : std::integral_constant<int, 16> {};

#define VELTRANO_PAGE_STATE_WIDTH(name, expr) +PageStateWidth<std::decay_t<decltype(expr)>>::value
// The numbers of all fields together: the buffer's size follows the lists.
constexpr int kPageStateSize = 0 VELTRANO_PAGE_STATE(VELTRANO_PAGE_STATE_WIDTH) + kSwitchCount;

// "direction 3 matrix 16 solid 1 ...": each field's name and width, in order.
using PageStateLayout = PageText<1024>;
PageStateLayout pageStateLayout();
// Every field in order, widened to double.
void writePageState(double (&out)[kPageStateSize]);

// The selected solid's vertices as they are now and their images under the
// projection matrix as the next frame makes it: their count, then x, y, z
// of each vertex in order, then of each image, then 1 and the images under
// the goal's matrix as its outline is drawn, or 0 when there is no goal; a
// count of 0 when the number names no solid.
constexpr int kSolidPointsSize = 2 + 9 * kMaxSolidVertices;
void writeSolidPoints(double (&out)[kSolidPointsSize]);

// What the picture can show sensibly: a direction whose x and y are within
// kDirectionBound of 0 (a shadow thrown a million units costs a software
// renderer seconds a frame), and a centre whose every coordinate is within
// kCenterBound of 0 (the eye is stored as floats: farther out their spacing
// grows until the eye, 5 to 50 away, rounds onto the centre; at 1e6 it is
// 0.0625).
constexpr float kDirectionBound = 1e6f;
constexpr float kCenterBound = 1e6f;

// The page's setters of the state. The page checks every value first and
// says what it refuses; these take the float nearest each value, and leave
// alone what no check of the page would let through.
void setPageDirection(double x, double y);           // z stays 2; x and y within kDirectionBound
void setPageGoal(double x, double y);                // the same; clearPageGoal() for none
void clearPageGoal();
void setPageSolid(int solid);                        // 1 to kSolidCount
bool setPageSwitch(const char* field, int on);       // a switch of kSwitches, by its field; 0 or 1
// Eye, centre and the orbit angles as they are given, all or nothing: the
// eye strictly between 5 and 50 from the centre, the centre within
// kCenterBound, the pitch within its bound.
bool setPageCamera(const double eye[3], const double center[3], double yaw, double pitch);
// The centre and the orbit angles as they are given, the eye placed as the
// orbit places it, at the distance it has now; the centre and the pitch
// within their bounds.
bool setPageOrbit(const double center[3], double yaw, double pitch);
// |eye - center| as the camera measures it; NaN unless every coordinate is
// a finite float.
float pageCameraDistance(const double eye[3], const double center[3]);
// The yaw and pitch under which the orbit places this eye around this
// centre, as floats; NaN for coordinates that are no finite floats, or an
// eye at the centre.
void pageEyeAngles(const double eye[3], const double center[3], double out[2]);
// The scene as a fresh start of the program has it.
void resetPageScene();
