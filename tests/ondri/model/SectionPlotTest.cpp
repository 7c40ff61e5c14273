// The scrolled drawing of the modelling windows: its size, origin and zero
// line from the profile and the anomaly range, the mapping both ways, and
// the ticks along each axis.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "ondri/model/SectionPlot.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SectionPlot, SizeOriginAndZeroLine) {
  // -200..+300 km at 1 km; anomalies -235..412 nT; the section from 0 down to
  // -6 km over a 0.5 km layer.
  const SectionPlotLayout l = LayOutSectionPlot(-235, 412, -200, 300, 1, 0, -6, 0.5);
  EXPECT_EQ(l.plotWidth, 501);
  EXPECT_EQ(l.originX, 199);
  EXPECT_EQ(l.anomalyMin, -250);
  EXPECT_EQ(l.anomalyMax, 420);
  EXPECT_EQ(l.zeroLineY, 210);
  EXPECT_EQ(l.plotHeight, 335 + 200 + 3);
  EXPECT_EQ(l.sectionTop, 338);
  EXPECT_EQ(l.SeparatorTop(), 335);
  EXPECT_DOUBLE_EQ(l.pxPerKmDepth, 200 / 6.5);
  EXPECT_EQ(l.AnomalyBottomY(), 335);

  // Drawing pixels and back.
  EXPECT_EQ(l.X(0), 199);
  EXPECT_EQ(l.X(-200), -1);
  EXPECT_EQ(l.AnomalyY(412), 4);
  EXPECT_EQ(l.AnomalyY(-235), 328);  // 210 + nearest(117.5)
  EXPECT_EQ(l.SectionY(0), 338);
  EXPECT_EQ(l.SectionY(-6.5), 538);
  EXPECT_DOUBLE_EQ(l.KmAt(249), 50);
  EXPECT_DOUBLE_EQ(l.AnomalyAt(10), 400);
  EXPECT_DOUBLE_EQ(l.ElevationAt(438), -3.25);

  // A coarser resolution scales the width and the origin; no curve gives an
  // axis around 0.
  const SectionPlotLayout half = LayOutSectionPlot(kInf, -kInf, -100, 99, 2, 0, -1, 0.5);
  EXPECT_EQ(half.plotWidth, 100);
  EXPECT_EQ(half.originX, 49);
  EXPECT_EQ(half.anomalyMin, -10);
  EXPECT_EQ(half.anomalyMax, 10);
  EXPECT_EQ(half.X(10), 54);
}

TEST(SectionPlot, TicksAndTheirBoundaries) {
  // Anomaly step: 500 nT from an axis span of 2000 on, else 100; the walk
  // starts one step above the multiple nearest the top less a step.
  struct AnomalyCase {
    double low, high;  // the curve's extremes
    std::vector<double> ticks;
  };
  std::vector<double> fine;
  for (double v = 1000; v > -1010; v -= 100) fine.push_back(v);
  const AnomalyCase anomalyCases[] = {
      {-235, 412, {400, 300, 200, 100, 0, -100, -200}},  // axis -250..420
      {-1000, 980, {1000, 500, 0, -500, -1000}},        // axis -1010..990: 2000 nT
      {-1000, 970, fine},                               // axis -1010..980: 1990 nT
  };
  for (const AnomalyCase& c : anomalyCases)
    EXPECT_EQ(LayOutSectionPlot(c.low, c.high, 0, 1, 1, 0, -1, 1).AnomalyTicks(), c.ticks) << c.high;

  // Distance step by the profile's span: 5 below 100 km, 50 below 1000, 100
  // below 5000, else 500; right of the origin first, then left; the ends
  // themselves get no tick.
  struct DistanceCase {
    double xMin, xMax;
    std::vector<double> ticks;
  };
  const DistanceCase distanceCases[] = {
      {-40, 59.9, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, -5, -10, -15, -20, -25, -30, -35}},
      {-40, 60, {0, 50}},  // exactly 100 km
      {0, 1000, {0, 100, 200, 300, 400, 500, 600, 700, 800, 900}},
      {-2500, 2500, {0, 500, 1000, 1500, 2000, -500, -1000, -1500, -2000}},
  };
  for (const DistanceCase& c : distanceCases)
    EXPECT_EQ(LayOutSectionPlot(0, 0, c.xMin, c.xMax, 1, 0, -1, 1).DistanceTicks(), c.ticks) << c.xMax;

  // Depth ticks of the printed section: every km below the top, down to the
  // lowest depth.
  EXPECT_EQ(LayOutSectionPlot(0, 0, 0, 1, 1, -2, -5, 0.5).DepthTicks(), (std::vector<double>{-3, -4, -5}));
  // A section that never read a depth (its top far below its bottom) has none.
  EXPECT_TRUE(LayOutSectionPlot(0, 0, 0, 1, 1, -20000, 0, 0.5).DepthTicks().empty());
}

}  // namespace
