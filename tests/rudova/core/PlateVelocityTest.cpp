// Surface velocity, arrow placement and the pole display of a plate's
// angular velocity, on worked examples.
#include <gtest/gtest.h>

#include <cmath>

#include "kinematics/Constants.h"
#include "kinematics/StageRotation.h"
#include "rudova/core/PlateVelocity.h"
#include "tests/kinematics/RotationModelFixture.h"

namespace {

TEST(SurfaceVelocity, WorkedExamples) {
  struct Case {
    double w[3];
    GeoPoint at;
    double speed;
    const char* direction;
    double bearing;
    int offsetX, offsetY;
  } cases[] = {
      // About the north pole at the equator: due east.
      {{0, 0, 0.01}, {0, 0}, 63.71, "N90E", 90.0, 31, 0},
      // The displaced point lies east and south.
      {{0.001, 0.002, 0.003}, {10, 20}, 19.64, "N120E", 119.91, 8, 4},
      // West longitude: the displaced point comes out near 200.19, east of
      // the location taken as 200, so offsetX is positive; it lies north.
      {{0.001, 0.002, 0.003}, {10, -160}, 22.83, "N65E", 64.59, 10, -4},
      // Due west and due north.
      {{0, 0, -0.01}, {0, 0}, 63.71, "N90W", 270.0, -31, 0},
      {{0, -0.01, 0}, {0, 0}, 63.71, "N0W", 0.0, 0, -31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    const SurfaceVelocityResult r = SurfaceVelocity(c.w, c.at, StillAngle::kSingleLocation);
    EXPECT_EQ(r.speedText, [&] {
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", c.speed);
      return std::string(text);
    }());
    EXPECT_EQ(r.direction, c.direction);
    const ArrowPlacement a = VelocityArrowPlacement(c.w, c.at, 1.0);
    EXPECT_NEAR(a.rotation, c.bearing, 0.01);
    EXPECT_NEAR(a.height, r.speed, 1e-4);
    EXPECT_EQ(a.offsetX, c.offsetX);
    EXPECT_EQ(a.offsetY, c.offsetY);
  }
}

TEST(SurfaceVelocity, ComponentsAlongNorthAndEast) {
  const double w[3] = {0, 0, 0.01};
  const SurfaceVelocityResult r = SurfaceVelocity(w, GeoPoint(0, 0), StillAngle::kSingleLocation);
  EXPECT_NEAR(r.north, 0, 1e-15);
  EXPECT_NEAR(r.east, 0.01, 1e-15);
  EXPECT_DOUBLE_EQ(r.compassAngle, -90);
}

TEST(SurfaceVelocity, NoMotionReadsSouthWhenFirstFilledAndNorthWhenRecomputed) {
  const double still[3] = {0, 0, 0};
  const double aboutTheAxis[3] = {0.01, 0, 0};  // through (0, 0)
  for (const double* w : {still, aboutTheAxis}) {
    const GeoPoint at = w == still ? GeoPoint(10, 20) : GeoPoint(0, 0);
    const SurfaceVelocityResult first = SurfaceVelocity(w, at, StillAngle::kSingleLocation);
    EXPECT_EQ(first.speedText, "0.00");
    EXPECT_EQ(first.direction, "N180W");
    EXPECT_EQ(SurfaceVelocity(w, at, StillAngle::kRecompute).direction, "N0W");
    EXPECT_EQ(VelocityArrowPlacement(w, at, 1.0).height, 0.0f);
  }
}

TEST(VelocityArrowPlacement, LengthIsMagnificationTimesSpeed) {
  const double w[3] = {0, 0, 40 / geo::kEarthRadiusKm};  // 40 mm/yr at the equator
  const ArrowPlacement a = VelocityArrowPlacement(w, GeoPoint(0, 30), 1.5);
  EXPECT_NEAR(a.height, 60.0f, 1e-4);
  EXPECT_EQ(a.offsetX, 30);
}

TEST(EulerPoleOf, PoleAndRateOfTheAngularVelocity) {
  struct Case {
    double w[3];
    const char* lat;
    const char* lon;
    const char* rate;
  } cases[] = {
      {{0, 0, 0.01}, "90.00", "0.00", "0.57"},
      {{0.001, 0, 0}, "0.00", "0.00", "0.06"},
      {{-0.001, 0, 0}, "0.00", "180.00", "0.06"},
      {{0.001, 0.002, 0.003}, "53.30", "63.43", "0.21"},
      {{0, 0, 0}, "90.00", "0.00", "0.00"},
  };
  auto text = [](double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.2f", v);
    return std::string(s);
  };
  for (const Case& c : cases) {
    const double before[3] = {c.w[0], c.w[1], c.w[2]};
    const EulerPoleRate e = EulerPoleOf(c.w);
    EXPECT_EQ(text(e.lat), c.lat);
    EXPECT_EQ(text(e.lon), c.lon);
    EXPECT_EQ(text(e.rate), c.rate);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.w[i], before[i]);  // w itself is left as it was
  }
}

TEST(FieldAngularVelocity, RootFrameOrRelativeToTheReferencePlate) {
  // Both about the north pole: plate 2 at -0.5 degrees/Myr relative to plate
  // 1, plate 1 at -0.2 degrees/Myr relative to the anchor (the old rotation
  // undone towards the young one of angle 0).
  TestModel model({{1, 0, 90, 0, 0, 0}, {1, 10, 90, 0, 2, 0}, {2, 0, 90, 0, 0, 1}, {2, 10, 90, 0, 5, 1}});
  XTree<FiniteRotation> tree;
  ASSERT_TRUE(BuildStageTree(&model.nodes, 5, &tree));
  double w[3] = {7, 7, 7};
  OvVelFld field;
  field.plateId = 2;
  field.refPlateId = 1;
  ASSERT_TRUE(FieldAngularVelocity(w, &tree, field));
  EXPECT_NEAR(w[0], 0, 1e-12);
  EXPECT_NEAR(w[2], -0.5 * geo::kDegree, 1e-12);
  field.refPlateId = 0;
  ASSERT_TRUE(FieldAngularVelocity(w, &tree, field));
  EXPECT_NEAR(w[2], -0.7 * geo::kDegree, 1e-12);
  field.plateId = 3;  // not in the tree: w stays
  EXPECT_FALSE(FieldAngularVelocity(w, &tree, field));
  EXPECT_NEAR(w[2], -0.7 * geo::kDegree, 1e-12);
}

}  // namespace
