// A 4x4 matrix of 32-bit floats, addressed (row, column) from 1 to 4.
#pragma once

struct Matrix4 {
    float element[16];  // row by row: (r, c) is element[(r - 1) * 4 + (c - 1)]

    void  clear()                         { for (float& e : element) e = 0; }
    void  setIdentity();
    void  set(int row, int column, float v) { element[(row - 1) * 4 + (column - 1)] = v; }
    float get(int row, int column) const    { return element[(row - 1) * 4 + (column - 1)]; }
    void  add(int row, int column, float v) { set(row, column, get(row, column) + v); }
};

// A * B, each element (((0 + t1) + t2) + t3) + t4 with every term and every
// partial sum rounded to float.
Matrix4 product(Matrix4 a, Matrix4 b);
