/*
 * Builds the identity and the product, each on a cleared matrix, because a new Matrix4 has no
 * defined elements.
 */
#include "geometry/matrix4.h"

void Matrix4::setIdentity() {
    clear();
    for (int k = 1; k <= 4; ++k) set(k, k, 1);
}

Matrix4 product(Matrix4 a, Matrix4 b) {
    Matrix4 c;
    c.clear();
    for (int p = 1; p <= 4; ++p)
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j) {
                const float t = a.get(p, j) * b.get(j, i);
                c.add(p, i, t);
            }
    return c;
}
