/*
 * Drawing starts in drawDemo and passes to drawSolidDemo, which draws the solid, transforms a copy
 * of its vertices by projection.current and draws that copy as the image. The scene's globals
 * carry the state between calls: projectionDirection is turned into matrix entries afresh on each
 * draw of a solid, while rotateSolid changes the stored vertices themselves, so the next draw
 * projects the turned solid. setupDemo has to run first, because it fills the vertex table and
 * gives the matrix the entries that later updates leave alone.
 */
#include "demo/projection_display.h"

#include "geometry/pi.h"
#include "geometry/segment.h"
#include "platform/gl.h"
#include "scene/scene.h"

namespace {

void drawVertex(Vec3 p) { glVertex3d(p.x, p.y, p.z); }

// The rays from every vertex to its image, in green: one GL_LINES batch,
// or each ray a Segment of its own, as the shape says.
void drawRays(const SolidShape& shape, const Wireframe& from, const Wireframe& to) {
    glColor3f(0, 1, 0);
    if (shape.rays == Rays::EachApart) {
        for (int n = 0; n < from.count; ++n) {
            Segment ray;
            ray.set(from.vertex[n], to.vertex[n]);
            ray.draw();
        }
        return;
    }
    glBegin(GL_LINES);
        for (int n = 0; n < from.count; ++n) {
            drawVertex(from.vertex[n]);
            drawVertex(to.vertex[n]);
        }
    glEnd();
}

// Solids are numbered from 1, which is why the lookups subtract 1 once this check has passed; 0
// selects nothing.
bool solidSelected() { return selectedSolid >= 1 && selectedSolid <= kSolidCount; }

}  // namespace

const SolidShape* selectedShape() { return solidSelected() ? &kSolids[selectedSolid - 1] : nullptr; }
const Wireframe*  selectedVertices() { return solidSelected() ? &solids.of[selectedSolid - 1] : nullptr; }

void setupDemo() {
    projectionDirection = kStartDirection;
    // The reset comes before updateProjection, which rewrites just two entries of the matrix it
    // finds. The 0 put in (3,3) below flattens z and outlasts later updates for the same reason.
    projection.reset();
    updateProjection();
    projection.current.set(3, 3, 0);
    for (int s = 0; s < kSolidCount; ++s) solids.of[s] = wireframeOf(kSolids[s]);
}

void updateProjection() { projection.current = projectionOfDirection(); }

Matrix4 projectionOfDirection() { return projectionAlong(projectionDirection); }

Matrix4 projectionAlong(Vec3 d) {
    Matrix4 m = projection.current;
    // x becomes x + z * d.x / d.z, and y likewise. For d = (1, 0, 2) the entries are 0.5 and 0, so
    // the point (0, 0, 4) lands on (2, 0, 0).
    m.set(1, 3, d.x / d.z);
    m.set(2, 3, d.y / d.z);
    return m;
}

void drawGoalShadow(const SolidShape& shape, const Wireframe& solid) {
    // Leaving here also keeps projectionAlong from dividing by a z of 0.
    if (goalDirection.z == 0) return;
    Wireframe goal = solid;
    goal.transform(projectionAlong(goalDirection));
    glColor3f(1, 0.65f, 0);
    glDepthMask(GL_FALSE);
    goal.draw(shape);
    // The mask is GL state that outlives this call: left off, it would also stop the blue image
    // from writing depth and a later glClear from clearing it.
    glDepthMask(GL_TRUE);
}

void drawDemo() {
    drawDirectionSymbol();
    glColor3f(1, 1, 1);
    if (solidSelected()) drawSolidDemo(*selectedShape(), *selectedVertices());
}

void drawDirectionSymbol() {
    const float h = 0.05f;
    Vec3 apex;
    apex.set(1, 1, 5);
    const Vec3 tail = sum(apex, projectionDirection);
    Vec3 corner[4];  // the square around the tail: (h, h), (-h, h), (-h, -h), (h, -h)
    corner[0] = tail; corner[0].add(h, h, 0);
    corner[1] = tail; corner[1].add(-h, h, 0);
    corner[2] = tail; corner[2].add(-h, -h, 0);
    corner[3] = tail; corner[3].add(h, -h, 0);

    glColor3f(1, 0.1f, 0.1f);
    // Mirrored through (2, 2) in x and y, so the beam points along (L.x, L.y, -L.z).
    glPushMatrix();
        // GL applies the call nearest the vertices first, so x goes to -(x - 2) = 2 - x. The apex
        // stays at (1, 1, 5); for the direction (1, 0, 2) the tail (2, 1, 7) goes to (0, 1, 7),
        // and tail to apex is (1, 0, -2).
        glScaled(-1, -1, 1);
        glTranslated(-2, -2, 0);
        glBegin(GL_LINES);
            drawVertex(apex);      drawVertex(tail);
            drawVertex(corner[0]); drawVertex(apex);
            drawVertex(corner[1]); drawVertex(apex);
            drawVertex(corner[2]); drawVertex(apex);
            drawVertex(corner[3]); drawVertex(apex);
            drawVertex(corner[0]); drawVertex(corner[3]);
            drawVertex(corner[3]); drawVertex(corner[2]);
            drawVertex(corner[1]); drawVertex(corner[2]);
            drawVertex(corner[0]); drawVertex(corner[1]);
        glEnd();
    glPopMatrix();
}

void drawSolidDemo(const SolidShape& shape, const Wireframe& solid) {
    glColor3f(1, 1, 1);
    glLineWidth(1);
    solid.draw(shape);
    drawGoalShadow(shape, solid);
    // The goal shadow above does not wait for this: projectionAlong overwrites both entries that
    // depend on a direction, so old ones cannot leak into it.
    updateProjection();
    Wireframe image = solid;
    image.transform(projection.current);
    glLineWidth(3);
    glColor3f(0, 0, 1);
    image.draw(shape);
    glLineWidth(1);
    if (showRays == 1) drawRays(shape, solid, image);
}

void rotateSolid(float step) {
    // The matrix holds this step alone, since the turns so far are already in the vertices. A step
    // of -1 does not exactly undo a step of 1, because the axes are again taken in the order x, y,
    // z and not in reverse.
    rotation.reset();
    rotation.rotateX(step * 2 * kPi / 180);
    rotation.rotateY(step * 3 * kPi / 180);
    rotation.rotateZ(step * 5 * kPi / 180);
    if (solidSelected() && selectedShape()->turning == Turning::Turns) solids.of[selectedSolid - 1].transform(rotation.current);
}
