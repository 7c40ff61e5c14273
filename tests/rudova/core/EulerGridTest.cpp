// Euler-pole grids: the checks of the form's values and the generated lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kinematics/Constants.h"
#include "kinematics/GreatCircle.h"
#include "rudova/core/EulerGrid.h"

namespace {

constexpr const char* kBoundaries = "Bad region boundaries - Unable to proceed";

TEST(CheckEulerGrid, MessagesAndNormalisedValues) {
  struct Case {
    EulerGridTexts texts;  // pole lat, pole lon, north, south, east, west
    const char* message;   // "" when accepted
    double poleLon, east, west;
  } cases[] = {
      {{"0", "0", "90", "-90", "180", "-180"}, "", 0, 180, -180},
      {{"-90", "0", "90", "-90", "180", "-180"}, "", 0, 180, -180},
      {{"90", "0", "90", "-90", "180", "-180"}, "Bad Euler pole latitude value - Unable to proceed", 0, 180, -180},
      {{"12,5", "0", "90", "-90", "180", "-180"}, "Bad Euler pole latitude value - Unable to proceed", 0, 180, -180},
      {{"0", "200", "90", "-90", "180", "-180"}, "", -160, 180, -180},
      {{"0", "540", "90", "-90", "180", "-180"}, "Bad Euler pole longitude value - Unable to proceed", 180, 180,
       -180},
      {{"0", "", "90", "-90", "180", "-180"}, "Bad Euler pole longitude value - Unable to proceed", 0, 180, -180},
      {{"0", "0", "90.5", "-90", "180", "-180"}, "Bad region northernmost latitude value - Unable to proceed", 0, 180,
       -180},
      {{"0", "0", "90", "x", "180", "-180"}, "Bad region southernmost latitude value - Unable to proceed", 0, 180,
       -180},
      {{"0", "0", "10", "10", "180", "-180"}, kBoundaries, 0, 180, -180},
      {{"0", "0", "90", "-90", "190", "-180"}, "", 0, -170, -180},
      {{"0", "0", "90", "-90", "541", "-180"}, "Bad region easternmost longitude value - Unable to proceed", 0, 181,
       -180},
      {{"0", "0", "90", "-90", "180", "180"}, "", 0, 180, -180},
      {{"0", "0", "90", "-90", "180", "-181"}, "Bad region westernmost longitude value - Unable to proceed", 0, 180,
       -181},
      // West at or east of east would keep no point of any line, and report
      // success with an empty grid: refused.
      {{"0", "0", "90", "-90", "10", "10"}, kBoundaries, 0, 10, 10},
      {{"0", "0", "90", "-90", "-170", "170"}, kBoundaries, 0, -170, 170},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts.poleLat + " " + c.texts.poleLon + " " + c.texts.north + " " + c.texts.south + " " +
                 c.texts.east + " " + c.texts.west);
    OvEulerGrid grid;
    std::string message;
    EXPECT_EQ(CheckEulerGrid(c.texts, &grid, &message), c.message[0] == '\0');
    EXPECT_EQ(message, c.message);
    // Values converted before the failing check are in the record.
    EXPECT_EQ(grid.poleLon, c.poleLon);
    EXPECT_EQ(grid.east, c.east);
    EXPECT_EQ(grid.west, c.west);
  }
}

// Keeps the lines; can be told to run out of memory at the n-th point.
struct Lines : EulerGridSink {
  std::vector<std::vector<GeoPoint>> lines;
  int pointsLeft = -1;
  bool BeginLine() override {
    lines.emplace_back();
    return true;
  }
  bool AddPoint(const GeoPoint& p) override {
    if (pointsLeft == 0) return false;
    if (pointsLeft > 0) --pointsLeft;
    lines.back().push_back(p);
    return true;
  }
};

OvEulerGrid Grid(double poleLat, double poleLon, uint8_t meridians = 0) {
  OvEulerGrid g;
  g.poleLat = poleLat;
  g.poleLon = poleLon;
  g.meridians = meridians;
  return g;
}

TEST(GenerateEulerGrid, PoleOnTheEquatorEveryTenDegrees) {
  Lines out;
  ASSERT_TRUE(GenerateEulerGrid(Grid(0, 0), EulerGridSpacing(22), out));
  ASSERT_EQ(out.lines.size(), 18u);  // c = 90, 80, ..., -80
  // The circle c = 90 is the pole itself, 361 times (the circle closed).
  ASSERT_EQ(out.lines[0].size(), 361u);
  for (const GeoPoint& p : out.lines[0]) {
    EXPECT_NEAR(p.lat, 0, 1e-9);
    EXPECT_NEAR(p.lon, 0, 1e-9);
  }
  // c = 0: the great circle through both geographic poles and longitudes
  // 90 and -90, the points on the poles left out by the strict test.
  const std::vector<GeoPoint>& c0 = out.lines[9];
  EXPECT_GE(c0.size(), 356u);
  for (const GeoPoint& p : c0) {
    EXPECT_NEAR(p.X(), 0, 1e-12);
    EXPECT_TRUE(p.lat > -90 && p.lat < 90);
  }
  // Every circle keeps the angular distance of its c from the pole.
  for (size_t i = 0; i < out.lines.size(); ++i)
    for (const GeoPoint& p : out.lines[i]) EXPECT_NEAR(std::asin(p.X()) / 0.017453292519943295, 90 - 10.0 * i, 1e-9);
}

