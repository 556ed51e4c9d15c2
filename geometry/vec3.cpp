/*
 * Moves a point by matrix product: the point becomes a column whose fourth element 1 lets column 4
 * of the matrix translate it.
 */
#include "geometry/vec3.h"

#include "geometry/matrix4.h"

Matrix4 Vec3::toColumnMatrix() const {
    Matrix4 m;
    m.clear();
    m.set(1, 1, x);
    m.set(2, 1, y);
    m.set(3, 1, z);
    m.set(4, 1, 1);
    return m;
}

void Vec3::transform(Matrix4 m) { setFromColumnMatrix(product(m, toColumnMatrix())); }

void Vec3::setFromColumnMatrix(Matrix4 m) {
    x = m.get(1, 1);
    y = m.get(2, 1);
    z = m.get(3, 1);
}
