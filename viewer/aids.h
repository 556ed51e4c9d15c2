// The aids around the scene, and the two drawers behind the grid and axes.
#pragma once

#include "viewer/camera.h"

// Each aid: its switch in the camera and its drawer, which draws only while
// the switch is 1. The frame draws them in this order.
struct Aid {
    int Camera::*flag;
    void (Camera::*draw)() const;
};

inline constexpr Aid kAids[] = {
    {&Camera::showMarker, &Camera::drawMarker},
    {&Camera::showGrid, &Camera::drawGrid},
    {&Camera::showAxes, &Camera::drawAxes},
};

// Grid lines one unit apart over -extent .. extent in the selected planes
// (z = 0, x = 0, y = 0), all in one GL_LINES batch, in grey 0.2.
void drawGridPlanes(int planeZ, int planeX, int planeY, int extent);
// The selected axes from the origin, x and y of the given length in grey,
// z one and a half times as long in blue-grey, each with a cone at its tip.
void drawAxisArrows(int axisX, int axisY, int axisZ, int length);