TEST(GenerateEulerGrid, MeridiansRunFromThePoleTowardsItsAntipode) {
  Lines out;
  ASSERT_TRUE(GenerateEulerGrid(Grid(-90, 0, 1), 10, out));
  ASSERT_EQ(out.lines.size(), 18u + 36u);
  // About the south pole a meridian of the pole is a geographic meridian,
  // walked northward from the south pole (left out) to latitude 89.
  const std::vector<GeoPoint>& m = out.lines[18 + 20];  // l = 20
  ASSERT_EQ(m.size(), 179u);
  EXPECT_NEAR(m.front().lat, -89, 1e-9);
  EXPECT_NEAR(m.back().lat, 89, 1e-9);
  for (size_t i = 1; i < m.size(); ++i) EXPECT_GT(m[i].lat, m[i - 1].lat);
}

TEST(GenerateEulerGrid, PointsOutsideTheRegionAreLeftOutButEveryLineIsMade) {
  OvEulerGrid g = Grid(30, 40, 1);
  g.north = 10;
  g.south = -10;
  g.west = -20;
  g.east = 0;
  Lines out;
  ASSERT_TRUE(GenerateEulerGrid(g, 5, out));
  EXPECT_EQ(out.lines.size(), 36u + 72u);
  size_t kept = 0, empty = 0;
  for (const auto& line : out.lines) {
    kept += line.size();
    empty += line.empty();
    for (const GeoPoint& p : line) {
      EXPECT_TRUE(p.lat > -10 && p.lat < 10 && p.lon > -20 && p.lon < 0) << p.lat << " " << p.lon;
    }
  }
  EXPECT_GT(kept, 0u);
  EXPECT_GT(empty, 0u);  // the pole's own circle lies far outside
}

TEST(GenerateEulerGrid, RunningOutOfMemoryStopsTheGeneration) {
  Lines out;
  out.pointsLeft = 400;
  EXPECT_FALSE(GenerateEulerGrid(Grid(0, 0), 10, out));
  EXPECT_EQ(out.lines.size(), 2u);
  EXPECT_EQ(out.lines[1].size(), 39u);  // after the first circle's 361
}

// Every circle used to stop at l = 179, a degree short of its start: at a fine
// spacing the gaps of all circles lined up into a white band across the map.
TEST(GenerateEulerGrid, EveryCircleIsClosed) {
  using geo::kDegree;
  // Poles whose circles put no point on the region's limits (a pole on the
  // equator at 0 puts many on the 180 degree meridian, left out there).
  for (const OvEulerGrid& g : {Grid(35.5, -120.25), Grid(-62.3, 17.9), Grid(-89.5, 170)}) {
    SCOPED_TRACE(std::to_string(g.poleLat) + " " + std::to_string(g.poleLon));
    Lines out;
    ASSERT_TRUE(GenerateEulerGrid(g, 10, out));
    const GeoPoint pole(g.poleLat, g.poleLon);
    for (size_t i = 1; i < out.lines.size(); ++i) {  // the first circle is the pole itself
      const std::vector<GeoPoint>& circle = out.lines[i];
      const double radius = 10.0 * i;  // degrees from the pole
      ASSERT_EQ(circle.size(), 361u) << i;
      // Its last point is its first, on the circle.
      const Vec3 first = circle.front().Vector(), last = circle.back().Vector();
      EXPECT_LT(std::hypot(first.x - last.x, first.y - last.y, first.z - last.z), 1e-12)
          << "circle " << i << " is open";
      EXPECT_NEAR(AngularDistance(circle.front(), pole), radius, 1e-9);
      // No two neighbours farther apart than one degree about the pole.
      const double step = 2 * std::asin(std::sin(radius * kDegree) * std::sin(0.5 * kDegree)) / kDegree;
      for (size_t k = 1; k < circle.size(); ++k) {
        EXPECT_LT(AngularDistance(circle[k - 1], circle[k]), step + 1e-6)
            << "circle " << i << " has a gap before point " << k;
      }
    }
  }
}

TEST(EulerGridSpacing, ItemsAsNumbers) {
  EXPECT_EQ(EulerGridSpacing(0), 0.1);
  EXPECT_EQ(EulerGridSpacing(9), 1.0);
  EXPECT_EQ(EulerGridSpacing(22), 10.0);
  EXPECT_EQ(EulerGridSpacing(23), 0.1);  // never 0, which would never end
  EXPECT_EQ(EulerGridSpacing(-1), 0.1);
}

}  // namespace
