#include "ondri/data/MapGeometry.h"

#include <cmath>

double RoundToMultiple(double x, double step) {
  double q = x / step;
  double n;
  if (q >= 0) {
    n = std::floor(q);
    if (q - n >= 0.5) n += 1;
  } else {
    n = std::ceil(q);
    if (n - q >= 0.5) n -= 1;
  }
  return n * step;
}

double TruncToMultiple(double x, double step) {
  double q = x / step;
  return (q < 0 ? std::ceil(q) : std::floor(q)) * step;
}

double RoundUpToThreeDigits(double x) {
  const double unit = std::pow(10.0, std::floor(std::log10(x)) - 2);
  return std::ceil(x / unit * (1 - 1e-12)) * unit;
}

bool PointNotEqual(const LonLatPoint* a, const LonLatPoint* b) {
  double ay = a->y, by = b->y, ax = a->x, bx = b->x;
  return !(ay == by && ax == bx);
}
