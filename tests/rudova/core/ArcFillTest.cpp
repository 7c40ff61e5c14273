#include "rudova/core/ArcFill.h"

#include <gtest/gtest.h>

#include <limits>

#include "kinematics/GreatCircle.h"

namespace {

TEST(ArcFill, PointsEveryGapAlongTheShorterGreatCircleArc) {
  const std::vector<GeoPoint> fill = ArcFillPoints({0, 0}, {0, 3.5}, 1);
  ASSERT_EQ(fill.size(), 3u);
  for (size_t i = 0; i < fill.size(); ++i) {
    EXPECT_NEAR(fill[i].lat, 0, 1e-12) << i;
    EXPECT_NEAR(fill[i].lon, 1.0 + i, 1e-12) << i;
  }

  // Westwards over the 180 degree meridian: the shorter way, not round the globe.
  const std::vector<GeoPoint> west = ArcFillPoints({10, 178}, {-5, -175}, 0.5);
  ASSERT_FALSE(west.empty());
  const double span = AngularDistance({10, 178}, {-5, -175});
  EXPECT_EQ(west.size(), static_cast<size_t>(std::ceil(span / 0.5)) - 1);
  GeoPoint previous(10, 178);
  for (const GeoPoint& p : west) {
    EXPECT_NEAR(AngularDistance(previous, p), 0.5, 1e-9);
    previous = p;
  }
  EXPECT_LE(AngularDistance(previous, {-5, -175}), 0.5);
  EXPECT_NEAR(AngularDistance({10, 178}, previous) + AngularDistance(previous, {-5, -175}), span, 1e-9);
}

TEST(ArcFill, NothingToFill) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    const char* what;
    GeoPoint from, to;
    double gap;
  } rows[] = {
      {"points within one gap", {0, 0}, {0, 0.9}, 1},
      {"exactly one gap apart", {0, 0}, {0, 1}, 1},
      {"equal points", {20, 30}, {20, 30}, 1},
      // A key file with AutoFill on and Max_Gap 0 (or below) used to loop for ever.
      {"gap 0: construction off", {0, 0}, {0, 3.5}, 0},
      {"negative gap", {0, 0}, {0, 3.5}, -1},
      {"gap that is no number", {0, 0}, {0, 3.5}, nan},
      // 3.5 degrees at 1e-9 would be billions of points: the editor stalls.
      {"gap too fine for any editor", {0, 0}, {0, 3.5}, 1e-9},
  };
  for (const Row& r : rows) EXPECT_TRUE(ArcFillPoints(r.from, r.to, r.gap).empty()) << r.what;
}

TEST(ArcFill, OppositeEndsStillEnd) {
  // Ends (nearly) opposite have a great-circle pole of little precision: the
  // fill must end all the same, each point one gap on from the last.
  const GeoPoint rows[][2] = {{{0, 0}, {0, 180}}, {{90, 0}, {-90, 0}}, {{30, 40}, {-30, -140}}};
  for (const auto& ends : rows) {
    const std::vector<GeoPoint> fill = ArcFillPoints(ends[0], ends[1], 1);
    EXPECT_LE(fill.size(), 180u);
    GeoPoint previous = ends[0];
    for (const GeoPoint& p : fill) {
      EXPECT_NEAR(AngularDistance(previous, p), 1, 1e-6);
      previous = p;
    }
    EXPECT_LE(AngularDistance(previous, ends[1]), 1 + 1e-6);
  }
  // The finest gap the arc options form is known to take spans a half turn.
  EXPECT_EQ(ArcFillPoints({0, 0}, {0, 179.9995}, 0.001).size(), 179999u);
}

}  // namespace
