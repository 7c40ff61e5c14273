#include "rudova/core/RotateToolGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kinematics/GreatCircle.h"

namespace {

// Chord between two points on the unit sphere: unlike AngularDistance's
// arc cosine it keeps its digits for points a hair apart.
double Chord(const GeoPoint& a, const GeoPoint& b) {
  const Vec3 u = a.Vector(), v = b.Vector();
  return std::hypot(u.x - v.x, u.y - v.y, u.z - v.z);
}

double Swept(const GeoPoint& pole, const GeoPoint& start, const GeoPoint& p) {
  double angle = 12345;
  EXPECT_TRUE(SweptAngle(pole, StartToolCircle(pole, start), p, &angle));
  return angle;
}

// The angle is the turn about the pole, evenly through a quarter and a half
// turn, positive counter-clockwise seen from above the pole whether the start
// lies near the pole or beyond 90 degrees from it.
TEST(RotateTool, SweptAngleIsTheTurnAboutThePole) {
  struct Row {
    const char* what;
    GeoPoint pole, start;
    double turn;
  } rows[] = {
      {"quarter turn, start 30 degrees from the pole", {90, 0}, {60, 0}, 90},
      {"near a half turn", {90, 0}, {60, 0}, 170},
      {"clockwise", {90, 0}, {60, 0}, -45},
      {"start 120 degrees from the pole", {90, 0}, {-30, 0}, 90},
      {"start 120 degrees from the pole, clockwise", {90, 0}, {-30, 0}, -30},
      {"oblique pole", {30, 40}, {-10, 70}, 135},
      {"oblique pole, far start", {30, 40}, {-50, -120}, -100},
      {"small turn", {-60, 150}, {-55, 160}, 0.25},
  };
  for (const Row& r : rows) {
    GeoPoint p = r.start;
    RotatePoint(&p, r.pole.lat, r.pole.lon, r.turn);
    EXPECT_NEAR(Swept(r.pole, r.start, p), r.turn, 1e-9) << r.what;
  }
}

TEST(RotateTool, APointOffTheStartsCircleCountsByItsBearingFromThePole) {
  // Nearer to or farther from the pole than the start: the same turn.
  EXPECT_NEAR(Swept({90, 0}, {60, 0}, {20, 90}), 90, 1e-9);
  EXPECT_NEAR(Swept({90, 0}, {60, 0}, {85, -60}), -60, 1e-9);
  // Both on the half meridian from the oblique pole through its far side.
  EXPECT_NEAR(Swept({30, 40}, {-10, 70}, {-89, 40}), Swept({30, 40}, {-10, 70}, {-60, 40}), 1e-9);
}

TEST(RotateTool, NoTurnToMeasure) {
  // A start on the pole or its antipode has no arm: every point gives 0.
  EXPECT_EQ(Swept({30, 40}, {30, 40}, {0, 0}), 0);
  EXPECT_EQ(Swept({30, 40}, {-30, -140}, {10, 10}), 0);
  // A point on the pole or its antipode leads to no place on the circle.
  const ToolCircle circle = StartToolCircle({30, 40}, {0, 0});
  double angle = 7;
  EXPECT_FALSE(SweptAngle({30, 40}, circle, {30, 40}, &angle));
  EXPECT_FALSE(SweptAngle({30, 40}, circle, {-30, -140}, &angle));
  EXPECT_EQ(angle, 7);
}

// The new rotation relative to the fixed plate, followed by the fixed plate's
// total rotation, puts every present-day point where the tool put its place
// at the age.
TEST(RotateTool, TurnedPlateRotationPutsPointsWhereTheToolPutThem) {
  struct Row {
    const char* what;
    PoleRotation own, fixedTotal, tool;
  } rows[] = {
      {"fixed to the anchor", {60, -35, 16}, {0, 0, 0}, {10, 20, 7.5}},
      {"fixed to a moving plate", {60, -35, 16}, {20, -40, -8}, {10, 20, 7.5}},
      {"large rotations", {-45, 100, 120}, {70, -150, 95}, {-20, 60, -140}},
  };
  const GeoPoint points[] = {{-20, -50}, {0, 0}, {45, 170}, {-80, 10}};
  for (const Row& r : rows) {
    const PoleRotation turned = TurnedPlateRotation(r.own, r.fixedTotal, r.tool);
    for (GeoPoint p : points) {
      GeoPoint shown = p;
      RotationMatrix(r.own).Apply(&shown);
      RotationMatrix(r.fixedTotal).Apply(&shown);
      RotationMatrix(r.tool).Apply(&shown);
      RotationMatrix(turned).Apply(&p);
      RotationMatrix(r.fixedTotal).Apply(&p);
      EXPECT_LT(Chord(p, shown), 1e-12) << r.what;
    }
  }
}

}  // namespace
