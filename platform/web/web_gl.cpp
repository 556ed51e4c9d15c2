// Built only for the page: the real emulation's calls are made here, by
// their own names, so this file includes the headers without the macros.
#include <emscripten.h>

#include <GL/glut.h>

#include "platform/web/shapes.h"

// The macros of web_gl.h are not wanted here; only the declarations.
void webVertex3d(GLdouble x, GLdouble y, GLdouble z);
void webLineWidth(GLfloat width);
void webBegin(GLenum mode);
void webEnd();
void webLookAt(GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz,
               GLdouble ux, GLdouble uy, GLdouble uz);
void webPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);
void webWireSphere(GLdouble radius, GLint slices, GLint stacks);
void webSolidCone(GLdouble base, GLdouble height, GLint slices, GLint stacks);
void webMotionFunc(void (*callback)(int x, int y));

namespace {

// The wide batch being kept: mode, and vertices up to a capacity far above
// the program's widest batch (a face of four corners).
constexpr int kWideCapacity = 1024;
GLfloat lineWidth = 1;
bool    keepingWide;
GLenum  wideMode;
GLfloat wide[kWideCapacity][3];
int     wideCount;

bool isLines(GLenum mode) { return mode == GL_LINES || mode == GL_LINE_LOOP || mode == GL_LINE_STRIP; }

// Draws the kept batch five times: in place and shifted by one pixel left,
// right, up and down, by moving the projection in screen space. The
// shifts across a line make it three pixels wide, as GL's wide lines are.
void drawWideBatch() {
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
        glBegin(wideMode);
            for (int k = 0; k < wideCount; ++k) glVertex3f(wide[k][0], wide[k][1], wide[k][2]);
        glEnd();
    }
    glLoadMatrixf(projection);
    glMatrixMode(static_cast<GLenum>(matrixMode));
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
    void begin(shapes::Primitive p)               { glBegin(glMode(p)); }
    void vertex(double x, double y, double z)     { glVertex3f(float(x), float(y), float(z)); }
    void end()                                    { glEnd(); }
};

void (*motionCallback)(int, int);

void motionNow(int, int) {
    const int x = EM_ASM_INT({ return Browser.mouseX | 0; }, 0);
    const int y = EM_ASM_INT({ return Browser.mouseY | 0; }, 0);
    motionCallback(x, y);
}

}  // namespace

void webVertex3d(GLdouble x, GLdouble y, GLdouble z) {
    if (!keepingWide) {
        glVertex3f(float(x), float(y), float(z));
        return;
    }
    if (wideCount == kWideCapacity) return;
    wide[wideCount][0] = float(x);
    wide[wideCount][1] = float(y);
    wide[wideCount][2] = float(z);
    ++wideCount;
}

void webLineWidth(GLfloat width) { lineWidth = width; }

void webBegin(GLenum mode) {
    keepingWide = lineWidth > 1 && isLines(mode);
    if (!keepingWide) {
        glBegin(mode);
        return;
    }
    wideMode = mode;
    wideCount = 0;
}

void webEnd() {
    if (!keepingWide) {
        glEnd();
        return;
    }
    keepingWide = false;
    drawWideBatch();
}

void webLookAt(GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz,
               GLdouble ux, GLdouble uy, GLdouble uz) {
    const shapes::ColumnMatrix view = shapes::lookAt(ex, ey, ez, cx, cy, cz, ux, uy, uz);
    glMultMatrixd(view.m);
}

void webPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    const shapes::ColumnMatrix frustum = shapes::perspective(fovy, aspect, zNear, zFar);
    glMultMatrixd(frustum.m);
}

void webWireSphere(GLdouble radius, GLint slices, GLint stacks) {
    GlSink sink;
    shapes::wireSphere(radius, slices, stacks, sink);
}

void webSolidCone(GLdouble base, GLdouble height, GLint slices, GLint stacks) {
    GlSink sink;
    shapes::solidCone(base, height, slices, stacks, sink);
}

void webMotionFunc(void (*callback)(int x, int y)) {
    motionCallback = callback;
    glutMotionFunc(callback ? motionNow : nullptr);
}
