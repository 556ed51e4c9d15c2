// The program's state as the page reads it: one named field each, written
// once here. The page's script takes the names and widths from
// pageStateLayout() and the values from the buffer that writePageState fills.
#pragma once

#include <type_traits>

#include "scene/scene.h"
#include "web/page_text.h"

#define VELTRANO_PAGE_STATE(X)                \
    X(direction, projectionDirection)         \
    X(matrix, projection.current)             \
    X(solid, selectedSolid)                   \
    X(distance, camera.distance())            \
    X(eye, camera.eye)                        \
    X(center, camera.center)                  \
    X(yaw, cameraYaw)                         \
    X(pitch, cameraPitch)                     \
    X(marker, camera.showMarker)              \
    X(grid, camera.showGrid)                  \
    X(axes, camera.showAxes)                  \
    X(rays, showRays)                         \
    X(demo, showDemo)

// How many numbers a field of each type takes.
template <typename T> struct PageStateWidth;
template <> struct PageStateWidth<int>     : std::integral_constant<int, 1> {};
template <> struct PageStateWidth<float>   : std::integral_constant<int, 1> {};
template <> struct PageStateWidth<Vec3>    : std::integral_constant<int, 3> {};
template <> struct PageStateWidth<Matrix4> : std::integral_constant<int, 16> {};

#define VELTRANO_PAGE_STATE_WIDTH(name, expr) +PageStateWidth<std::decay_t<decltype(expr)>>::value
// The numbers of all fields together: the buffer's size follows the list.
constexpr int kPageStateSize = 0 VELTRANO_PAGE_STATE(VELTRANO_PAGE_STATE_WIDTH);

// "direction 3 matrix 16 solid 1 ...": each field's name and width, in order.
using PageStateLayout = PageText<1024>;
PageStateLayout pageStateLayout();
// Every field in order, widened to double.
void writePageState(double (&out)[kPageStateSize]);
