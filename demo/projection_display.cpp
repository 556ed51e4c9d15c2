#include "demo/projection_display.h"

#include "geometry/pi.h"
#include "platform/gl.h"
#include "scene/scene.h"
#include "solids/tripod.h"

namespace {

void drawVertex(Vec3 p) { glVertex3d(p.x, p.y, p.z); }

// Draws a solid in white, then its projection in blue at width 3, and
// returns the projected copy for the rays. The width is back at 1 after.
template <typename Solid>
Solid drawSolidAndImage(const Solid& solid) {
    glColor3f(1, 1, 1);
    glLineWidth(1);
    solid.draw();
    updateProjection();
    Solid image = solid.copy();
    image.transform(projection.current);
    glLineWidth(3);
    glColor3f(0, 0, 1);
    image.draw();
    glLineWidth(1);
    return image;
}

// One GL_LINES batch from every vertex of a solid to its image.
template <int N>
void drawRays(const Vec3 (&from)[N], const Vec3 (&to)[N]) {
    glColor3f(0, 1, 0);
    glBegin(GL_LINES);
        for (int n = 0; n < N; ++n) {
            drawVertex(from[n]);
            drawVertex(to[n]);
        }
    glEnd();
}

// The selected solid's demonstration; null for a number that names no solid.
const SolidDemo* selectedDemo() {
    return selectedSolid >= 1 && selectedSolid <= kSolidCount ? &kSolidDemos[selectedSolid - 1] : nullptr;
}

}  // namespace

void turnCube(Matrix4 m)        { cube.transform(m); }
void turnIcosahedron(Matrix4 m) { icosahedron.transform(m); }

void setupDemo() {
    projectionDirection.set(0, 0, 2);
    projection.reset();
    updateProjection();
    projection.current.set(3, 3, 0);
    cube.setVertex(1, 1, 1, 1);
    cube.setVertex(2, 3, 1, 1);
    cube.setVertex(3, 1, 3, 1);
    cube.setVertex(4, 1, 1, 3);
    cube.complete();
    icosahedron.build(2, 2, 2);
}

void updateProjection() { projection.current = projectionOfDirection(); }

Matrix4 projectionOfDirection() {
    Matrix4 m = projection.current;
    m.set(1, 3, projectionDirection.x / projectionDirection.z);
    m.set(2, 3, projectionDirection.y / projectionDirection.z);
    return m;
}

void drawDemo() {
    drawDirectionSymbol();
    glColor3f(1, 1, 1);
    if (const SolidDemo* demo = selectedDemo()) demo->draw();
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

void drawCubeDemo() {
    const Cube image = drawSolidAndImage(cube);
    if (showRays == 1) drawRays(cube.vertex, image.vertex);
}

void drawIcosahedronDemo() {
    const Icosahedron image = drawSolidAndImage(icosahedron);
    if (showRays == 1) drawRays(icosahedron.vertex, image.vertex);
}

void drawTripodDemo() {
    Tripod tripod;
    tripod.build(2, 2);
    const Tripod image = drawSolidAndImage(tripod);
    if (showRays != 1) return;
    glColor3f(0, 1, 0);
    Segment ray[4];
    ray[0].set(tripod.xLeg.start, image.xLeg.start);
    ray[1].set(tripod.xLeg.end, image.xLeg.end);
    ray[2].set(tripod.yLeg.end, image.yLeg.end);
    ray[3].set(tripod.zLeg.end, image.zLeg.end);
    for (const Segment& r : ray) r.draw();
}

void rotateSolid(float step) {
    rotation.reset();
    rotation.rotateX(step * 2 * kPi / 180);
    rotation.rotateY(step * 3 * kPi / 180);
    rotation.rotateZ(step * 5 * kPi / 180);
    const SolidDemo* demo = selectedDemo();
    if (demo && demo->turn) demo->turn(rotation.current);
}
