#pragma once
// Matrix: a small dense matrix of f64 values, row after row (element (i, j) at
// data[i * cols + j]), 0-based. A plain value type: copies never share values;
// arithmetic returns new matrices, the elementary row and column operations
// work in place. Shapes and indices are the caller's contract and are not
// checked. A singular matrix has determinant 0 and the zero matrix as inverse.
#include <cstdint>

class Matrix {
 public:
  Matrix(int32_t rows, int32_t cols);  // all values 0
  Matrix(const Matrix& other);
  Matrix& operator=(const Matrix& other);
  ~Matrix();

  double* data = nullptr;
  int32_t rows = 0;
  int32_t cols = 0;

  // Allocates new values of the other's shape and copies them; the values held
  // before are not freed (callers free them first).
  void CopyFrom(const Matrix& other);
  double* Row(int32_t i) const { return data + static_cast<int64_t>(i) * cols; }
  int32_t Rows() const { return rows; }

  void SwapRows(int32_t i, int32_t j);
  void SwapCols(int32_t i, int32_t j);
  void ScaleRow(int32_t i, double f);
  void ScaleCol(int32_t j, double f);
  void AddRowMultiple(int32_t i, int32_t j, double f);  // row i += f * row j
  void AddColMultiple(int32_t i, int32_t j, double f);  // column i += f * column j
  // Sum of the diagonal of a square matrix; 0 for any other shape.
  double Trace() const;

  static Matrix Scale(double s, const Matrix& m);
  Matrix Transpose() const;
  // Gauss-Jordan elimination with partial pivoting on a copy; exactly 0 when
  // a pivot column holds only zeros (no tolerance).
  double Determinant() const;
  // The square matrix without row r and column c.
  Matrix Minor(int32_t r, int32_t c) const;
  // The adjugate divided by the determinant; the zero matrix when that is 0.
  // The cost grows with n^5: meant for the small systems of spline fitting.
  Matrix Inverse() const;
};

Matrix operator+(const Matrix& a, const Matrix& b);
Matrix operator-(const Matrix& a, const Matrix& b);
Matrix operator*(const Matrix& a, const Matrix& b);
Matrix operator*(const Matrix& m, double s);
Matrix operator*(double s, const Matrix& m);
