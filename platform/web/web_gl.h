// GL, GLU and GLUT as the program sees them in the page: the constants and
// exactly the calls it makes, ours over WebGL and the page's events. The
// drawing code keeps calling the usual names; each is routed to our form
// of it (web_gl_forms.h), from the one list of calls.
#pragma once

#include "platform/web/web_gl_forms.h"
#include "platform/web/web_glut.h"

constexpr GLenum GL_LINES = 0x0001, GL_LINE_LOOP = 0x0002, GL_LINE_STRIP = 0x0003;
constexpr GLenum GL_TRIANGLES = 0x0004, GL_TRIANGLE_STRIP = 0x0005, GL_TRIANGLE_FAN = 0x0006;
constexpr GLenum GL_MODELVIEW = 0x1700, GL_PROJECTION = 0x1701;
constexpr GLenum GL_DEPTH_TEST = 0x0B71;
constexpr GLbitfield GL_DEPTH_BUFFER_BIT = 0x0100, GL_COLOR_BUFFER_BIT = 0x4000;
constexpr GLboolean GL_FALSE = 0, GL_TRUE = 1;

// Where the world point (x, y, z) fell in the last frame drawn: its clip
// coordinates through GL's projection and the camera's view the frame was
// drawn with (the last gluLookAt), each product in float as the pipeline
// forms it.
void webPictureClip(float x, float y, float z, float out[4]);

// With more contrast (the page asks for it), the program's dim colours on
// black are drawn lighter, each at least 3 : 1 against black, and the
// shadow, the axes and the rays told apart by their widths as well; off,
// every colour and width is the program's own.
void webSetMoreContrast(bool more);

#define VELTRANO_ROUTE(name, form, parameters, arguments) \
    inline void name parameters { form arguments; }
VELTRANO_GL_CALLS(VELTRANO_ROUTE)
#undef VELTRANO_ROUTE
