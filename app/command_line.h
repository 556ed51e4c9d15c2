// The program's own part of the command line: --help, --version and the
// window's -geometry. Everything else goes to GLUT as it stands.
#pragma once

// Answers --help (or -h) and --version wherever they stand, before GLUT
// (which needs a display) sees the command line. Returns whether it did.
bool answeredInfoOption(int argc, char** argv);

// What an X geometry string, [=][W{xX}H][{+-}X{+-}Y], asks of the window.
// Size and offset count only in pairs, as GLUT reads them; a size with a
// zero in it asks for nothing. A negative offset counts from the right or
// bottom edge of the screen to the window's far edge.
struct GeometryRequest {
    bool hasSize;
    int  width, height;
    bool hasPosition;
    int  x, y;
    bool fromRight, fromBottom;
};

// The request of one geometry string; nothing at all for a malformed one.
GeometryRequest parseGeometry(const char* text);

// Takes every -geometry and its value out of the command line, so that GLUT
// never reads them, and returns the request of the last one.
GeometryRequest takeGeometryOption(int* argc, char** argv);

// The window's size and position on the screen.
struct WindowPlacement {
    int width, height, x, y;
};

// The start placement with the request applied, on a screen of this size.
WindowPlacement placeWindow(const GeometryRequest& request, WindowPlacement start,
                            int screenWidth, int screenHeight);
