/*
 * Derives a cube's last four corners from its first four, draws it as six quads and moves its
 * corners by a matrix.
 */
#include "solids/cube.h"

#include "geometry/quad.h"

namespace {

// Corners of each face in loop order, as vertex numbers.
constexpr int kFaces[6][4] = {
    {1, 2, 5, 3},
    {1, 3, 6, 4},
    {1, 4, 7, 2},
    {3, 6, 8, 5},
    {4, 6, 8, 7},
    {2, 5, 8, 7},
};

}  // namespace

// Vertices 1 to 4 must be set first, and vertex 8 needs the new vertex 5, here (3, 1, 1) + (1, 3,
// 1) - (1, 1, 1) = (3, 3, 1).
void Cube::complete() {
    const Vec3 base = vertex[0];
    vertex[4] = difference(sum(vertex[1], vertex[2]), base);
    vertex[5] = difference(sum(vertex[2], vertex[3]), base);
    vertex[6] = difference(sum(vertex[1], vertex[3]), base);
    vertex[7] = difference(sum(vertex[4], vertex[3]), base);
}

void Cube::draw() const {
    for (const auto& face : kFaces) {
        Quad quad;
        quad.set(vertex[face[0] - 1], vertex[face[1] - 1], vertex[face[2] - 1], vertex[face[3] - 1]);
        quad.draw();
    }
}

void Cube::transform(Matrix4 m) {
    for (Vec3& v : vertex) v.transform(m);
}
