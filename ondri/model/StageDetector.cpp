// StageDetector: the linear-spline fit of the stage dialog.
//
// Notation: n data points (d_i, t_i), k knots (u_j, c_j); A the n x k design
// matrix of hat functions, y the data ages, D the k x k second-difference
// matrix, N = AᵀA, R = DᵀD, b = Aᵀy, lambda the damping weight.
#include "ondri/model/StageDetector.h"

#include <cmath>
#include <cstring>

#include "ondri/data/Matrix.h"

namespace {
// |det N| below this: the knots alone do not fix the fit.
constexpr double kSingular = 1e-5;
constexpr double kDamping = 0.01;
}  // namespace

StageDetector::StageDetector(const List<AgeDistancePoint>& curve, const AgeDistancePoint& first,
                             const AgeDistancePoint& last) {
  for (const Node<AgeDistancePoint>* n = curve.head; n; n = n->next) {
    data.push_back(*n->data);
    fit.push_back(AgeDistancePoint{n->data->distance, 0});
  }
  knotArray = {first, last};
}

void StageDetector::Bracket(double d, size_t* j, double* weight) const {
  size_t k = 1;
  while (k + 1 < knotArray.size() && knotArray[k].distance < d) ++k;
  const double u0 = knotArray[k - 1].distance, u1 = knotArray[k].distance;
  *j = k;
  *weight = u1 > u0 ? (d - u0) / (u1 - u0) : 1;
}

int32_t StageDetector::AddKnot(double d) {
  size_t p = 0;
  while (p < knotArray.size() && knotArray[p].distance < d) ++p;
  if (p == 0 || p >= knotArray.size() || knotArray[p].distance == d) return -1;
  knotArray.insert(knotArray.begin() + static_cast<std::ptrdiff_t>(p), AgeDistancePoint{d, 0});
  selectedKnot = static_cast<int32_t>(p) - 1;
  FitLinearSplines();
  return static_cast<int32_t>(p);
}

bool StageDetector::RemoveKnot(int32_t i) {
  if (i <= 0 || i >= static_cast<int32_t>(knotArray.size()) - 1) return false;
  knotArray.erase(knotArray.begin() + i);
  selectedKnot = 0;
  if (knotArray.size() < 3)
    FitSingleLine();
  else
    FitLinearSplines();
  return true;
}

void StageDetector::FitLinearSplines() {
  const int32_t n = static_cast<int32_t>(data.size()), k = static_cast<int32_t>(knotArray.size());
  Matrix A(n, k), y(n, 1), D(k, k);
  for (int32_t i = 0; i < n; ++i) {
    size_t j;
    double w;
    Bracket(data[i].distance, &j, &w);
    A.Row(i)[j] = w;
    A.Row(i)[j - 1] = 1 - w;
    y.Row(i)[0] = data[i].age;
  }
  for (int32_t r = 1; r + 1 < k; ++r) {
    D.Row(r)[r - 1] = -1;
    D.Row(r)[r] = 2;
    D.Row(r)[r + 1] = -1;
  }
  const Matrix At = A.Transpose();
  const Matrix N = At * A, R = D.Transpose() * D, b = At * y;
  const double lambda = std::fabs(N.Determinant()) < kSingular ? kDamping : 0;
  const Matrix c = (N + R * lambda).Inverse() * b;
  // The first knot keeps the first point's age.
  for (int32_t j = 1; j < k; ++j) knotArray[j].age = c.Row(j)[0];
}

void StageDetector::FitSingleLine() {
  double Sdt = 0, Sdd = 0, Sd = 0;
  for (const AgeDistancePoint& p : data) {
    Sdt += p.distance * p.age;
    Sdd += p.distance * p.distance;
    Sd += p.distance;
  }
  if (data.empty() || Sdd == 0) return;
  const double t0 = data.front().age;
  const double slope = (Sdt - t0 * Sd) / Sdd;
  knotArray.front().age = t0;
  knotArray.back().age = slope * data.back().distance + t0;
}

void StageDetector::EvaluateFit() {
  for (size_t i = 0; i < data.size(); ++i) {
    size_t j;
    double w;
    Bracket(data[i].distance, &j, &w);
    fit[i] = AgeDistancePoint{data[i].distance, (1 - w) * knotArray[j - 1].age + w * knotArray[j].age};
  }
}

double StageDetector::RmsError() {
  EvaluateFit();
  if (data.size() < 2) return 0;
  double sum = 0;
  for (size_t i = 0; i < data.size(); ++i) sum += (data[i].age - fit[i].age) * (data[i].age - fit[i].age);
  return std::sqrt(sum / static_cast<double>(data.size() - 1));
}

StageDetector::KnotReadout StageDetector::ShowKnot(const List<TimeScaleChron>& timeScale) const {
  KnotReadout out;
  const size_t i = static_cast<size_t>(selectedKnot) + 1;
  if (selectedKnot < 0 || i >= knotArray.size()) return out;
  const AgeDistancePoint& a = knotArray[i - 1];
  const AgeDistancePoint& b = knotArray[i];
  out.age = b.age;
  if (b.age != a.age) out.rate = 2 * (b.distance - a.distance) / (b.age - a.age);
  // The first chron whose old age is nearest; the first chron when none is
  // within 10000 Myr.
  const TimeScaleChron* nearest = timeScale.head ? timeScale.head->data : nullptr;
  double best = 10000.0;
  for (const Node<TimeScaleChron>* n = timeScale.head; n; n = n->next) {
    const double diff = std::fabs(n->data->oldAge - b.age);
    if (diff < best) {
      best = diff;
      nearest = n->data;
    }
  }
  if (nearest) out.anomaly = nearest->name[0] == 'C' ? nearest->name + 1 : nearest->name;
  return out;
}
