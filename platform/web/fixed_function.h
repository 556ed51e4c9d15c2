// GL's fixed-function pipeline as far as the program uses it, in plain C++:
// the matrix stacks with float matrices as GL keeps them, the current
// colour and line width, and glBegin ... glEnd batches turned into indexed
// lines and triangles for WebGL, which draws lines one pixel wide only: a
// line of width n becomes n one-pixel copies side by side across its minor
// axis in window space. Built on every platform, so that the tests check it;
// web_gl.cpp hands what it gathers to WebGL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fixed {

// A 4x4 float matrix column by column, as GL keeps it: (row r, column c) is m[c * 4 + r].
struct Matrix {
    float m[16];
};

Matrix identity();
// a * b, each element a(r,0) b(0,c) + a(r,1) b(1,c) + a(r,2) b(2,c) + a(r,3) b(3,c)
// in float, added left to right.
Matrix multiply(const Matrix& a, const Matrix& b);
// m * the translation by (x, y, z), as glTranslate folds it into column 4.
Matrix translated(const Matrix& m, float x, float y, float z);
// m * the scaling by (x, y, z): columns 1 to 3 scaled.
Matrix scaled(const Matrix& m, float x, float y, float z);
// m * the rotation by angle degrees about the axis (x, y, z), normalized;
// sine and cosine in double, stored as float.
Matrix rotated(const Matrix& m, float angle, float x, float y, float z);
// gluLookAt's view, as GLU forms it in float: forward, side and up, then
// the translation by -eye.
Matrix lookAt(const Matrix& m, double ex, double ey, double ez, double cx, double cy, double cz,
              double ux, double uy, double uz);
// gluPerspective's frustum, formed in double and multiplied in as float.
Matrix perspective(const Matrix& m, double fovy, double aspect, double zNear, double zFar);
// (x, y, z, 1) through m, in float: the clip coordinates.
void transform(const Matrix& m, float x, float y, float z, float out[4]);

// A vertex as WebGL gets it: the point, its colour, the matrix it goes
// through (an index into the frame's matrices), and a shift across its line
// in window pixels.
struct Vertex {
    float x, y, z;
    float r, g, b;
    float matrix;
    float shiftX, shiftY;
};

enum class Kind : std::uint8_t { Lines, Triangles };

// A run of indices drawn in one call.
struct Run {
    Kind        kind;
    std::size_t first, count;
};

// GL's enums, as the program passes them.
constexpr unsigned kLines = 0x0001, kLineLoop = 0x0002, kLineStrip = 0x0003;
constexpr unsigned kTriangles = 0x0004, kTriangleStrip = 0x0005, kTriangleFan = 0x0006;
constexpr unsigned kModelview = 0x1700, kProjection = 0x1701;

constexpr std::size_t kMaxVertices = 8192;   // fits 16-bit indices
constexpr std::size_t kMaxIndices = 3 * kMaxVertices;
constexpr std::size_t kMaxRuns = 256;
constexpr std::size_t kMaxMatrices = 16;     // as the vertex shader holds them
constexpr std::size_t kStackDepth = 32;      // GL's minimum modelview depth
constexpr std::size_t kMaxBatch = 1024;      // vertices of one glBegin ... glEnd

// The pipeline's state and what it has gathered for WebGL since the last
// drawn(). Plain data: a zero-filled one is GL's start but for its
// identity matrices, which start() sets.
struct Pipeline {
    // GL state
    Matrix   modelview[kStackDepth], projection[kStackDepth];
    int      modelviewDepth, projectionDepth;  // index of the top
    unsigned matrixMode;
    float    colour[3];
    float    lineWidth;
    // Device pixels to a picture pixel: a line of width n is drawn as the
    // nearest whole number of device pixels to n times this, at least one.
    float    pixelRatio;
    int      viewport[4];

    // The batch being given: its mode and vertices.
    bool     inBatch;
    unsigned batchMode;
    float    batch[kMaxBatch][3];
    std::size_t batchCount;

    // Gathered for WebGL.
    Vertex        vertices[kMaxVertices];
    std::uint16_t indices[kMaxIndices];
    Run           runs[kMaxRuns];
    Matrix        matrices[kMaxMatrices];  // projection * modelview, as GL combines them
    std::size_t   vertexCount, indexCount, runCount, matrixCount;
    bool          matrixCurrent;           // matrices[matrixCount - 1] is the one in force

    // Called when what is gathered must go to WebGL first: the buffers are
    // full, or the state it was gathered under changes.
    void (*flush)(Pipeline& p);

    void start();  // GL's initial state: identity matrices, white, width 1, model-view; a pixel ratio of 1

    void setMatrixMode(unsigned mode);
    void loadIdentity();
    void pushMatrix();
    void popMatrix();
    void translate(double x, double y, double z);
    void rotate(double angle, double x, double y, double z);
    void scale(double x, double y, double z);
    void lookAt(double ex, double ey, double ez, double cx, double cy, double cz, double ux, double uy, double uz);
    void perspective(double fovy, double aspect, double zNear, double zFar);
    void setColour(float r, float g, float b);
    void setLineWidth(float width);
    void setViewport(int x, int y, int width, int height);

    // A batch takes the colour and width current at its end, for all its vertices.
    void begin(unsigned mode);
    void vertex(double x, double y, double z);
    void end();

    // Forgets what was gathered, once WebGL has drawn it.
    void drawn();

private:
    Matrix* stack();  // of the matrix mode in force
    int&    depth();
    Matrix& top();
    void    matrixChanged();
    int     currentMatrix();
    bool    room(std::size_t vertices, std::size_t indices);
    void    addIndex(std::uint16_t index, Kind kind);
    void    emitSegment(std::size_t from, std::size_t to);
    void    emitTriangles();
};

// What the GPU holds of a buffer, kept on this side to send only what
// changed: a redraw of the same picture sends nothing, and a drag sends the
// moving part.
template <std::size_t Bytes>
struct KeptBuffer {
    unsigned char bytes[Bytes];
    std::size_t   size;  // bytes the GPU has

    // The bytes of data that differ from what is kept, as [first, end); data
    // is kept from now on. Empty when nothing changed.
    void changed(const void* data, std::size_t length, std::size_t& first, std::size_t& end) {
        const unsigned char* d = static_cast<const unsigned char*>(data);
        if (length > Bytes) length = Bytes;
        const std::size_t common = length < size ? length : size;
        // Eight bytes at a time, then one at a time.
        first = 0;
        while (first + 8 <= common && std::memcmp(d + first, bytes + first, 8) == 0) first += 8;
        while (first < common && d[first] == bytes[first]) ++first;
        end = length;
        if (length <= size) {
            while (end >= first + 8 && std::memcmp(d + end - 8, bytes + end - 8, 8) == 0) end -= 8;
            while (end > first && d[end - 1] == bytes[end - 1]) --end;
        }
        std::memcpy(bytes + first, d + first, end - first);
        if (length > size) size = length;
    }
};

}  // namespace fixed
