#include "geometry/transform.h"

#include <cmath>

void Transform::turn(float angle, int from, int toward) {
    // cos and sin in double, each rounded to float; -s negates that float.
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    work.setIdentity();
    work.set(from, from, c);
    work.set(from, toward, -s);
    work.set(toward, from, s);
    work.set(toward, toward, c);
    current = product(work, current);
}

void Transform::rotateX(float angle) { turn(angle, 2, 3); }
void Transform::rotateY(float angle) { turn(angle, 3, 1); }
void Transform::rotateZ(float angle) { turn(angle, 1, 2); }
