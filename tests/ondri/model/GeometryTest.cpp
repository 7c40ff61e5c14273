// Profile geometry: distances, points along a half, rotation, the
// half-turn test, the section polygon test and placing data on the profile.
#include <gtest/gtest.h>

#include "kinematics/Constants.h"
#include "ondri/model/ProfileGeometry.h"
#include "tests/ondri/model/ModelTestSupport.h"

using namespace modeltest;

namespace {

// One degree along the equator is pi / 180 times the radius, and antipodes lie half a
// circumference apart. Identical points must give exactly 0, with no rounding residue.
TEST(ProfileGeometry, GreatCircleDistances) {
  EXPECT_NEAR(GreatCircleDistance({0, 0}, {1, 0}), 111.1985, 1e-4);
  EXPECT_EQ(GreatCircleDistance({12, 34}, {12, 34}), 0);
  EXPECT_NEAR(GreatCircleDistance({0, 0}, {180, 0}), geo::kPi * geo::kEarthRadiusKm, 1e-6);
}

TEST(ProfileGeometry, RotationAboutAPole) {
  LonLatPoint p{0, 0};
  // The pole is given latitude first: 90, 0 is the north pole, so a turn of 90 degrees carries the
  // point east along the equator.
  RotateAboutPole(&p, 90, 0, 90);
  EXPECT_NEAR(p.x, 90, 1e-12);
  EXPECT_NEAR(p.y, 0, 1e-12);
  p = {0, 0};
  // A turn of 270 degrees comes back as longitude -90, not 270.
  RotateAboutPole(&p, 90, 0, 270);
  EXPECT_NEAR(p.x, -90, 1e-12);
}

TEST(ProfileGeometry, PointAtDistanceWalksAndExtrapolates) {
  // Three nodes 50 km apart, at 0, 50 and 100 km east of longitude 10; 75 km therefore falls
  // midway along the second segment.
  std::unique_ptr<List<FlowLineHalfNode>> half(EquatorHalf(10, 1, 3, 50));
  LonLatPoint p{};
  PointAtDistance(0, half.get(), &p);
  EXPECT_EQ(p.x, 10);
  PointAtDistance(50, half.get(), &p);
  EXPECT_NEAR(p.x, 10 + 50 / kKmPerDegree, 1e-10);
  PointAtDistance(75, half.get(), &p);
  EXPECT_NEAR(p.x, 10 + 75 / kKmPerDegree, 1e-10);
  PointAtDistance(300, half.get(), &p);  // beyond the last node, on the last segment's circle
  EXPECT_NEAR(p.x, 10 + 300 / kKmPerDegree, 1e-10);
  EXPECT_NEAR(p.y, 0, 1e-10);
  PointAtDistance(-20, half.get(), &p);  // before the origin
  EXPECT_NEAR(p.x, 10 - 20 / kKmPerDegree, 1e-10);
  // A single node has no segment to give a direction, so its own position is returned whatever the
  // distance.
  std::unique_ptr<List<FlowLineHalfNode>> one(EquatorHalf(3, 1, 1, 50));
  PointAtDistance(40, one.get(), &p);
  EXPECT_EQ(p.x, 3);
  half->Clear();
  one->Clear();
}

// True when a lies less than half a turn behind ref, counted across the wrap at 2 pi. For a = 5
// and ref = 1 the gap is 1 - 5 + 2 pi = 2.28, below pi; for a = 4 it is 3.28, so false.
TEST(ProfileGeometry, AngleInHalfTurn) {
  const double pi = geo::kPi;
  struct Case {
    double a, ref;
    bool west;
  } cases[] = {{0.5, 1.0, true}, {1.5, 1.0, false}, {5.0, 1.0, true}, {4.0, 1.0, false},
               {3.5, 4.0, true}, {0.5, 4.0, false}, {4.5, 4.0, false}, {pi, 2 * pi - 0.1, true}};
  for (const Case& c : cases) EXPECT_EQ(AngleInHalfTurn(c.a, c.ref), c.west) << c.a << " " << c.ref;
}

TEST(ProfileGeometry, PlanarPointInPolygon) {
  List<BlockVertex> tri;
  tri.Append(new BlockVertex{0, 0});
  tri.Append(new BlockVertex{10, 0});
  EXPECT_FALSE(PlanarPointInPolygon({5, 0}, &tri));  // two vertices are never hit
  // The sloping edge is x - y = 10: (2, -2) gives 4 and is inside, (8, -8) gives 16 and is
  // outside. The edge back to the first vertex is implied, and (-1, -2) lies just beyond it.
  tri.Append(new BlockVertex{0, -10});
  EXPECT_TRUE(PlanarPointInPolygon({2, -2}, &tri));
  EXPECT_FALSE(PlanarPointInPolygon({8, -8}, &tri));
  EXPECT_FALSE(PlanarPointInPolygon({-1, -2}, &tri));
  tri.Clear();
}

TEST(ProfileGeometry, DistanceAlongFlowLine) {
  ResetGlobalParameters();
  // Each half has 11 nodes 10 km apart and so ends at 100 km.
  auto engine = std::make_unique<ModelEngine>(100, 100, EquatorHalf(0, -1, 11, 10), EquatorHalf(0, 1, 11, 10),
                                              GridDescriptor{});
  double d = 0;
  // On a node, between nodes, on the left half (negated), beyond the end, off the line.
  ASSERT_TRUE(DistanceAlongFlowLine(engine->rightHalf, {30 / kKmPerDegree, 0}, &d, false));
  EXPECT_NEAR(d, 30, 1e-6);
  ASSERT_TRUE(DistanceAlongFlowLine(engine->rightHalf, {35.5 / kKmPerDegree, 0}, &d, false));
  EXPECT_NEAR(d, 35.5, 1e-6);
  ASSERT_TRUE(DistanceAlongFlowLine(engine->leftHalf, {-42 / kKmPerDegree, 0}, &d, true));
  EXPECT_NEAR(d, -42, 1e-6);
  EXPECT_FALSE(DistanceAlongFlowLine(engine->rightHalf, {130 / kKmPerDegree, 0}, &d, false));
  // Behind the origin the right half reports no distance, although PointAtDistance accepts
  // negative ones.
  EXPECT_FALSE(DistanceAlongFlowLine(engine->rightHalf, {-5 / kKmPerDegree, 0}, &d, false));
  // 35 km along would be in range, but half a degree of latitude puts the point about 56 km off
  // the line.
  EXPECT_FALSE(DistanceAlongFlowLine(engine->rightHalf, {35 / kKmPerDegree, 0.5}, &d, false));
}

}  // namespace
