#include "geometry/transform.h"

#include <cmath>

namespace {

// cos and sin in double, each rounded to float.
float cosine(float angle) { return static_cast<float>(std::cos(static_cast<double>(angle))); }
float sine(float angle)   { return static_cast<float>(std::sin(static_cast<double>(angle))); }

}  // namespace

void Transform::rotateX(float angle) {
    const float c = cosine(angle), s = sine(angle);
    work.setIdentity();
    work.set(2, 2, c); work.set(2, 3, -s);
    work.set(3, 2, s); work.set(3, 3, c);
    current = product(work, current);
}

void Transform::rotateY(float angle) {
    const float c = cosine(angle), s = sine(angle);
    work.setIdentity();
    work.set(1, 1, c); work.set(3, 1, -s);
    work.set(1, 3, s); work.set(3, 3, c);
    current = product(work, current);
}

void Transform::rotateZ(float angle) {
    const float c = cosine(angle), s = sine(angle);
    work.setIdentity();
    work.set(1, 1, c); work.set(1, 2, -s);
    work.set(2, 1, s); work.set(2, 2, c);
    current = product(work, current);
}
