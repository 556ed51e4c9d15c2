// GL, GLU and GLUT as the program sees them in the page: the types, the
// constants and exactly the calls it makes, ours over WebGL and the page's
// events. The drawing code keeps calling the usual names; these macros
// route them to our forms.
#pragma once

#include "platform/web/web_gl_forms.h"
#include "platform/web/web_glut.h"

typedef unsigned int GLenum;
typedef unsigned int GLbitfield;
typedef int          GLint;
typedef int          GLsizei;
typedef float        GLfloat;
typedef double       GLdouble;

constexpr GLenum GL_LINES = 0x0001, GL_LINE_LOOP = 0x0002, GL_LINE_STRIP = 0x0003;
constexpr GLenum GL_TRIANGLES = 0x0004, GL_TRIANGLE_STRIP = 0x0005, GL_TRIANGLE_FAN = 0x0006;
constexpr GLenum GL_MODELVIEW = 0x1700, GL_PROJECTION = 0x1701;
constexpr GLenum GL_DEPTH_TEST = 0x0B71;
constexpr GLbitfield GL_DEPTH_BUFFER_BIT = 0x0100, GL_COLOR_BUFFER_BIT = 0x4000;

#define glBegin        webBegin
#define glEnd          webEnd
#define glVertex3d     webVertex3d
#define glColor3f      webColor3f
#define glLineWidth    webLineWidth
#define glMatrixMode   webMatrixMode
#define glLoadIdentity webLoadIdentity
#define glPushMatrix   webPushMatrix
#define glPopMatrix    webPopMatrix
#define glTranslated   webTranslated
#define glRotated      webRotated
#define glScaled       webScaled
#define glViewport     webViewport
#define glClear        webClear
#define glClearColor   webClearColor
#define glEnable       webEnable
#define glFlush        webFlush
#define gluLookAt      webLookAt
#define gluPerspective webPerspective
#define glutWireSphere webWireSphere
#define glutSolidCone  webSolidCone
