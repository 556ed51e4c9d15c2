// Every GL, GLU and GLUT-shape call the drawing code makes, listed once:
// X(name, form, parameters, arguments). In the page each name is routed to
// its form, our own over WebGL (platform/web/web_gl.h declares the routes,
// web_gl_forms.h the forms, web_gl.cpp defines them); the tests' recording
// stand-in defines every name (tests/support/gl_recorder.cpp). The types
// are GL's, from whichever GL headers are in use.
#pragma once

// Expands to one use of the macro X for each row, so the code that includes this decides what a
// row becomes, such as a declaration or a forwarding call. The parameters carry the types, and the
// arguments repeat the same names in the same order for passing on, so the two must be changed
// together. Both are in parentheses to keep their commas inside one macro argument: (x, y, z)
// arrives whole and can follow a function's name as its call list. No return type is listed, as
// these calls return void. Each line but the last needs its closing backslash.
#define VELTRANO_GL_CALLS(X)                                                                                   \
    X(glBegin, webBegin, (GLenum mode), (mode))                                                               \
    X(glEnd, webEnd, (), ())                                                                                  \
    X(glVertex3d, webVertex3d, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                               \
    X(glColor3f, webColor3f, (GLfloat r, GLfloat g, GLfloat b), (r, g, b))                                    \
    X(glLineWidth, webLineWidth, (GLfloat width), (width))                                                    \
    X(glMatrixMode, webMatrixMode, (GLenum mode), (mode))                                                     \
    X(glLoadIdentity, webLoadIdentity, (), ())                                                                \
    X(glPushMatrix, webPushMatrix, (), ())                                                                    \
    X(glPopMatrix, webPopMatrix, (), ())                                                                      \
    X(glTranslated, webTranslated, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                           \
    X(glRotated, webRotated, (GLdouble angle, GLdouble x, GLdouble y, GLdouble z), (angle, x, y, z))          \
    X(glScaled, webScaled, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                                   \
    X(glViewport, webViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))      \
    X(glClear, webClear, (GLbitfield mask), (mask))                                                           \
    X(glClearColor, webClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))                \
    X(glEnable, webEnable, (GLenum capability), (capability))                                                 \
    X(glDepthMask, webDepthMask, (GLboolean flag), (flag))                                                    \
    X(glFlush, webFlush, (), ())                                                                              \
    X(gluLookAt, webLookAt,                                                                                   \
      (GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz, GLdouble ux, GLdouble uy, \
       GLdouble uz),                                                                                          \
      (ex, ey, ez, cx, cy, cz, ux, uy, uz))                                                                   \
    X(gluPerspective, webPerspective, (GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar),        \
      (fovy, aspect, zNear, zFar))                                                                            \
    X(glutWireSphere, webWireSphere, (GLdouble radius, GLint slices, GLint stacks), (radius, slices, stacks)) \
    X(glutSolidCone, webSolidCone, (GLdouble base, GLdouble height, GLint slices, GLint stacks),              \
      (base, height, slices, stacks))
