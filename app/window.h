// The window and the GL state the program starts with, as main and the
// frame benchmark both open them.
#pragma once

#include "app/command_line.h"

// GLUT's start-up and the one window: -geometry taken from the command line
// (as GLUT's own options are), the display mode, size, position and title.
// Returns where the window was placed.
WindowPlacement openWindow(int* argc, char** argv);
// A black clear colour, the depth test, and the scene built once.
void startScene();
