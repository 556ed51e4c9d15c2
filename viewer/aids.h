// The two drawers behind the camera's grid and axes.
#pragma once

#include "viewer/camera.h"

// Grid lines one unit apart over -extent .. extent in the selected planes
// (z = 0, x = 0, y = 0), all in one GL_LINES batch, in grey 0.2.
void drawGridPlanes(int planeZ, int planeX, int planeY, int extent);
// The selected axes from the origin, x and y of the given length in grey,
// z one and a half times as long in blue-grey, each with a cone at its tip.
void drawAxisArrows(int axisX, int axisY, int axisZ, int length);
