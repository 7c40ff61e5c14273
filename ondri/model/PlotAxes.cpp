/*
 * Turns data extremes into axis ends, scales and tick positions. Ranges are pushed outward past
 * the data, scales fall back to 0 when there is no room, and tick walks go through Ticks, which
 * bounds their length.
 */
#include "ondri/model/PlotAxes.h"

#include <algorithm>

#include "ondri/data/MapGeometry.h"

AxisRange AnomalyAxis(double smallest, double largest) {
  AxisRange r;
  r.min = TruncToMultiple(smallest, 10);
  // Truncation moves a negative minimum up, so -23 becomes -20 and needs this step to -30 to clear
  // the data.
  if (r.min < 0) r.min -= 10;
  r.max = RoundToMultiple(largest, 10) + 10;
  return r;
}

double DepthAxisBottom(double lowest) { return std::min(TruncToMultiple(lowest, 100) - 100, -100.0); }

void PadEmptySpan(double& lo, double& hi, double pad) {
  if (hi != lo) return;
  lo -= pad;
  hi += pad;
}

int32_t RoundPixel(double v) {
  const double r = RoundToMultiple(v, 1);
  if (!(r > -2e9)) return r < 0 ? -2000000000 : 0;  // NaN gives 0
  return r > 2e9 ? 2000000000 : static_cast<int32_t>(r);
}

double AxisScale(int pixels, double lo, double hi) {
  if (pixels <= 0 || !(hi > lo)) return 0;
  return pixels / (hi - lo);
}

double ProfileDistanceStep(double span) {
  return span < 100 ? 5 : span < 500 ? 10 : span < 1000 ? 50 : 100;
}

double AnomalyTickStep(double span) { return span >= 2000 ? 500 : 100; }

double FirstTick(double top, double step) { return RoundToMultiple(top - step, step) + step; }

SignedTicks SignedDistanceTicks(double xMin, double xMax) {
  const double step = ProfileDistanceStep(xMax - xMin);
  SignedTicks t;
  t.following = Ticks(0.0, step, [&](double v) { return v < xMax; });
  // Starts at -step because 0 already belongs to the other list.
  t.preceding = Ticks(-step, -step, [&](double v) { return v > xMin; });
  return t;
}
