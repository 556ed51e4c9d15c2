/*
 * Pins down the layout and the arithmetic of a 4 x 4 float matrix: one-based access onto sixteen
 * stored elements, and a product whose terms and partial sums are each rounded to float. Many
 * operands hold consecutive numbers, so that a swapped or shifted element shows. Comparisons are
 * exact, because the rounding itself is under test.
 */
#include "geometry/matrix4.h"

#include <cmath>

#include <gtest/gtest.h>

#include "geometry/vec3.h"

namespace {

Matrix4 filled(float start) {
    Matrix4 m;
    for (int k = 0; k < 16; ++k) m.element[k] = start + k;
    return m;
}

void expectEqual(const Matrix4& a, const Matrix4& b) {
    for (int k = 0; k < 16; ++k) EXPECT_EQ(a.element[k], b.element[k]) << "element " << k;
}

}  // namespace

TEST(Matrix4Access, RowByRowOneBased) {
    Matrix4 m;
    m.clear();
    // Storage row by row puts (r, c) at 4 * (r - 1) + (c - 1): (1, 3) is element 2 and (3, 1) is
    // element 8, so a transposed layout would fail both checks.
    m.set(1, 3, 5);
    EXPECT_EQ(m.element[2], 5);
    EXPECT_EQ(m.get(1, 3), 5);
    m.clear();
    m.set(3, 1, 5);
    EXPECT_EQ(m.element[8], 5);
    EXPECT_EQ(m.element[2], 0);
}

TEST(Matrix4Access, IdentityAndAdd) {
    Matrix4 m = filled(7);
    m.setIdentity();
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(m.get(r, c), r == c ? 1 : 0);
    m.add(2, 3, 0.5f);
    m.add(2, 3, 0.25f);
    EXPECT_EQ(m.get(2, 3), 0.75f);
}

TEST(Matrix4Product, IdentityOnEitherSideGivesTheOtherOperand) {
    Matrix4 id;
    id.setIdentity();
    const Matrix4 m = filled(-3.5f);
    expectEqual(product(id, m), m);
    expectEqual(product(m, id), m);
}

TEST(Matrix4Product, RowTimesColumn) {
    const Matrix4 a = filled(1), b = filled(17);  // 1..16 and 17..32
    const Matrix4 c = product(a, b);
    // (1, 2, 3, 4) . (17, 21, 25, 29)
    EXPECT_EQ(c.get(1, 1), 1 * 17 + 2 * 21 + 3 * 25 + 4 * 29);
    // (13, 14, 15, 16) . (20, 24, 28, 32)
    EXPECT_EQ(c.get(4, 4), 13 * 20 + 14 * 24 + 15 * 28 + 16 * 32);
}

TEST(Matrix4Product, AddsItsTermsOneByOneInFloat) {
    Matrix4 a, b;
    a.clear();
    a.set(1, 1, 1);
    a.set(1, 2, std::ldexp(1.0f, -24));
    a.set(1, 3, std::ldexp(1.0f, -24));
    for (float& e : b.element) e = 1;
    // Each 2^-24 is lost against 1 in float; a wider accumulator would keep them.
    EXPECT_EQ(product(a, b).get(1, 1), 1.0f);
}

TEST(Matrix4Product, RoundsEachTermBeforeAddingIt) {
    // (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24 rounds to 1 + 2^-11, which cancels the
    // first term exactly. A multiply-add fused into the sum would keep 2^-24.
    Matrix4 a, b;
    a.clear();
    b.clear();
    // Over b's first column the sum is -(1 + 2^-11) * 1 plus the square of 1 + 2^-12; the other
    // terms are zero since both matrices were cleared.
    a.set(1, 1, -(1 + std::ldexp(1.0f, -11)));
    a.set(1, 2, 1 + std::ldexp(1.0f, -12));
    b.set(1, 1, 1);
    b.set(2, 1, 1 + std::ldexp(1.0f, -12));
    EXPECT_EQ(product(a, b).get(1, 1), 0.0f);
}

TEST(Matrix4Product, ResultMayReplaceAnOperand) {
    Matrix4 a = filled(1);
    // Kept from before the assignment, which then overwrites a.
    const Matrix4 expected = product(a, a);
    a = product(a, a);
    expectEqual(a, expected);
}

