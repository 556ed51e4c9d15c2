/*
 * Gathers fixed-function drawing into indexed vertices that can be handed over in few calls.
 * Matrix calls replace the top of the stack in force and mark the combined matrix stale; begin and
 * vertex collect a batch, and end turns it into lines or triangles whose vertices carry the slot
 * of their matrix, so that batches under different matrices can wait together. When a buffer or
 * the matrix table is full, or the viewport changes, the flush callback is called, and drawn()
 * empties what was gathered. start() comes before any drawing, since it sets the identity
 * matrices.
 */
#include "platform/web/fixed_function.h"

#include <cmath>
#include <initializer_list>

namespace fixed {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Element (row, column) of m.
float& at(Matrix& m, int row, int column) { return m.m[column * 4 + row]; }
float  at(const Matrix& m, int row, int column) { return m.m[column * 4 + row]; }

// v / |v| in float, |v| through a double square root as C's sqrt takes it.
void normalize(float v[3]) {
    const float r = static_cast<float>(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
    // A zero vector stays zero instead of becoming NaN. lookAt can meet one when up is parallel to
    // the line of sight and their cross product vanishes.
    if (r == 0) return;
    for (int k = 0; k < 3; ++k) v[k] /= r;
}

// out must not be a or b: out[0] is written before a[0] and b[0] are read.
void cross(const float a[3], const float b[3], float out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

Matrix identity() {
    Matrix m{};
    for (int k = 0; k < 4; ++k) at(m, k, k) = 1;
    return m;
}

Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix p;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            at(p, r, c) = at(a, r, 0) * at(b, 0, c) + at(a, r, 1) * at(b, 1, c) + at(a, r, 2) * at(b, 2, c) +
                          at(a, r, 3) * at(b, 3, c);
    return p;
}

Matrix translated(const Matrix& m, float x, float y, float z) {
    Matrix t = m;
    // Under a scaling by (-1, -1, 1), a translation by (-2, -2, 0) makes column 4 (2, 2, 0),
    // because the offset goes through the matrix already there.
    for (int r = 0; r < 4; ++r) at(t, r, 3) = at(m, r, 0) * x + at(m, r, 1) * y + at(m, r, 2) * z + at(m, r, 3);
    return t;
}

Matrix scaled(const Matrix& m, float x, float y, float z) {
    Matrix s = m;
    for (int r = 0; r < 4; ++r) {
        at(s, r, 0) *= x;
        at(s, r, 1) *= y;
        at(s, r, 2) *= z;
    }
    return s;
}

Matrix rotated(const Matrix& m, float angle, float x, float y, float z) {
    const float mag = std::sqrt(x * x + y * y + z * z);
    if (mag <= 1.0e-4f) return m;  // no axis: no turn
    x /= mag;
    y /= mag;
    z /= mag;
    const float s = static_cast<float>(std::sin(angle * kPi / 180.0));
    const float c = static_cast<float>(std::cos(angle * kPi / 180.0));
    const float one = 1.0f - c;
    Matrix r = identity();
    // For 90 degrees about (0, 0, 1), s is 1 and c about 0: entry (1,0) is 1 and (0,1) is -1,
    // which turns +x toward +y.
    at(r, 0, 0) = one * x * x + c;
    at(r, 0, 1) = one * x * y - z * s;
    at(r, 0, 2) = one * z * x + y * s;
    at(r, 1, 0) = one * x * y + z * s;
    at(r, 1, 1) = one * y * y + c;
    at(r, 1, 2) = one * y * z - x * s;
    at(r, 2, 0) = one * z * x - y * s;
    at(r, 2, 1) = one * y * z + x * s;
    at(r, 2, 2) = one * z * z + c;
    return multiply(m, r);
}

Matrix lookAt(const Matrix& m, double ex, double ey, double ez, double cx, double cy, double cz,
              double ux, double uy, double uz) {
    float forward[3] = {static_cast<float>(cx - ex), static_cast<float>(cy - ey), static_cast<float>(cz - ez)};
    float up[3] = {static_cast<float>(ux), static_cast<float>(uy), static_cast<float>(uz)};
    float side[3];
    normalize(forward);
    cross(forward, up, side);
    normalize(side);
    // The up passed in need not be perpendicular to the line of sight; this one is, and it has
    // length 1 because side and forward are perpendicular unit vectors.
    cross(side, forward, up);
    Matrix view = identity();
    for (int c = 0; c < 3; ++c) {
        at(view, 0, c) = side[c];
        at(view, 1, c) = up[c];
        at(view, 2, c) = -forward[c];
    }
    // The translation is multiplied in last, so it acts on a point first: the eye moves to the
    // origin, then the axes turn, with the line of sight along -z.
    return translated(multiply(m, view), static_cast<float>(-ex), static_cast<float>(-ey), static_cast<float>(-ez));
}

Matrix perspective(const Matrix& m, double fovy, double aspect, double zNear, double zFar) {
    const double radians = fovy / 2 * kPi / 180;
    const double depth = zFar - zNear;
    const double sine = std::sin(radians);
    if (depth == 0 || sine == 0 || aspect == 0) return m;  // no frustum: GLU changes nothing
    const double cotangent = std::cos(radians) / sine;
    Matrix frustum{};
    at(frustum, 0, 0) = static_cast<float>(cotangent / aspect);
    at(frustum, 1, 1) = static_cast<float>(cotangent);
    // With zNear 1 and zFar 3 this is -2 and entry (2,3) is -3. A point at z = -1 gets clip z -1
    // and w 1, one at z = -3 gets 3 and 3, so after division depth runs from -1 to 1. The -1 in
    // the last row makes w the distance in front of the eye.
    at(frustum, 2, 2) = static_cast<float>(-(zFar + zNear) / depth);
    at(frustum, 3, 2) = -1;
    at(frustum, 2, 3) = static_cast<float>(-2 * zNear * zFar / depth);
    return multiply(m, frustum);
}

void transform(const Matrix& m, float x, float y, float z, float out[4]) {
    for (int r = 0; r < 4; ++r) out[r] = at(m, r, 0) * x + at(m, r, 1) * y + at(m, r, 2) * z + at(m, r, 3);
}

// viewport and flush keep what they hold. Stack entries above the first need no setup, because
// pushMatrix fills an entry before it becomes the top.
void Pipeline::start() {
    modelview[0] = projection[0] = identity();
    modelviewDepth = projectionDepth = 0;
    matrixMode = kModelview;
    colour[0] = colour[1] = colour[2] = 1;
    lineWidth = 1;
    pixelRatio = 1;
    inBatch = false;
    drawn();
}

Matrix* Pipeline::stack() { return matrixMode == kProjection ? projection : modelview; }
int&    Pipeline::depth() { return matrixMode == kProjection ? projectionDepth : modelviewDepth; }
Matrix& Pipeline::top()   { return stack()[depth()]; }

// The product is formed again only when something is next drawn, so a run of matrix calls with no
// drawing between them takes one slot of the table, not one each.
void Pipeline::matrixChanged() { matrixCurrent = false; }

void Pipeline::setMatrixMode(unsigned mode) {
    if (mode == kModelview || mode == kProjection) matrixMode = mode;
}

void Pipeline::loadIdentity() {
    top() = identity();
    matrixChanged();
}

// A push beyond the stack or a pop of its last matrix does nothing, as GL
// refuses them (with an error the program never asks for).
void Pipeline::pushMatrix() {
    if (depth() + 1 >= static_cast<int>(kStackDepth)) return;
    // The new top equals the old one, so the combined matrix stays valid and is not marked stale.
    stack()[depth() + 1] = top();
    ++depth();
}

void Pipeline::popMatrix() {
    if (depth() == 0) return;
    --depth();
    matrixChanged();
}

void Pipeline::translate(double x, double y, double z) {
    top() = translated(top(), static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    matrixChanged();
}

void Pipeline::rotate(double angle, double x, double y, double z) {
    top() = rotated(top(), static_cast<float>(angle), static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    matrixChanged();
}

void Pipeline::scale(double x, double y, double z) {
    top() = scaled(top(), static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    matrixChanged();
}

void Pipeline::lookAt(double ex, double ey, double ez, double cx, double cy, double cz, double ux, double uy, double uz) {
    // The qualifier is needed: inside the class the bare name means this member, not the free
    // function.
    top() = fixed::lookAt(top(), ex, ey, ez, cx, cy, cz, ux, uy, uz);
    matrixChanged();
}

void Pipeline::perspective(double fovy, double aspect, double zNear, double zFar) {
    top() = fixed::perspective(top(), fovy, aspect, zNear, zFar);
    matrixChanged();
}

void Pipeline::setColour(float r, float g, float b) {
    colour[0] = r;
    colour[1] = g;
    colour[2] = b;
}

void Pipeline::setLineWidth(float width) {
    if (width > 0) lineWidth = width;  // GL refuses a width of 0 or less
}

void Pipeline::setViewport(int x, int y, int width, int height) {
    if (width < 0 || height < 0) return;  // refused, as GL does
    if (vertexCount && flush) flush(*this);  // the shifts gathered so far are in the old viewport's pixels
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = width;
    viewport[3] = height;
}

void Pipeline::drawn() {
    vertexCount = indexCount = runCount = matrixCount = 0;
    // The matrix table is emptied too, so the next primitive must store its matrix again even if
    // no matrix call came between.
    matrixCurrent = false;
}

int Pipeline::currentMatrix() {
    if (!matrixCurrent) {
        // Waiting vertices refer to matrices by slot, so a full table cannot be overwritten until
        // they have been drawn.
        if (matrixCount == kMaxMatrices && flush) flush(*this);
        if (matrixCount == kMaxMatrices) drawn();  // nobody to draw it: dropped
        matrices[matrixCount++] = multiply(projection[projectionDepth], modelview[modelviewDepth]);
        matrixCurrent = true;
    }
    return static_cast<int>(matrixCount) - 1;
}

bool Pipeline::room(std::size_t vertices, std::size_t indices) {
    const auto fits = [&] {
        // One run is enough to ask for, as each caller then adds indices of a single kind.
        return vertexCount + vertices <= kMaxVertices && indexCount + indices <= kMaxIndices && runCount < kMaxRuns;
    };
    if (fits()) return true;
    if (flush) flush(*this);
    if (!fits()) drawn();  // nobody to draw it: dropped
    // Still false when the request is larger than the empty buffers; the caller then skips the
    // primitive.
    return fits();
}

void Pipeline::addIndex(std::uint16_t index, Kind kind) {
    // Neighbouring primitives of one kind share a run; a change of kind opens a new one at the
    // present end of the indices, which keeps the drawing order.
    if (runCount == 0 || runs[runCount - 1].kind != kind) runs[runCount++] = {kind, indexCount, 0};
    indices[indexCount++] = index;
    ++runs[runCount - 1].count;
}

void Pipeline::begin(unsigned mode) {
    inBatch = true;
    batchMode = mode;
    batchCount = 0;
}

void Pipeline::vertex(double x, double y, double z) {
    if (!inBatch || batchCount == kMaxBatch) return;  // GL ignores a vertex outside a batch
    batch[batchCount][0] = static_cast<float>(x);
    batch[batchCount][1] = static_cast<float>(y);
    batch[batchCount][2] = static_cast<float>(z);
    ++batchCount;
}

void Pipeline::end() {
    if (!inBatch) return;
    inBatch = false;
    const std::size_t n = batchCount;
    switch (batchMode) {
        case kLines:
            for (std::size_t k = 0; k + 1 < n; k += 2) emitSegment(k, k + 1);  // a lone last vertex is dropped
            break;
        case kLineStrip:
        case kLineLoop:
            for (std::size_t k = 0; k + 1 < n; ++k) emitSegment(k, k + 1);
            // Four vertices give 0-1, 1-2, 2-3 and then 3-0 here. A single vertex has no edge to
            // close.
            if (batchMode == kLineLoop && n > 1) emitSegment(n - 1, 0);
            break;
        case kTriangles:
        case kTriangleStrip:
        case kTriangleFan:
            emitTriangles();
            break;
        default:
            break;  // points and polygons: the program draws none
    }
}

namespace {

// The window-space step from a to b (clip coordinates) over a viewport of
// w x h, of the part of the line in front of the eye.
void windowStep(float a[4], float b[4], int w, int h, double& dx, double& dy) {
    const float front = 1e-6f;
    // An end with w below the limit is moved along the line to where w reaches it, since dividing
    // by a negative w would mirror the point. With w of -1 at a and 1 at b, t is about 0.5 and a
    // moves to the middle. Both arrays are changed, so callers pass scratch copies.
    if (a[3] < front && b[3] >= front) {
        const float t = (front - a[3]) / (b[3] - a[3]);
        for (int k = 0; k < 4; ++k) a[k] += (b[k] - a[k]) * t;
    } else if (b[3] < front && a[3] >= front) {
        const float t = (front - b[3]) / (a[3] - b[3]);
        for (int k = 0; k < 4; ++k) b[k] += (a[k] - b[k]) * t;
    }
    // Clip space is 2 units across, so these are twice the step in pixels; only their sizes
    // relative to each other are used.
    dx = (static_cast<double>(b[0]) / b[3] - static_cast<double>(a[0]) / a[3]) * w;
    dy = (static_cast<double>(b[1]) / b[3] - static_cast<double>(a[1]) / a[3]) * h;
}

}  // namespace

void Pipeline::emitSegment(std::size_t from, std::size_t to) {
    const float width = lineWidth * pixelRatio;
    // A width of 3 at a pixel ratio of 1.5 is 4.5 and gives 5 copies, as lround takes halves away
    // from zero. Widths below 1.5 still give one.
    const int copies = width < 1.5f ? 1 : static_cast<int>(std::lround(width));
    if (!room(2 * copies, 2 * copies)) return;
    // Asked for after room, because a flush there empties the matrix table and would leave an
    // earlier slot number pointing at nothing.
    const int matrix = currentMatrix();
    const float* a = batch[from];
    const float* b = batch[to];
    // Copies side by side across the minor axis: y for a line wider than tall.
    bool acrossX = false;
    if (copies > 1) {
        float ca[4], cb[4];
        transform(matrices[matrix], a[0], a[1], a[2], ca);
        transform(matrices[matrix], b[0], b[1], b[2], cb);
        double dx = 0, dy = 0;
        windowStep(ca, cb, viewport[2], viewport[3], dx, dy);
        // A steep line is widened in x and a flat one in y; at equal steps y is used.
        acrossX = std::fabs(dy) > std::fabs(dx);
    }
    for (int k = 0; k < copies; ++k) {
        // Centres the copies on the line: three get -1, 0 and 1, two get -0.5 and 0.5, and a
        // single one gets 0.
        const float shift = static_cast<float>(k) - static_cast<float>(copies - 1) / 2;
        for (const float* p : {a, b}) {
            vertices[vertexCount] = {p[0], p[1], p[2], colour[0], colour[1], colour[2], static_cast<float>(matrix),
                                     acrossX ? shift : 0.0f, acrossX ? 0.0f : shift};
            addIndex(static_cast<std::uint16_t>(vertexCount++), Kind::Lines);
        }
    }
}

void Pipeline::emitTriangles() {
    const std::size_t n = batchCount;
    if (n < 3) return;
    // Five vertices make one separate triangle, with the last two left unused, but three triangles
    // as a strip or a fan.
    const std::size_t triangles = batchMode == kTriangles ? n / 3 : n - 2;
    if (!room(n, 3 * triangles)) return;
    const int matrix = currentMatrix();
    // Read after currentMatrix, which may flush and set vertexCount back to 0; an earlier value
    // would point the indices at the wrong vertices.
    const std::size_t base = vertexCount;
    for (std::size_t k = 0; k < n; ++k) {
        const float* p = batch[k];
        vertices[vertexCount++] = {p[0], p[1], p[2], colour[0], colour[1], colour[2], static_cast<float>(matrix), 0, 0};
    }
    for (std::size_t t = 0; t < triangles; ++t) {
        std::size_t corner[3];
        if (batchMode == kTriangles) {
            corner[0] = 3 * t, corner[1] = 3 * t + 1, corner[2] = 3 * t + 2;
        } else if (batchMode == kTriangleStrip) {  // every other one turned, to keep the winding
            // t = 0 gives 0, 1, 2; t = 1 gives 2, 1, 3; t = 2 gives 2, 3, 4.
            corner[0] = t + t % 2, corner[1] = t + 1 - t % 2, corner[2] = t + 2;
        } else {
            // The triangles of a fan share vertex 0: t = 1 gives 0, 2, 3.
            corner[0] = 0, corner[1] = t + 1, corner[2] = t + 2;
        }
        for (std::size_t c : corner) addIndex(static_cast<std::uint16_t>(base + c), Kind::Triangles);
    }
}

}  // namespace fixed
