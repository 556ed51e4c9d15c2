// The one place that includes the OpenGL, GLU and GLUT headers.
#pragma once

#if defined(__APPLE__)
#include <GLUT/glut.h>
#else
#include <GL/glut.h>
#endif
