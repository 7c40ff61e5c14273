#pragma once
// Axis ranges, tick steps and read-out scales shared by the profile plots
// (magnetic profile, velocity model, ship-track profiles). Values in the
// units of the axis (nT, m, km, Ma); pixels are the client area's.
#include <cstddef>
#include <cstdint>
#include <vector>

struct AxisRange {
  double min;
  double max;
};

// Anomaly axis of a measured profile: the smallest value truncated toward
// zero to a multiple of 10 nT, 10 lower when that is negative; the largest
// rounded to the nearest multiple of 10 (halves away from zero), 10 higher.
// 12..57 gives 10..70; -23..57 gives -30..70.
AxisRange AnomalyAxis(double smallest, double largest);

// Bottom of a depth axis whose top is sea level: the lowest value (m, minus
// the depth, so negative below sea level) truncated toward zero to a multiple
// of 100 and lowered by 100, but never above -100, so that data at or above
// sea level still give an axis that runs downward.
double DepthAxisBottom(double lowest);

// Widens a span that holds no room (one sample, or values that are all
// equal) by `pad` on either side, so that no scale divides by zero.
void PadEmptySpan(double& lo, double& hi, double pad);

// The nearest whole pixel of a coordinate (halves away from zero), held
// within +-2e9 so that a value far off the plot cannot overflow; NaN gives 0.
int32_t RoundPixel(double v);

// Pixels per unit of an axis of `pixels` over [lo, hi]; 0 when the span or
// the pixel count is not positive (nothing to draw or read out).
double AxisScale(int pixels, double lo, double hi);

// Distance tick step (km) of the profiles placed on the flow line, by their
// span: 5 below 100 km, 10 below 500, 50 below 1000, else 100.
double ProfileDistanceStep(double span);
// Distance ticks of a profile placed on the flow line, both ways from the
// origin: 0, step, 2 step, ... while below xMax, then -step, -2 step, ...
// while above xMin (step by the span xMax - xMin). Each way at most kMaxTicks.
struct SignedTicks {
  std::vector<double> following;  // 0 and beyond
  std::vector<double> preceding;  // below 0
};
SignedTicks SignedDistanceTicks(double xMin, double xMax);
// (The modelling window and the ship-track profiles step their distances
// as the time-distance window does: DistanceTickStep in AgeDistanceModel.h.)
// Anomaly tick step (nT): 500 when the axis spans 2000 or more, else 100.
double AnomalyTickStep(double span);
// The first tick of a walk down from the axis top: the multiple of `step`
// nearest to top - step, plus step.
double FirstTick(double top, double step);

// Every tick list holds at most kMaxTicks values, so that an axis of absurd
// length cannot stall a paint.
inline constexpr size_t kMaxTicks = 1000;
// value0, value0 + step, value0 + 2 step, ... while more(value), at most
// kMaxTicks values (a negative step walks down).
template <class More>
std::vector<double> Ticks(double value0, double step, More more) {
  std::vector<double> ticks;
  for (size_t k = 0; ticks.size() < kMaxTicks; ++k) {
    const double v = value0 + static_cast<double>(k) * step;
    if (!more(v)) break;
    ticks.push_back(v);
  }
  return ticks;
}
