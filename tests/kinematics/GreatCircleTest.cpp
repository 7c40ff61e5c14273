#include "kinematics/GreatCircle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "kinematics/Constants.h"
#include "kinematics/FiniteRotation.h"

namespace {

using geo::kPi;

// An owning list of points, freed with the list.
struct PointList {
  List<GeoPoint> list;
  PointList(std::initializer_list<GeoPoint> points) {
    for (const GeoPoint& p : points) list.Append(new GeoPoint(p));
  }
  ~PointList() { list.Clear(); }
};

TEST(AngularDistance, QuarterAndHalfTurns) {
  EXPECT_NEAR(AngularDistance({0, 0}, {0, 90}), 90.0, 1e-12);
  EXPECT_DOUBLE_EQ(AngularDistance({30, 40}, {-30, -140}), 180.0);
  EXPECT_DOUBLE_EQ(AngularDistance({30, 40}, {30, 40}), 0.0);
}

TEST(GreatCirclePole, MeridianArcAndCoincidentPoints) {
  GeoPoint pole;
  ASSERT_TRUE(GreatCirclePole({0, 0}, {45, 0}, &pole));
  EXPECT_NEAR(pole.lat, 0.0, 1e-12);
  EXPECT_NEAR(pole.lon, 90.0, 1e-12);

  GeoPoint untouched(12, 34);
  EXPECT_FALSE(GreatCirclePole({10, 20}, {10, 20}, &untouched));
  EXPECT_EQ(untouched, GeoPoint(12, 34));
}

// The two senses of the pole of two points, each in both longitude ranges:
// Rudova's geometry and Ondri's project window take the pole to the right of
// a toward b, Ondri's profile the pole that carries a toward b.
TEST(GreatCirclePole, BothSensesAndLongitudeRanges) {
  struct Case {
    GeoPoint a, b;
    bool carrying;
    PoleLongitude range;
    GeoPoint pole;
  } cases[] = {
      {{0, 0}, {0, 90}, false, PoleLongitude::Positive, {-90, 0}},
      {{0, 90}, {0, 0}, false, PoleLongitude::Positive, {90, 0}},
      {{0, 0}, {0, 90}, true, PoleLongitude::Positive, {90, 0}},
      {{0, 0}, {90, 0}, true, PoleLongitude::Positive, {0, 270}},
      {{0, 0}, {90, 0}, true, PoleLongitude::Signed, {0, -90}},
      {{0, 0}, {90, 0}, false, PoleLongitude::Signed, {0, 90}},
      {{0, 0}, {10, 0}, false, PoleLongitude::Positive, {0, 90}},
      {{10, 0}, {0, 0}, false, PoleLongitude::Positive, {0, 270}},
  };
  for (const Case& c : cases) {
    GeoPoint pole(-1, -1);
    ASSERT_TRUE(c.carrying ? PoleCarryingTo(c.a, c.b, &pole, c.range) : GreatCirclePole(c.a, c.b, &pole, c.range));
    EXPECT_NEAR(pole.lat, c.pole.lat, 1e-12) << c.a.lat << "," << c.a.lon << " " << c.b.lat << "," << c.b.lon;
    EXPECT_NEAR(pole.lon, c.pole.lon, 1e-12) << c.a.lat << "," << c.a.lon << " " << c.b.lat << "," << c.b.lon;
  }
  GeoPoint untouched(12, 34);
  EXPECT_FALSE(PoleCarryingTo({10, 10}, {10, 10}, &untouched, PoleLongitude::Positive));
  EXPECT_EQ(untouched, GeoPoint(12, 34));

  // A positive turn about the carrying pole moves a toward b, along their circle.
  const GeoPoint a(-20, 30), b(35, 70);
  GeoPoint pole;
  ASSERT_TRUE(PoleCarryingTo(a, b, &pole));
  GeoPoint moved = a;
  RotatePoint(&moved, pole.lat, pole.lon, AngularDistance(a, b));
  EXPECT_NEAR(AngularDistance(moved, b), 0, 1e-9);
}

TEST(ProjectOntoArc, FootOnArcAndBeyondItsEnd) {
  const GeoPoint a(0, 0), b(0, 20);
  GeoPoint foot;
  double dist = -1;
  const GeoPoint inside(10, 5);
  ASSERT_TRUE(ProjectOntoArc(&a, &b, &inside, &foot, &dist));
  EXPECT_NEAR(foot.lat, 0.0, 1e-9);
  EXPECT_NEAR(foot.lon, 5.0, 1e-9);
  EXPECT_NEAR(dist, 10.0, 1e-9);

  const GeoPoint beyond(10, 30);
  dist = -1;
  EXPECT_FALSE(ProjectOntoArc(&a, &b, &beyond, &foot, &dist));
  EXPECT_NEAR(dist, 10.0, 1e-9);  // written also when the foot is off the arc

  EXPECT_FALSE(ProjectOntoArc(&a, nullptr, &inside, &foot, &dist));
  EXPECT_FALSE(ProjectOntoArc(&a, &b, &inside, nullptr, &dist));
}

// The foot rule's two bounds: the slack past the ends (Rudova's arcs allow
// 0.0001 degrees, Ondri's flow-line segments none) and the distance from the
// point; the distance is written also when the foot is refused.
TEST(FootOnArc, SlackPastTheEndsAndDistanceLimit) {
  const GeoPoint a(0, 0), b(0, 20);
  struct Case {
    GeoPoint p;
    double endSlack, maxDistance;
    bool on;
  } cases[] = {
      {{3, 20.00005}, 0.0001, 90, true},   // within the slack past b
      {{3, 20.00005}, 0.0, 90, false},     // no slack: beyond b
      {{3, -0.00005}, 0.0001, 90, true},   // within the slack before a
      {{3, -0.00005}, 0.0, 90, false},
      {{3, 20.0002}, 0.0001, 90, false},   // past the slack
      {{3, 10}, 0.0, 2.999, false},        // beyond the distance limit
      {{-3, 370}, 0.0, 90, true},          // a longitude above 180 is taken minus 360
  };
  for (const Case& c : cases) {
    ArcFootRule rule;
    rule.endSlack = c.endSlack;
    rule.maxDistance = c.maxDistance;
    GeoPoint foot(-99, -99);
    double dist = -1;
    EXPECT_EQ(FootOnArc(a, b, c.p, rule, &foot, &dist), c.on) << c.p.lon << " " << c.endSlack;
    EXPECT_NEAR(dist, 3.0, 1e-9) << c.p.lon;
    if (c.on) {
      EXPECT_NEAR(foot.lat, 0.0, 1e-9);
      EXPECT_NEAR(foot.lon, std::remainder(c.p.lon, 360.0), 1e-9);
    } else {
      EXPECT_EQ(foot, GeoPoint(-99, -99)) << c.p.lon;
    }
  }
  // A foot exactly at the distance limit is taken.
  GeoPoint foot(-99, -99);
  double dist = -1;
  ASSERT_TRUE(FootOnArc(a, b, GeoPoint(3, 10), ArcFootRule(), &foot, &dist));
  ArcFootRule limit;
  limit.maxDistance = dist;
  EXPECT_TRUE(FootOnArc(a, b, GeoPoint(3, 10), limit, &foot));

  // Equal ends, or the point at the arc's pole: no foot, and no distance.
  GeoPoint pole;
  ASSERT_TRUE(GreatCirclePole(a, b, &pole));
  foot = GeoPoint(-99, -99);
  dist = -1;
  EXPECT_FALSE(FootOnArc(a, a, GeoPoint(3, 5), ArcFootRule(), &foot, &dist));
  EXPECT_FALSE(FootOnArc(a, b, pole, ArcFootRule(), &foot, &dist));
  EXPECT_EQ(dist, -1);
  EXPECT_EQ(foot, GeoPoint(-99, -99));
}

TEST(DistanceToPolyline, UsesTheSegmentsBesideTheNearestVertex) {
  PointList line{{0, 0}, {0, 10}, {0, 20}};
  EXPECT_NEAR(DistanceToPolyline({5, 12}, line.list), 5.0, 1e-9);
  // Nearest vertex is the last; the foot on the segment before it lies 10
  // degrees past that segment: no distance, even though the vertex is near.
  EXPECT_EQ(DistanceToPolyline({0, 30}, line.list), -1.0);
  PointList empty{};
  EXPECT_EQ(DistanceToPolyline({0, 0}, empty.list), -1.0);
}

TEST(ArcIntersection, Cases) {
  GeoPoint out;
  ASSERT_TRUE(ArcIntersection({-10, 0}, {10, 0}, {0, -10}, {0, 10}, &out));
  EXPECT_NEAR(out.lat, 0.0, 1e-12);
  EXPECT_NEAR(out.lon, 0.0, 1e-12);

  ASSERT_TRUE(ArcIntersection({0, 0}, {10, 10}, {10, 10}, {20, 0}, &out));
  EXPECT_EQ(out, GeoPoint(10, 10));

  // Crossing near the antimeridian comes back in [-180, 180).
  ASSERT_TRUE(ArcIntersection({-10, 180}, {10, 180}, {0, 170}, {0, -170}, &out));
  EXPECT_NEAR(out.lat, 0.0, 1e-9);
  EXPECT_NEAR(out.lon, -180.0, 1e-9);

  EXPECT_FALSE(ArcIntersection({0, 0}, {0, 10}, {0, 20}, {0, 30}, &out));   // same circle
  EXPECT_FALSE(ArcIntersection({5, 5}, {5, 5}, {0, -10}, {0, 10}, &out));   // degenerate
  EXPECT_FALSE(ArcIntersection({20, 0}, {30, 0}, {0, -10}, {0, 10}, &out));  // bands apart
  EXPECT_FALSE(ArcIntersection({-10, 50}, {10, 50}, {0, -10}, {0, 10}, &out));
}

struct InPolygonCase {
  const char* what;
  std::initializer_list<GeoPoint> polygon;
  GeoPoint p;
  bool inside;
};

TEST(PointInPolygon, Table) {
  const InPolygonCase cases[] = {
      {"two vertices", {{0, 0}, {0, 10}}, {0, 5}, false},
      {"vertex itself", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {10, 10}, true},
      {"square centre", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {5, 5}, true},
      {"north of square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {15, 5}, false},
      {"east of square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {5, 15}, false},
      // The crossing with the ray falls exactly on p: on the edge, outside.
      {"on an edge", {{0, -10}, {0, 10}, {10, 10}, {10, -10}}, {0, 0}, false},
      {"south pole ring", {{-80, -135}, {-80, -45}, {-80, 45}, {-80, 135}}, {-85, 0}, true},
      {"south pole ring far side", {{-80, -135}, {-80, -45}, {-80, 45}, {-80, 135}}, {-85, 179}, true},
      {"outside south pole ring", {{-80, -135}, {-80, -45}, {-80, 45}, {-80, 135}}, {-70, 0}, false},
      // No edge passes the quadrant tests, so no flip: counted as outside.
      {"ring on quadrant bounds", {{-80, -180}, {-80, -90}, {-80, 0}, {-80, 90}}, {-85, 0}, false},
      {"across antimeridian east", {{0, 170}, {0, -170}, {10, -170}, {10, 170}}, {5, 175}, true},
      {"across antimeridian west", {{0, 170}, {0, -170}, {10, -170}, {10, 170}}, {5, -175}, true},
      {"away from antimeridian", {{0, 170}, {0, -170}, {10, -170}, {10, 170}}, {5, 0}, false},
      {"beside antimeridian box", {{0, 170}, {0, -170}, {10, -170}, {10, 170}}, {5, 160}, false},
      // The ray passes through vertices: each is counted once, by the edge
      // that starts there, not again by the edge that ends there.
      {"ray through vertices, inside", {{0, -10}, {10, 0}, {0, 10}, {-10, 0}}, {5, 0}, true},
      {"ray through vertices, above", {{0, -10}, {10, 0}, {0, 10}, {-10, 0}}, {15, 0}, false},
      {"ray through vertices, below", {{0, -10}, {10, 0}, {0, 10}, {-10, 0}}, {-15, 0}, false},
  };
  for (const InPolygonCase& c : cases) {
    PointList poly(c.polygon);
    EXPECT_EQ(PointInPolygon(c.p, poly.list), c.inside) << c.what;
  }
}

// A cap holds every point above its ring (and no point below it) at every
// longitude, whichever longitude range its file writes the ring in. The edges
// bulge poleward to 82.9 degrees between vertices 90 degrees apart.
TEST(PointInPolygon, PolarCapsAtEveryLongitude) {
  struct Ring {
    const char* what;
    std::initializer_list<GeoPoint> vertices;
    double sign;  // +1 north cap, -1 south cap
  };
  const Ring rings[] = {
      {"north cap", {{80, -135}, {80, -45}, {80, 45}, {80, 135}}, 1},
      {"north cap, 0..360", {{80, 45}, {80, 135}, {80, 225}, {80, 315}}, 1},
      {"south cap", {{-80, -135}, {-80, -45}, {-80, 45}, {-80, 135}}, -1},
      // Was outside everywhere: the antimeridian crossing was looked for in -180..180 only.
      {"south cap, 0..360", {{-80, 45}, {-80, 135}, {-80, 225}, {-80, 315}}, -1},
  };
  for (const Ring& r : rings) {
    PointList ring(r.vertices);
    for (double lon = -180; lon <= 360; lon += 15) {
      if (r.sign < 0 && lon > 180) continue;  // points keep -180..180; rings vary
      // The ray from above the pole-side of the ring used to meet the far edge
      // beyond the pole as well: (85, 0) came out outside.
      for (double lat : {85.0, 89.9}) {
        EXPECT_TRUE(PointInPolygon({r.sign * lat, lon}, ring.list)) << r.what << " " << lat << " " << lon;
      }
      EXPECT_FALSE(PointInPolygon({r.sign * 70, lon}, ring.list)) << r.what << " 70 " << lon;
    }
  }
}

TEST(PolygonTests, SouthernAndAntimeridian) {
  PointList ring{{-80, -135}, {-80, -45}, {-80, 45}, {-80, 135}};
  EXPECT_TRUE(IsSouthernPolygon(ring.list));
  EXPECT_TRUE(CrossesAntimeridianOdd(ring.list));
  PointList bounds{{-80, -180}, {-80, -90}, {-80, 0}, {-80, 90}};
  EXPECT_FALSE(CrossesAntimeridianOdd(bounds.list));
  PointList box{{0, 170}, {0, -170}, {10, -170}, {10, 170}};
  EXPECT_FALSE(IsSouthernPolygon(box.list));
  EXPECT_FALSE(CrossesAntimeridianOdd(box.list));  // crossed twice
}

TEST(Atan2Positive, Quadrants) {
  EXPECT_DOUBLE_EQ(Atan2Positive(0, -1), 1.5 * kPi);
  EXPECT_EQ(Atan2Positive(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(Atan2Positive(1, 1), 0.25 * kPi);
  EXPECT_DOUBLE_EQ(Atan2Positive(-1, 0), kPi);
  EXPECT_DOUBLE_EQ(Atan2Positive(1, -1), 1.75 * kPi);
  EXPECT_DOUBLE_EQ(Atan2Positive(-1, -0.0), kPi);  // was -pi, outside the range
  // A tiny negative angle rounded up to exactly 2 pi, outside the range.
  EXPECT_EQ(Atan2Positive(1, -1e-17), 0.0);
  EXPECT_LT(Atan2Positive(1, -1e-300), 2 * kPi);
}

TEST(ClampedAcos, CosinesRoundedPastTheEnds) {
  const double pastOne = std::nextafter(1.0, 2.0), pastMinusOne = std::nextafter(-1.0, -2.0);
  ASSERT_TRUE(std::isnan(std::acos(pastOne)));  // what rounding would otherwise give
  EXPECT_EQ(ClampedAcos(pastOne), 0.0);
  EXPECT_EQ(ClampedAcos(1.0), 0.0);
  EXPECT_EQ(ClampedAcos(pastMinusOne), kPi);
  EXPECT_EQ(ClampedAcos(-1.0), kPi);
  EXPECT_EQ(ClampedAcos(0.5), std::acos(0.5));
  EXPECT_EQ(ClampedAcos(-0.25), std::acos(-0.25));
}

TEST(SectorTests, BoundsAsWritten) {
  EXPECT_TRUE(IsWestOf(10, 20));
  EXPECT_FALSE(IsWestOf(20, 20));
  EXPECT_TRUE(IsWestOf(250, 20));   // beyond b + 180
  EXPECT_FALSE(IsWestOf(200, 20));  // exactly b + 180 is not
  EXPECT_TRUE(IsWestOf(100, 200));
  EXPECT_FALSE(IsWestOf(20, 200));
  EXPECT_TRUE(InWestQuadrant(0, -90));
  EXPECT_FALSE(InWestQuadrant(0, 0));
  EXPECT_TRUE(InWestQuadrant(-180, 180));
  EXPECT_FALSE(InWestQuadrant(-180, 90));
  EXPECT_TRUE(InEastQuadrant(-180, -180));
  EXPECT_FALSE(InEastQuadrant(-180, -90));
  EXPECT_TRUE(InEastQuadrant(170, -170));
  EXPECT_FALSE(InEastQuadrant(170, -100));
}

struct AzimuthCase {
  GeoPoint from, to;
  double azimuth;
};

TEST(Azimuth, CompassPointsAndUndefinedDirections) {
  const AzimuthCase cases[] = {
      {{0, 0}, {0, 10}, 90},
      {{0, 0}, {10, 0}, 0},
      {{0, 0}, {0, -10}, 270},
      {{0, 0}, {-10, 0}, 180},
      {{0, 0}, {10, 10}, 44.5614514},
      {{50, 170}, {50, -170}, 82.3073712},  // across the antimeridian, east
      // No direction defined: equal points, antipodes, a start on a pole.
      // These divided by zero before and gave NaN.
      {{20, 30}, {20, 30}, 0},
      {{20, 30}, {-20, -150}, 0},
      {{0, 0}, {0, 180}, 0},
      {{90, 0}, {10, 10}, 0},
      {{-90, 45}, {10, 10}, 0},
  };
  for (const AzimuthCase& c : cases) {
    const double a = Azimuth(c.from, c.to);
    // acos near +-1 leaves a few 1e-6 degrees on the compass points.
    EXPECT_NEAR(a, c.azimuth, 1e-5) << c.from.lat << "," << c.from.lon << " -> " << c.to.lat
                                    << "," << c.to.lon;
    EXPECT_TRUE(a >= 0.0 && a < 360.0);
  }
}

}  // namespace
