#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kinematics/Constants.h"
#include "rudova/core/SeamSplit.h"

namespace {

// Owns the points of a ring built from a table.
struct Ring {
  XList<GeoPoint> points;
  explicit Ring(std::vector<GeoPoint> table) {
    for (const GeoPoint& p : table) points.Append(new GeoPoint(p));
  }
  ~Ring() { points.Clear(); }
};

std::vector<GeoPoint> Points(XList<GeoPoint>& piece) {
  std::vector<GeoPoint> out;
  for (Node<GeoPoint>* n = piece.head; n; n = n->next) out.push_back(*n->data);
  return out;
}

// The latitude where the great circle through a and b meets the meridian lon.
double CrossingLat(const GeoPoint& a, const GeoPoint& b, double lon) {
  GeoPoint* p = EdgeCrossing(a, b, lon);
  EXPECT_NE(p, nullptr);
  const double lat = p ? p->lat : 0;
  delete p;
  return lat;
}

TEST(SeamCrossingTest, OnlySegmentsBetweenTheBandsBesideTheCutCross) {
  struct Row {
    double origin, lonA, lonB;
    SeamCrossing expected;
  } rows[] = {
      {-180, 170, -170, SeamCrossing::Eastward},
      {-180, -170, 170, SeamCrossing::Westward},
      {-180, 80, -80, SeamCrossing::None},  // 80 lies outside the west band
      {-180, 100, -100, SeamCrossing::Eastward},
      {-180, 10, 20, SeamCrossing::None},
      {0, -10, 10, SeamCrossing::Eastward},
      {0, 10, -10, SeamCrossing::Westward},
      {0, 170, -170, SeamCrossing::None},  // the 180 degree meridian is no edge here
      {100, 95, 105, SeamCrossing::Eastward},
      {100, -175, 20, SeamCrossing::Westward},  // -175 lies in the east band of 100
  };
  for (const Row& r : rows)
    EXPECT_EQ(CrossingAtSeam(r.origin, GeoPoint(10, r.lonA), GeoPoint(10, r.lonB)), r.expected)
        << r.origin << " " << r.lonA << " -> " << r.lonB;
}

TEST(SeamCrossingTest, CrossingPointsLieOnTheGreatCircleExactlyOnTheEdge) {
  const GeoPoint a(10, 170), b(10, -170);
  GeoPoint* east = EdgeCrossing(a, b, EastEdgeLon(-180));
  GeoPoint* west = EdgeCrossing(a, b, -180);
  ASSERT_TRUE(east && west);
  EXPECT_EQ(east->lon, -180 - 1e-6);
  EXPECT_EQ(west->lon, -180);
  // Symmetric arc: it meets the 180 degree meridian at its highest point.
  const double expected = std::atan(std::tan(10 * geo::kDegree) / std::cos(10 * geo::kDegree));
  EXPECT_NEAR(west->lat, expected / geo::kDegree, 1e-9);
  EXPECT_NEAR(east->lat, west->lat, 1e-6);
  delete east;
  delete west;
  // Beyond the edge arc's 89.9999 degrees no crossing is found.
  EXPECT_EQ(EdgeCrossing(GeoPoint(89.99995, 170), GeoPoint(89.99995, -170), -180), nullptr);
}

// A segment that starts or ends on the cut meets both edges at that end,
// whether the end lies on the meridian exactly, from the map's other end, or
// a rounding west of it; the arcs' own intersection, one ending on the
// other, used to be missed and the shape was not drawn.
TEST(SeamCrossingTest, ASegmentEndingOnTheCutMeetsTheEdgesThere) {
  const double rounded = std::nextafter(180.0, 0.0);  // 180 as a turned point may read
  const struct {
    double origin;
    GeoPoint a, b;
    double lat;  // of the end on the cut
  } rows[] = {
      {-180, {10, -180}, {12, -172}, 10},   {-180, {10, 180}, {12, -172}, 10},
      {-180, {10, rounded}, {12, -172}, 10}, {-180, {12, 172}, {10, -180}, 10},
      {-180, {12, 172}, {10, rounded}, 10},  {100, {10, 100}, {12, 92}, 10},
      {100, {12, 92}, {-30, std::nextafter(100.0, 0.0)}, -30},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.a.lon);
    for (const double edge : {r.origin, EastEdgeLon(r.origin)}) {
      GeoPoint* p = EdgeCrossing(r.a, r.b, edge);
      ASSERT_NE(p, nullptr) << edge;
      EXPECT_EQ(p->lat, r.lat);
      EXPECT_EQ(p->lon, edge);
      delete p;
    }
  }
}

