// Our forms of the GL, GLU and GLUT calls that Emscripten's GL emulation
// lacks or gets wrong. The drawing code keeps calling the usual names; in
// the web build these macros route those calls here.
#pragma once

#include "platform/web/web_gl_forms.h"

#define glVertex3d     webVertex3d
#define glLineWidth    webLineWidth
#define glBegin        webBegin
#define glEnd          webEnd
#define glColor3f      webColor3f
#define glMatrixMode   webMatrixMode
#define glLoadIdentity webLoadIdentity
#define glPushMatrix   webPushMatrix
#define glPopMatrix    webPopMatrix
#define glTranslated   webTranslated
#define glRotated      webRotated
#define glScaled       webScaled
#define glFlush        webFlush
#define gluLookAt      webLookAt
#define gluPerspective webPerspective
#define glutWireSphere webWireSphere
#define glutSolidCone  webSolidCone
