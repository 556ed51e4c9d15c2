// Our forms of the GL and GLU calls the program makes, and of the two GLUT
// shapes, under names of their own (webBegin for glBegin, and so on, as
// platform/gl_calls.h lists them): web_gl.h routes the usual names here,
// and web_gl.cpp, which calls WebGL by those usual names, defines them.
#pragma once

#include "platform/gl_calls.h"

// GL's types as the program passes them; the same as WebGL's where both have them.
typedef unsigned int GLenum;
typedef unsigned int GLbitfield;
typedef unsigned char GLboolean;
typedef int          GLint;
typedef int          GLsizei;
typedef float        GLfloat;
typedef double       GLdouble;

#define VELTRANO_DECLARE_FORM(name, form, parameters, arguments) void form parameters;
VELTRANO_GL_CALLS(VELTRANO_DECLARE_FORM)
#undef VELTRANO_DECLARE_FORM