TEST(RingCutTest, SurveyCountsTheClosingSegmentAndTheLatitudeRange) {
  Ring box({{0, 170}, {10, 170}, {10, -170}, {0, -170}});
  const RingSurvey s = SurveyRing(box.points, -180);
  EXPECT_EQ(s.crossings, 2);
  EXPECT_EQ(s.minLat, 0);
  EXPECT_EQ(s.maxLat, 10);
  EXPECT_EQ(SurveyRing(box.points, 0).crossings, 0);
}

TEST(RingCutTest, CapSideFollowsTheLatitudeRange) {
  struct Row {
    double minLat, maxLat;
    bool south;
  } rows[] = {{70, 80, false}, {-80, -70, true}, {-50, 20, false}, {-61, 20, true}, {-60, 20, false}, {-10, -1, true}};
  for (const Row& r : rows) EXPECT_EQ(SouthCap(r.minLat, r.maxLat), r.south) << r.minLat << ".." << r.maxLat;
}

TEST(RingCutTest, TwoCrossingsGiveAClosedPieceAtEachEndOfTheMap) {
  Ring box({{0, 170}, {10, 170}, {10, -170}, {0, -170}});
  RingPieces pieces;
  ASSERT_TRUE(SplitRingEven(box.points, -180, &pieces));
  ASSERT_EQ(pieces.Count(), 2);
  const double top = CrossingLat({10, 170}, {10, -170}, -180);
  const double bottom = CrossingLat({0, -170}, {0, 170}, -180);
  const std::vector<GeoPoint> first = Points(pieces[0]);
  ASSERT_EQ(first.size(), 4u);  // the ring's start stays in the first piece
  EXPECT_EQ(first[0], GeoPoint(0, 170));
  EXPECT_EQ(first[1], GeoPoint(10, 170));
  EXPECT_EQ(first[2].lon, -180 - 1e-6);
  EXPECT_NEAR(first[2].lat, top, 1e-6);
  EXPECT_EQ(first[3].lon, -180 - 1e-6);
  EXPECT_NEAR(first[3].lat, bottom, 1e-6);
  const std::vector<GeoPoint> second = Points(pieces[1]);
  ASSERT_EQ(second.size(), 4u);
  EXPECT_EQ(second[0].lon, -180);
  EXPECT_EQ(second[1], GeoPoint(10, -170));
  EXPECT_EQ(second[2], GeoPoint(0, -170));
  EXPECT_EQ(second[3].lon, -180);
}

TEST(RingCutTest, FourCrossingsGatherEachSideInOnePiece) {
  // Two tongues reaching over the cut from the west side.
  Ring ring({{0, 160}, {10, -170}, {20, 160}, {30, -170}, {40, 160}});
  RingPieces pieces;
  ASSERT_EQ(SurveyRing(ring.points, -180).crossings, 4);
  ASSERT_TRUE(SplitRingEven(ring.points, -180, &pieces));
  ASSERT_EQ(pieces.Count(), 2);
  for (const GeoPoint& p : Points(pieces[0])) EXPECT_TRUE(p.lon > 90 || p.lon == -180 - 1e-6) << p.lon;
  for (const GeoPoint& p : Points(pieces[1])) EXPECT_TRUE(p.lon < -90) << p.lon;
  EXPECT_EQ(Points(pieces[1]).size(), 6u);  // two tips, each between its two west-edge points
}

// A ring at a constant latitude around a pole, going east, crossing the cut once.
std::vector<GeoPoint> PolarRing(double lat) {
  std::vector<GeoPoint> ring;
  for (double lon = -150; lon <= 150; lon += 60) ring.emplace_back(lat, lon);
  return ring;
}

