/*
 * Draws the outline; GL_LINE_LOOP itself adds the edge from corner 3 to 0.
 */
#include "geometry/quad.h"

#include "platform/gl.h"

void Quad::draw() const {
    glBegin(GL_LINE_LOOP);
        for (const Vec3& c : corner) glVertex3d(c.x, c.y, c.z);
    glEnd();
}
