// The one place that includes the OpenGL, GLU and GLUT headers. In the
// page, our own GL, GLU and GLUT over WebGL stand in for them.
#pragma once

#if defined(__EMSCRIPTEN__)
#include "platform/web/web_gl.h"
#elif defined(__APPLE__)
#include <GLUT/glut.h>
#else
#include <GL/glut.h>
#endif
