// The floors' frame: a clear, one line of width 1, one of width 3 and a
// swap. Drawing anything makes the renderer build its pipeline, which any
// drawing program pays for; a floor that only cleared would not.
#pragma once

#include "platform/gl.h"

inline void drawFloorFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glLineWidth(1);
    glBegin(GL_LINES);
        glVertex3d(-0.5, 0, 0); glVertex3d(0.5, 0, 0);
    glEnd();
    glLineWidth(3);
    glBegin(GL_LINES);
        glVertex3d(0, -0.5, 0); glVertex3d(0, 0.5, 0);
    glEnd();
    glLineWidth(1);
    glFlush();
    glutSwapBuffers();
}
