#include "solids/icosahedron.h"

#include <cmath>

#include "geometry/segment.h"

namespace {

// Offsets from the centre: 0, a unit (1) or g (G), each with its sign.
constexpr int G = 2;
constexpr int kOffsets[12][3] = {
    { 0, +1, +G},
    { 0, +1, -G},
    {+1, +G,  0},
    {+1, -G,  0},
    { 0, -1, -G},
    { 0, -1, +G},
    {+G,  0, +1},
    {-G,  0, +1},
    {+G,  0, -1},
    {-G,  0, -1},
    {-1, +G,  0},
    {-1, -G,  0},
};

// Edges as (start, end) vertex numbers, in drawing order.
constexpr int kEdges[30][2] = {
    {11, 12}, {11, 8}, {11, 1}, {11, 2}, {11, 10},
    {4, 5},   {4, 6},  {4, 7},  {4, 3},  {4, 9},
    {5, 12},  {12, 6}, {6, 8},  {8, 7},  {7, 1},
    {1, 3},   {3, 2},  {2, 9},  {9, 10}, {10, 5},
    {8, 12},  {1, 8},  {2, 1},  {10, 2}, {12, 10},
    {6, 5},   {7, 6},  {3, 7},  {9, 3},  {5, 9},
};

// The centre coordinate moved by one offset; a zero offset copies it unchanged.
float offset(float centre, int code, float g) {
    switch (code) {
        case +1: return centre + 1.0f;
        case -1: return centre - 1.0f;
        case +G: return centre + g;
        case -G: return centre - g;
        default: return centre;
    }
}

}  // namespace

void Icosahedron::build(float x, float y, float z) {
    const float g = static_cast<float>((std::sqrt(5.0) - 1.0) / 2.0);
    for (int n = 0; n < 12; ++n)
        vertex[n].set(offset(x, kOffsets[n][0], g),
                      offset(y, kOffsets[n][1], g),
                      offset(z, kOffsets[n][2], g));
}

void Icosahedron::draw() const {
    for (const auto& edge : kEdges) {
        Segment segment;
        segment.set(vertex[edge[0] - 1], vertex[edge[1] - 1]);
        segment.draw();
    }
}

void Icosahedron::transform(Matrix4 m) {
    for (Vec3& v : vertex) v.transform(m);
}
