// A wireframe solid as the demonstration draws it: its vertices, the
// strokes between them in drawing order, how its rays are drawn and whether
// it turns. Each solid is one constant row of this shape (solids/cube.h and
// its neighbours), gathered in the solids' table (solids/solids.h); the
// scene keeps the current vertices of each in a Wireframe.
#pragma once

#include "geometry/matrix4.h"
#include "geometry/vec3.h"

// No solid has more vertices than this.
constexpr int kMaxSolidVertices = 12;

// One batch of a solid's outline, by vertex numbers from 1: a face, drawn
// as a Quad's closed loop through its four corners, or an edge, drawn as
// a Segment from its start to its end.
struct Stroke {
    int corners;    // 4 for a face, 2 for an edge
    int vertex[4];  // an edge uses the first two
};
constexpr Stroke face(int a, int b, int c, int d) { return {4, {a, b, c, d}}; }
constexpr Stroke edge(int start, int end) { return {2, {start, end, 0, 0}}; }

// How the rays from a solid's vertices to their images are drawn: all in
// one GL_LINES batch, or each as a Segment of its own.
enum class Rays { OneBatch, EachApart };

// Whether the turn keys move the solid.
enum class Turning { Turns, Stays };

// A row of the solids' table: what a solid is, as data.
struct SolidShape {
    const char*   name;         // as the help and the page name it
    const Vec3*   start;        // its vertices at load, vertex n at start[n - 1]
    int           vertexCount;
    const Stroke* strokes;      // its outline, in drawing order
    int           strokeCount;
    Rays          rays;
    Turning       turning;
};

// A row from its tables, their lengths taken from the arrays themselves.
template <int V, int S>
constexpr SolidShape solidShape(const char* name, const Vec3 (&start)[V], const Stroke (&strokes)[S], Rays rays,
                                Turning turning) {
    return {name, start, V, strokes, S, rays, turning};
}

// The vertices of one solid as they are now: plain data.
struct Wireframe {
    Vec3 vertex[kMaxSolidVertices];  // vertex n at vertex[n - 1]
    int  count;

    // Every vertex v := M * v, in index order.
    void transform(Matrix4 m);
    // The shape's strokes through these vertices, one batch each, in order.
    // Sets no colour or width.
    void draw(const SolidShape& shape) const;
};

// The shape's vertices at load.
Wireframe wireframeOf(const SolidShape& shape);
