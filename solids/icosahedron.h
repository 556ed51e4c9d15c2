// A regular icosahedron of edge 2g around (2, 2, 2), g = (sqrt(5) - 1) / 2
// as a float: each vertex the centre moved by 0, 1 or g along each axis,
// every sum a float. Drawn as its thirty edges; it turns.
#pragma once

#include "solids/wireframe.h"

namespace icosahedron {

constexpr float g = 0.6180339887498949f;  // (sqrt(5) - 1) / 2
constexpr float c = 2;                    // each coordinate of the centre

}  // namespace icosahedron

inline constexpr Vec3 kIcosahedronVertices[] = {
    {icosahedron::c, icosahedron::c + 1, icosahedron::c + icosahedron::g},
    {icosahedron::c, icosahedron::c + 1, icosahedron::c - icosahedron::g},
    {icosahedron::c + 1, icosahedron::c + icosahedron::g, icosahedron::c},
    {icosahedron::c + 1, icosahedron::c - icosahedron::g, icosahedron::c},
    {icosahedron::c, icosahedron::c - 1, icosahedron::c - icosahedron::g},
    {icosahedron::c, icosahedron::c - 1, icosahedron::c + icosahedron::g},
    {icosahedron::c + icosahedron::g, icosahedron::c, icosahedron::c + 1},
    {icosahedron::c - icosahedron::g, icosahedron::c, icosahedron::c + 1},
    {icosahedron::c + icosahedron::g, icosahedron::c, icosahedron::c - 1},
    {icosahedron::c - icosahedron::g, icosahedron::c, icosahedron::c - 1},
    {icosahedron::c - 1, icosahedron::c + icosahedron::g, icosahedron::c},
    {icosahedron::c - 1, icosahedron::c - icosahedron::g, icosahedron::c},
};

// The five edges at vertex 11, the five at vertex 4, the zigzag between
// their rings, then the ring about 11 and the ring about 4.
inline constexpr Stroke kIcosahedronEdges[] = {
    edge(11, 12), edge(11, 8), edge(11, 1), edge(11, 2), edge(11, 10),
    edge(4, 5),   edge(4, 6),  edge(4, 7),  edge(4, 3),  edge(4, 9),
    edge(5, 12),  edge(12, 6), edge(6, 8),  edge(8, 7),  edge(7, 1),
    edge(1, 3),   edge(3, 2),  edge(2, 9),  edge(9, 10), edge(10, 5),
    edge(8, 12),  edge(1, 8),  edge(2, 1),  edge(10, 2), edge(12, 10),
    edge(6, 5),   edge(7, 6),  edge(3, 7),  edge(9, 3),  edge(5, 9),
};

inline constexpr SolidShape kIcosahedron =
    solidShape("icosahedron", kIcosahedronVertices, kIcosahedronEdges, Rays::OneBatch, Turning::Turns);
