/*
 * Draws an edge and moves it by transforming its two end points separately.
 */
#include "geometry/segment.h"

#include "platform/gl.h"

void Segment::draw() const {
    glBegin(GL_LINES);
        glVertex3d(start.x, start.y, start.z);
        glVertex3d(end.x, end.y, end.z);
    glEnd();
}

void Segment::transform(Matrix4 m) {
    start.transform(m);
    end.transform(m);
}
