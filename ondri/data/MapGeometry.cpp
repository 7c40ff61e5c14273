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
  const int exponent = ThreeDigitExponent(x);
  // The quotient of a value of three digits may come out an ulp or two above
  // the whole number (2.22 gives 222.00000000000003) and would round up a
  // step: this part of it is taken as rounding.
  constexpr double kQuotientSlack = 1e-12;
  return FromThreeDigits(std::ceil(ToThreeDigits(x, exponent) * (1 - kQuotientSlack)), exponent);
}

double RoundDownToThreeDigits(double x) {
  const int exponent = ThreeDigitExponent(x);
  // As above, a quotient an ulp or two below the whole number is that number,
  // which may then lie a rounding above x: the next value down is taken.
  constexpr double kQuotientSlack = 1e-12;
  const double down = FromThreeDigits(std::floor(ToThreeDigits(x, exponent) * (1 + kQuotientSlack)), exponent);
  return down > x ? PreviousThreeDigits(down) : down;
}

double NextThreeDigits(double v) {
  const int exponent = ThreeDigitExponent(v);
  return FromThreeDigits(std::round(ToThreeDigits(v, exponent)) + 1, exponent);
}

double PreviousThreeDigits(double v) {
  const int exponent = ThreeDigitExponent(v);
  const double digits = std::round(ToThreeDigits(v, exponent));
  return digits > 100 ? FromThreeDigits(digits - 1, exponent) : FromThreeDigits(999, exponent - 1);
}

int ThreeDigitExponent(double x) { return static_cast<int>(std::floor(std::log10(x))) - 2; }

double ToThreeDigits(double x, int exponent) {
  return exponent < 0 ? x * std::pow(10.0, -exponent) : x / std::pow(10.0, exponent);
}

double FromThreeDigits(double digits, int exponent) {
  // Divided by a power of ten rather than multiplied by its inverse, which
  // is no exact double: 400 x 1e-6 lies below 0.0004, 400 / 1e6 is 0.0004.
  return exponent < 0 ? digits / std::pow(10.0, -exponent) : digits * std::pow(10.0, exponent);
}

bool PointNotEqual(const LonLatPoint* a, const LonLatPoint* b) {
  double ay = a->y, by = b->y, ax = a->x, bx = b->x;
  return !(ay == by && ax == bx);
}
