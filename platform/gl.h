// The one place that includes the OpenGL, GLU and GLUT headers. In the
// page, our own forms stand in for the calls the browser's emulation lacks.
#pragma once

#if defined(__EMSCRIPTEN__)
#include "platform/web/web_gl.h"
#elif defined(__APPLE__)
#include <GLUT/glut.h>
#else
#include <GL/glut.h>
#endif
