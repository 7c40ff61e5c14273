/*
 * Does dense matrix arithmetic on one flat heap array per matrix. The constructors and CopyFrom
 * get that array from NewValues, the destructor and the assignment free it, and the arithmetic
 * builds its result in a fresh matrix, so operands stay unchanged and may be the same object.
 * Determinant runs the row operations on a copy, and Inverse builds on Determinant and Minor.
 */
#include "ondri/data/Matrix.h"

#include <cmath>
#include <cstring>
#include <utility>

static double* NewValues(int32_t rows, int32_t cols) {
  // The product is formed in 64 bits because 50000 x 50000 = 2500000000 exceeds int32_t. An empty
  // shape still gets one element, so data points to an allocation even for the 0 x 0 minor of a 1
  // x 1 matrix.
  int64_t n = static_cast<int64_t>(rows) * cols;
  return new double[n > 0 ? n : 1]();
}

Matrix::Matrix(int32_t r, int32_t c) : data(NewValues(r, c)), rows(r), cols(c) {}

Matrix::Matrix(const Matrix& other) { CopyFrom(other); }

Matrix& Matrix::operator=(const Matrix& other) {
  // Without this test a self-assignment would free the values it is about to copy.
  if (&other == this) return *this;
  delete[] data;
  CopyFrom(other);
  return *this;
}

Matrix::~Matrix() { delete[] data; }

void Matrix::CopyFrom(const Matrix& other) {
  rows = other.rows;
  cols = other.cols;
  data = NewValues(rows, cols);
  int64_t n = static_cast<int64_t>(rows) * cols;
  if (n > 0) std::memcpy(data, other.data, static_cast<size_t>(n) * sizeof(double));
}

void Matrix::SwapRows(int32_t i, int32_t j) {
  double* a = Row(i);
  double* b = Row(j);
  for (int32_t k = 0; k < cols; ++k) std::swap(a[k], b[k]);
}

void Matrix::SwapCols(int32_t i, int32_t j) {
  for (int32_t r = 0; r < rows; ++r) std::swap(Row(r)[i], Row(r)[j]);
}

void Matrix::ScaleRow(int32_t i, double f) {
  double* a = Row(i);
  for (int32_t k = 0; k < cols; ++k) a[k] *= f;
}

void Matrix::ScaleCol(int32_t j, double f) {
  for (int32_t r = 0; r < rows; ++r) Row(r)[j] *= f;
}

void Matrix::AddRowMultiple(int32_t i, int32_t j, double f) {
  double* a = Row(i);
  const double* b = Row(j);
  for (int32_t k = 0; k < cols; ++k) a[k] += f * b[k];
}

void Matrix::AddColMultiple(int32_t i, int32_t j, double f) {
  for (int32_t r = 0; r < rows; ++r) Row(r)[i] += f * Row(r)[j];
}

double Matrix::Trace() const {
  if (rows != cols) return 0;
  double t = 0;
  for (int32_t k = 0; k < rows; ++k) t += Row(k)[k];
  return t;
}

Matrix Matrix::Scale(double s, const Matrix& m) {
  Matrix r(m);
  int64_t n = static_cast<int64_t>(m.rows) * m.cols;
  for (int64_t k = 0; k < n; ++k) r.data[k] *= s;
  return r;
}

Matrix Matrix::Transpose() const {
  Matrix t(cols, rows);
  for (int32_t i = 0; i < rows; ++i)
    for (int32_t j = 0; j < cols; ++j) t.Row(j)[i] = Row(i)[j];
  return t;
}

// Each pivot is divided out of its row and multiplied into det, and each row swap flips the sign.
// For rows (0, 2) and (3, 4) the swap gives det -1, pivot 3 makes it -3 and pivot 2 makes it -6. A
// 0 x 0 matrix runs no step and gives 1, which Inverse relies on for a 1 x 1 matrix.
double Matrix::Determinant() const {
  Matrix w(*this);
  double det = 1;
  for (int32_t k = 0; k < cols; ++k) {
    int32_t pivot = k;
    double best = std::fabs(w.Row(k)[k]);
    for (int32_t r = k + 1; r < rows; ++r) {
      double v = std::fabs(w.Row(r)[k]);
      if (v > best) {  // strictly larger: on ties the earlier row stays the pivot
        best = v;
        pivot = r;
      }
    }
    if (best == 0) return 0;
    if (pivot != k) {
      w.SwapRows(pivot, k);
      det = -det;
    }
    double p = w.Row(k)[k];
    det = p * det;
    // The row now has 1 in column k, so subtracting w.Row(r)[k] times it clears that column in row
    // r.
    w.ScaleRow(k, 1 / p);
    for (int32_t r = 0; r < rows; ++r)
      if (r != k) w.AddRowMultiple(r, k, -w.Row(r)[k]);
  }
  return det;
}

Matrix Matrix::Minor(int32_t r, int32_t c) const {
  Matrix m(rows - 1, cols - 1);
  for (int32_t i = 0, mi = 0; i < rows; ++i) {
    if (i == r) continue;
    for (int32_t j = 0, mj = 0; j < cols; ++j) {
      if (j == c) continue;
      m.Row(mi)[mj++] = Row(i)[j];
    }
    ++mi;
  }
  return m;
}

Matrix Matrix::Inverse() const {
  int32_t n = rows;
  Matrix inv(n, n);
  double d = Determinant();
  if (d == 0) return inv;
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j) {
      // The cofactor of (i, j) is stored at (j, i), which does the transposing. For rows (0, 2)
      // and (3, 4), i = 1 and j = 0 leave the minor 2; 2 / -6 with its sign turned, as i + j is
      // odd, puts 1/3 at (0, 1).
      double cof = Minor(i, j).Determinant() * (1 / d);
      inv.Row(j)[i] = ((i + j) % 2) ? -cof : cof;
    }
  return inv;
}

Matrix operator+(const Matrix& a, const Matrix& b) {
  Matrix r(a);
  int64_t n = static_cast<int64_t>(a.rows) * a.cols;
  for (int64_t k = 0; k < n; ++k) r.data[k] += b.data[k];
  return r;
}

Matrix operator-(const Matrix& a, const Matrix& b) {
  Matrix r(a);
  int64_t n = static_cast<int64_t>(a.rows) * a.cols;
  for (int64_t k = 0; k < n; ++k) r.data[k] -= b.data[k];
  return r;
}

Matrix operator*(const Matrix& a, const Matrix& b) {
  Matrix r(a.rows, b.cols);
  for (int32_t i = 0; i < a.rows; ++i)
    for (int32_t j = 0; j < b.cols; ++j) {
      double s = 0;
      for (int32_t k = 0; k < a.cols; ++k) s += a.Row(i)[k] * b.Row(k)[j];
      r.Row(i)[j] = s;
    }
  return r;
}

Matrix operator*(const Matrix& m, double s) { return Matrix::Scale(s, m); }
Matrix operator*(double s, const Matrix& m) { return Matrix::Scale(s, m); }