TEST(RingCutTest, OneCrossingIsClosedAlongTheMapEdgeOverThePole) {
  for (const double lat : {70.0, -70.0}) {
    Ring ring(PolarRing(lat));
    const RingSurvey s = SurveyRing(ring.points, -180);
    ASSERT_EQ(s.crossings, 1);
    const bool south = SouthCap(s.minLat, s.maxLat);
    EXPECT_EQ(south, lat < 0);
    RingPieces pieces;
    ASSERT_TRUE(CloseRingOverPole(ring.points, -180, south, &pieces));
    ASSERT_EQ(pieces.Count(), 1);
    const std::vector<GeoPoint> p = Points(pieces[0]);
    ASSERT_EQ(p.size(), 10u);
    // ... (lat, 150), east crossing, east pole point, west pole point, west crossing.
    EXPECT_EQ(p[5], GeoPoint(lat, 150));
    EXPECT_EQ(p[6].lon, -180 - 1e-6);
    EXPECT_NEAR(p[6].lat, CrossingLat({lat, 150}, {lat, -150}, -180), 1e-6);
    EXPECT_EQ(p[7], GeoPoint(lat < 0 ? -90 : 90, -180 - 1e-6));
    EXPECT_EQ(p[8], GeoPoint(lat < 0 ? -90 : 90, -180));
    EXPECT_EQ(p[9].lon, -180);
  }
  // Walked westwards the crossing's points come west first, and so do the poles.
  std::vector<GeoPoint> table = PolarRing(70);
  Ring westward(std::vector<GeoPoint>(table.rbegin(), table.rend()));
  RingPieces pieces;
  ASSERT_TRUE(CloseRingOverPole(westward.points, -180, false, &pieces));
  const std::vector<GeoPoint> p = Points(pieces[0]);
  ASSERT_EQ(p.size(), 10u);
  EXPECT_EQ(p[6].lon, -180);
  EXPECT_EQ(p[7], GeoPoint(90, -180));
  EXPECT_EQ(p[8], GeoPoint(90, -180 - 1e-6));
  EXPECT_EQ(p[9].lon, -180 - 1e-6);
}

TEST(RingCutTest, ThreeCrossingsCloseTheEdgeToEdgePieceOverTheCapWithWhatItEncloses) {
  // Around the north pole at 60, then a tongue over the cut and back.
  Ring ring({{60, -150}, {60, -90}, {60, -30}, {60, 30}, {60, 90}, {60, 150}, {50, -170}, {40, 170}, {30, -160}});
  const RingSurvey s = SurveyRing(ring.points, -180);
  ASSERT_EQ(s.crossings, 3);
  RingPieces pieces;
  ASSERT_TRUE(SplitRingOdd(ring.points, -180, s.crossings, SouthCap(s.minLat, s.maxLat), &pieces));
  ASSERT_EQ(pieces.Count(), 2);
  const std::vector<GeoPoint> polygon = Points(pieces[0]);
  // The main piece (the ring's start, with one crossing on each edge), the
  // cap after its east crossing, then the west-edge tongue, then the rest.
  ASSERT_EQ(polygon.size(), 14u);
  EXPECT_EQ(polygon[5], GeoPoint(60, 150));
  EXPECT_EQ(polygon[6].lon, -180 - 1e-6);
  EXPECT_EQ(polygon[7], GeoPoint(90, -180 - 1e-6));
  EXPECT_EQ(polygon[8], GeoPoint(90, -180));
  EXPECT_EQ(polygon[9].lon, -180);
  EXPECT_EQ(polygon[10], GeoPoint(50, -170));
  EXPECT_EQ(polygon[11].lon, -180);
  EXPECT_EQ(polygon[12].lon, -180);
  EXPECT_EQ(polygon[13], GeoPoint(30, -160));
  // The tongue's tip on the east side is drawn on its own.
  const std::vector<GeoPoint> tip = Points(pieces[1]);
  ASSERT_EQ(tip.size(), 3u);
  EXPECT_EQ(tip[0].lon, -180 - 1e-6);
  EXPECT_EQ(tip[1], GeoPoint(40, 170));
  EXPECT_EQ(tip[2].lon, -180 - 1e-6);
}

TEST(RingCutTest, AFailedCrossingLeavesNoPiece) {
  // The second segment passes the cut above the edge arcs' 89.9999 degrees.
  Ring ring({{0, 170}, {89.99995, 170}, {89.99995, -170}, {0, -170}});
  RingPieces pieces;
  EXPECT_FALSE(SplitRingEven(ring.points, -180, &pieces));
  EXPECT_EQ(pieces.Count(), 0);
  Ring once({{60, -150}, {60, -30}, {60, 90}, {89.99995, 170}, {89.99995, -170}});
  EXPECT_FALSE(CloseRingOverPole(once.points, -180, false, &pieces));
  EXPECT_EQ(pieces.Count(), 0);
}

}  // namespace
