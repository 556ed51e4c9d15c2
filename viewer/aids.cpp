// The orientation aids: centre marker, grid and axes.
#include "viewer/aids.h"

#include "platform/gl.h"
#include "viewer/camera.h"

void Camera::drawMarker() const {
    if (showMarker != 1) return;
    // No colour of its own: the marker takes whatever the last frame left current.
    glPushMatrix();
        // The marker follows the centre, so it moves with each pan.
        glTranslated(center.x, center.y, center.z);
        glutWireSphere(0.1, 10, 10);
    glPopMatrix();
}

void Camera::drawGrid() const {
    // Ten units either way in all three planes gives 21 positions and 42 lines a plane, 126 lines
    // in total.
    if (showGrid == 1) drawGridPlanes(1, 1, 1, 10);
}

void Camera::drawAxes() const {
    if (showAxes == 1) drawAxisArrows(1, 1, 1, 4);
}

// A plane is drawn only if its argument is exactly 1. The loops emit vertices inside one open
// glBegin, so no matrix change may be put between them.
void drawGridPlanes(int planeZ, int planeX, int planeY, int extent) {
    const double e = extent;
    glColor3f(0.2f, 0.2f, 0.2f);
    glBegin(GL_LINES);
        if (planeZ == 1)
            for (int j = -extent; j <= extent; ++j) {
                // For each j, one line runs along x at height j and one along y at x = j; the
                // other two planes follow the same pattern.
                glVertex3d(-e, j, 0); glVertex3d(e, j, 0);
                glVertex3d(j, -e, 0); glVertex3d(j, e, 0);
            }
        if (planeX == 1)
            for (int j = -extent; j <= extent; ++j) {
                glVertex3d(0, -e, j); glVertex3d(0, e, j);
                glVertex3d(0, j, -e); glVertex3d(0, j, e);
            }
        if (planeY == 1)
            for (int j = -extent; j <= extent; ++j) {
                glVertex3d(-e, 0, j); glVertex3d(e, 0, j);
                glVertex3d(j, 0, -e); glVertex3d(j, 0, e);
            }
    glEnd();
}

// The push and pop around each cone keep its move and turn from reaching the next axis and leave
// the matrix stack balanced.
void drawAxisArrows(int axisX, int axisY, int axisZ, int length) {
    const double l = length;
    glColor3f(0.5f, 0.5f, 0.5f);
    if (axisX == 1) {
        glBegin(GL_LINES);
            glVertex3d(0, 0, 0); glVertex3d(l, 0, 0);
        glEnd();
        glPushMatrix();
            glTranslated(l, 0, 0);
            // GLUT's cone points along +z. A quarter turn about y brings it to +x; being the later
            // call, it acts on the cone before the translation does.
            glRotated(90, 0, 1, 0);
            glutSolidCone(0.1, 0.5, 12, 9);
        glPopMatrix();
    }
    if (axisY == 1) {
        glBegin(GL_LINES);
            glVertex3d(0, 0, 0); glVertex3d(0, l, 0);
        glEnd();
        glPushMatrix();
            glTranslated(0, l, 0);
            // The turn is negative because +90 about x would take +z to -y.
            glRotated(-90, 1, 0, 0);
            glutSolidCone(0.1, 0.6, 12, 9);
        glPopMatrix();
    }
    if (axisZ == 1) {
        glColor3f(0.3f, 0.3f, 0.9f);
        glBegin(GL_LINES);
            glVertex3d(0, 0, 0); glVertex3d(0, 0, 1.5 * l);
        glEnd();
        glPushMatrix();
            // This cone already points along +z and needs no turn. For length 4 the line ends at 6
            // and the cone's tip is at 6.5.
            glTranslated(0, 0, 1.5 * l);
            glutSolidCone(0.1, 0.5, 12, 9);
        glPopMatrix();
    }
}
