// Our forms of the GL, GLU and GLUT calls that Emscripten's GL emulation
// lacks or gets wrong, under names of their own. web_gl.h routes the usual
// names to them; web_gl.cpp, which calls the emulation, includes only this.
#pragma once

#include <GL/glut.h>

// The emulation has no glVertex3d; ours passes the coordinates on as float,
// which is exact for the program's float coordinates widened to double.
void webVertex3d(GLdouble x, GLdouble y, GLdouble z);
// WebGL draws lines 1 pixel wide only: the lines drawn while the width is
// above 1 are kept, and drawn together five times, shifted by a pixel each
// way, before anything that could change how they look: a new width or
// colour, a matrix operation, or the end of the frame.
void webLineWidth(GLfloat width);
void webBegin(GLenum mode);
void webEnd();
void webColor3f(GLfloat r, GLfloat g, GLfloat b);
void webMatrixMode(GLenum mode);
void webLoadIdentity();
void webPushMatrix();
void webPopMatrix();
void webTranslated(GLdouble x, GLdouble y, GLdouble z);
void webRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z);
void webScaled(GLdouble x, GLdouble y, GLdouble z);
void webFlush();
// The emulation's gluLookAt gets its arguments wrong and its gluPerspective
// replaces the matrix instead of multiplying it: ours multiply, as GLU does.
void webLookAt(GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz,
               GLdouble ux, GLdouble uy, GLdouble uz);
void webPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);
// Declared by the emulation's glut.h but not implemented.
void webWireSphere(GLdouble radius, GLint slices, GLint stacks);
void webSolidCone(GLdouble base, GLdouble height, GLint slices, GLint stacks);
