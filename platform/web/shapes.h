// The geometry of the page's glutWireSphere and glutSolidCone, as plain
// functions of their arguments: freeglut's documented shapes, in double
// precision, so that the page draws what the desktop draws.
#pragma once

#include <cmath>

namespace shapes {

// The primitives a shape is drawn with.
enum class Primitive { LineLoop, LineStrip, TriangleFan, TriangleStrip };

constexpr double kPi = 3.14159265358979323846;

// glutWireSphere about the origin: one line loop for each circle of latitude
// between the poles (stacks - 1 of them, from +z down), then one line strip
// for each of the slices meridians, from the pole at +z to the one at -z.
// Sink has begin(Primitive), vertex(x, y, z) and end().
template <typename Sink>
void wireSphere(double radius, int slices, int stacks, Sink& sink) {
    for (int i = 1; i < stacks; ++i) {
        const double polar = kPi * i / stacks;
        const double z = radius * std::cos(polar), r = radius * std::sin(polar);
        sink.begin(Primitive::LineLoop);
        for (int j = 0; j < slices; ++j) {
            const double a = 2 * kPi * j / slices;
            sink.vertex(r * std::cos(a), r * std::sin(a), z);
        }
        sink.end();
    }
    for (int j = 0; j < slices; ++j) {
        const double a = 2 * kPi * j / slices;
        sink.begin(Primitive::LineStrip);
        for (int i = 0; i <= stacks; ++i) {
            const double polar = kPi * i / stacks;
            const double r = radius * std::sin(polar);
            sink.vertex(r * std::cos(a), r * std::sin(a), radius * std::cos(polar));
        }
        sink.end();
    }
}

// glutSolidCone: a base disk of the given radius in the plane z = 0 (one
// triangle fan), and a side from the base up to the apex at z = height in
// stacks bands (one triangle strip each), every ring cut into slices.
template <typename Sink>
void solidCone(double base, double height, int slices, int stacks, Sink& sink) {
    sink.begin(Primitive::TriangleFan);
    sink.vertex(0, 0, 0);
    for (int j = slices; j >= 0; --j) {
        const double a = 2 * kPi * j / slices;
        sink.vertex(base * std::cos(a), base * std::sin(a), 0);
    }
    sink.end();
    for (int i = 0; i < stacks; ++i) {
        const double r0 = base * (stacks - i) / stacks, z0 = height * i / stacks;
        const double r1 = base * (stacks - i - 1) / stacks, z1 = height * (i + 1) / stacks;
        sink.begin(Primitive::TriangleStrip);
        for (int j = 0; j <= slices; ++j) {
            const double a = 2 * kPi * j / slices;
            sink.vertex(r0 * std::cos(a), r0 * std::sin(a), z0);
            sink.vertex(r1 * std::cos(a), r1 * std::sin(a), z1);
        }
        sink.end();
    }
}

}  // namespace shapes
