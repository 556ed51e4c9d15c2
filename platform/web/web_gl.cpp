// Built only for the page. The emulation's own calls are made here by their
// real names, so this file includes the forms without web_gl.h's macros.
#include "platform/web/shapes.h"
#include "platform/web/web_gl_forms.h"

namespace {

// The wide lines kept so far, as pairs of ends, up to a capacity far above
// what the program draws wide in one go (30 edges); and of the batch being
// given now, its mode, where it starts, its first and its latest vertex.
constexpr int kWideCapacity = 4096;
GLfloat lineWidth = 1;
bool    inWideBatch;
GLenum  wideMode;
int     batchStart;
int     batchVertices;
GLfloat first[3], latest[3];
GLfloat wide[kWideCapacity][3];
int     wideCount;

bool isLines(GLenum mode) { return mode == GL_LINES || mode == GL_LINE_LOOP || mode == GL_LINE_STRIP; }

void keep(const GLfloat* v) {
    if (wideCount == kWideCapacity) return;
    for (int k = 0; k < 3; ++k) wide[wideCount][k] = v[k];
    ++wideCount;
}

// A vertex of the wide batch: GL_LINES vertices are kept as they come; a
// strip or a loop keeps each segment from the latest vertex to this one.
void keepWideVertex(const GLfloat* v) {
    if (wideMode == GL_LINES) {
        keep(v);
    } else if (batchVertices == 0) {
        for (int k = 0; k < 3; ++k) first[k] = v[k];
    } else {
        keep(latest);
        keep(v);
    }
    for (int k = 0; k < 3; ++k) latest[k] = v[k];
    ++batchVertices;
}

// Ends the wide batch: a loop closes from its latest vertex back to its
// first, and a lone last vertex of GL_LINES is dropped, as GL drops it.
void endWideBatch() {
    if (wideMode == GL_LINE_LOOP && batchVertices > 1) {
        keep(latest);
        keep(first);
    }
    if (wideMode == GL_LINES && (wideCount - batchStart) % 2 == 1) --wideCount;
}

// Draws the kept lines five times: in place and shifted by one pixel left,
// right, up and down, by moving the projection in screen space. The shifts
// across a line make it three pixels wide, as GL's wide lines are.
void drawWideLines() {
    if (wideCount == 0) return;
    GLint viewport[4], matrixMode;
    GLfloat projection[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    const int shift[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    glMatrixMode(GL_PROJECTION);
    for (const auto& s : shift) {
        glLoadIdentity();
        glTranslated(2.0 * s[0] / viewport[2], 2.0 * s[1] / viewport[3], 0);
        glMultMatrixf(projection);
        glBegin(GL_LINES);
            for (int k = 0; k < wideCount; ++k) glVertex3f(wide[k][0], wide[k][1], wide[k][2]);
        glEnd();
    }
    glLoadMatrixf(projection);
    glMatrixMode(static_cast<GLenum>(matrixMode));
    wideCount = 0;
}

GLenum glMode(shapes::Primitive p) {
    switch (p) {
        case shapes::Primitive::LineLoop:      return GL_LINE_LOOP;
        case shapes::Primitive::LineStrip:     return GL_LINE_STRIP;
        case shapes::Primitive::TriangleFan:   return GL_TRIANGLE_FAN;
        case shapes::Primitive::TriangleStrip: return GL_TRIANGLE_STRIP;
    }
    return GL_POINTS;
}

// Hands the shapes' primitives to the emulation.
struct GlSink {
    void begin(shapes::Primitive p)           { glBegin(glMode(p)); }
    void vertex(double x, double y, double z) { glVertex3f(float(x), float(y), float(z)); }
    void end()                                { glEnd(); }
};

}  // namespace

void webVertex3d(GLdouble x, GLdouble y, GLdouble z) {
    const GLfloat v[3] = {float(x), float(y), float(z)};
    if (inWideBatch)
        keepWideVertex(v);
    else
        glVertex3f(v[0], v[1], v[2]);
}

void webLineWidth(GLfloat width) {
    if (width != lineWidth) drawWideLines();
    lineWidth = width;
}

void webBegin(GLenum mode) {
    inWideBatch = lineWidth > 1 && isLines(mode);
    if (!inWideBatch) {
        drawWideLines();
        glBegin(mode);
        return;
    }
    wideMode = mode;
    batchStart = wideCount;
    batchVertices = 0;
}

void webEnd() {
    if (!inWideBatch) {
        glEnd();
        return;
    }
    inWideBatch = false;
    endWideBatch();
}

void webColor3f(GLfloat r, GLfloat g, GLfloat b)                   { drawWideLines(); glColor3f(r, g, b); }
void webMatrixMode(GLenum mode)                                     { drawWideLines(); glMatrixMode(mode); }
void webLoadIdentity()                                              { drawWideLines(); glLoadIdentity(); }
void webPushMatrix()                                                { drawWideLines(); glPushMatrix(); }
void webPopMatrix()                                                 { drawWideLines(); glPopMatrix(); }
void webTranslated(GLdouble x, GLdouble y, GLdouble z)              { drawWideLines(); glTranslated(x, y, z); }
void webRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) { drawWideLines(); glRotated(angle, x, y, z); }
void webScaled(GLdouble x, GLdouble y, GLdouble z)                  { drawWideLines(); glScaled(x, y, z); }
void webFlush()                                                     { drawWideLines(); glFlush(); }

void webLookAt(GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz,
               GLdouble ux, GLdouble uy, GLdouble uz) {
    drawWideLines();
    const shapes::ColumnMatrix view = shapes::lookAt(ex, ey, ez, cx, cy, cz, ux, uy, uz);
    glMultMatrixd(view.m);
}

void webPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    drawWideLines();
    const shapes::ColumnMatrix frustum = shapes::perspective(fovy, aspect, zNear, zFar);
    glMultMatrixd(frustum.m);
}

void webWireSphere(GLdouble radius, GLint slices, GLint stacks) {
    drawWideLines();
    GlSink sink;
    shapes::wireSphere(radius, slices, stacks, sink);
}

void webSolidCone(GLdouble base, GLdouble height, GLint slices, GLint stacks) {
    drawWideLines();
    GlSink sink;
    shapes::solidCone(base, height, slices, stacks, sink);
}
