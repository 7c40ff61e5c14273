/*
 * Checks the matrix class by value: shapes, products, copies, in-place row and column operations,
 * trace, determinant and inverse. Inputs are small and filled row by row, so most results are
 * exact and compared with ==. A tolerance is used where an inverse may round.
 */
#include <gtest/gtest.h>

#include "ondri/data/Matrix.h"

namespace {

// v lists the values row by row and must hold r * c of them, because k runs straight through data
// without looking at the shape.
Matrix Make(int32_t r, int32_t c, std::initializer_list<double> v) {
  Matrix m(r, c);
  int k = 0;
  for (double x : v) m.data[k++] = x;
  return m;
}

TEST(Matrix, ShapesProductsAndCopies) {
  Matrix z(2, 3);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(z.data[k], 0);
  Matrix t = Make(2, 3, {1, 2, 3, 4, 5, 6}).Transpose();
  EXPECT_EQ(t.rows, 3);
  EXPECT_EQ(t.cols, 2);
  EXPECT_EQ(t.Row(2)[1], 6);

  Matrix a = Make(2, 3, {1, 2, 3, 4, 5, 6});
  Matrix b = Make(3, 4, {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1});
  Matrix p = a * b;
  EXPECT_EQ(p.rows, 2);
  EXPECT_EQ(p.cols, 4);
  // Row 1 of a is (4, 5, 6) and the last column of b is (1, 1, 1), so the sum is 15.
  EXPECT_EQ(p.Row(1)[3], 15);
  Matrix l = a * 2.0, r = 2.0 * a;
  for (int k = 0; k < 6; ++k) EXPECT_EQ(l.data[k], r.data[k]);
  EXPECT_EQ((a + a).Row(1)[2], 12);
  EXPECT_EQ((a - a).Row(1)[2], 0);

  Matrix c(a);
  c.Row(0)[0] = 99;  // copies never share values
  EXPECT_EQ(a.Row(0)[0], 1);
  Matrix& self = c;
  c = self;
  EXPECT_EQ(c.Row(0)[0], 99);
  EXPECT_EQ(c.Row(1)[2], 6);
}

TEST(Matrix, ElementaryOperations) {
  Matrix m = Make(2, 2, {1, 2, 3, 4});
  m.AddRowMultiple(1, 0, -3);  // (3,4) - 3 (1,2) = (0,-2)
  EXPECT_EQ(m.Row(1)[0], 0);
  EXPECT_EQ(m.Row(1)[1], -2);
  m.SwapCols(0, 1);
  EXPECT_EQ(m.Row(0)[0], 2);
  // From (2,1 / -2,0) the steps give (1,1 / -1,0), then (1,1 / 1,0), then (1,2 / 1,1), and the row
  // swap ends at (1,1 / 1,2). In the AddMultiple calls the target comes first, then the source,
  // then the factor.
  m.ScaleCol(0, 0.5);
  m.ScaleRow(1, -1);
  m.AddColMultiple(1, 0, 1);
  m.SwapRows(0, 1);
  EXPECT_EQ(m.Row(0)[0], 1);
  EXPECT_EQ(m.Row(0)[1], 1);
  EXPECT_EQ(m.Row(1)[0], 1);
  EXPECT_EQ(m.Row(1)[1], 2);
  EXPECT_EQ(m.Trace(), 3);
  // A matrix that is not square has trace 0.
  EXPECT_EQ(Matrix(2, 3).Trace(), 0);
}

TEST(Matrix, DeterminantAndInverse) {
  Matrix m = Make(2, 2, {1, 2, 3, 4});
  EXPECT_DOUBLE_EQ(m.Determinant(), -2);
  EXPECT_EQ(m.Row(0)[0], 1);  // the matrix itself is untouched
  Matrix inv = m.Inverse();
  EXPECT_DOUBLE_EQ(inv.Row(0)[0], -2);
  EXPECT_DOUBLE_EQ(inv.Row(0)[1], 1);
  EXPECT_DOUBLE_EQ(inv.Row(1)[0], 1.5);
  EXPECT_DOUBLE_EQ(inv.Row(1)[1], -0.5);

  Matrix id = Make(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
  EXPECT_EQ(id.Determinant(), 1);
  Matrix a = Make(3, 3, {2, -1, 0, -1, 2, -1, 0, -1, 2});
  Matrix prod = a * a.Inverse();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(prod.Row(i)[j], i == j ? 1 : 0, 1e-12);

  // Singular: a zero column, and equal rows, give exactly 0 and a zero inverse.
  for (const Matrix& s : {Make(2, 2, {0, 2, 0, 4}), Make(2, 2, {1, 2, 1, 2})}) {
    EXPECT_EQ(s.Determinant(), 0);
    Matrix si = s.Inverse();
    EXPECT_EQ(si.rows, 2);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(si.data[k], 0);
  }

  Matrix one = Make(1, 1, {4});
  EXPECT_EQ(one.Determinant(), 4);
  EXPECT_EQ(one.Inverse().Row(0)[0], 0.25);  // from the 0 x 0 minor, whose determinant is 1
}

}  // namespace
