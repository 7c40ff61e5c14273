/*
 * Checks how finite rotations are composed, interpolated between dated records and applied to
 * points, all in degrees. Expected values come from hand-worked cases or from a second route to
 * the same result, such as two turns in sequence against their composition, or a matrix against
 * RotatePoint. Where a pole or longitude can be written in several ways, the tests compare unit
 * vectors or the effect on a point instead of the numbers. Exact comparisons mark results that
 * must not pass through rounding.
 */
#include "kinematics/FiniteRotation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

namespace {

// Length of the chord between the two unit vectors, which for small gaps equals the angle in
// radians. Unlike a difference of longitudes it does not jump at the antimeridian or blow up near
// a pole, where equal places can have very different coordinates.
double VectorGap(const GeoPoint& a, const GeoPoint& b) {
  const Vec3 u = a.Vector(), v = b.Vector();
  return std::sqrt((u.x - v.x) * (u.x - v.x) + (u.y - v.y) * (u.y - v.y) + (u.z - v.z) * (u.z - v.z));
}

struct ComposeCase {
  const char* what;
  PoleRotation a, b, expected;
};

// For the first row the half-angle product has w = cos 45 * cos 45 = 0.5, so the angle is 2 *
// acos(0.5) = 120, and its axis lies along (1, 1, -1), which is latitude -35.26, longitude 45.
// Swapping the operands flips the sign of z. Rows with a shared pole add angles instead: 100 + 300
// = 400 gives 40, and 50 about the antipode counts as -50, so 30 - 50 = -20, a negative angle the
// general product would not return.
TEST(ComposeRotations, WorkedNumbersAndShortcuts) {
  const ComposeCase cases[] = {
      {"quarter turns", {0, 0, 90}, {0, 90, 90}, {-35.2643897, 45, 120}},
      {"quarter turns, other order", {0, 90, 90}, {0, 0, 90}, {35.2643897, 45, 120}},
      {"same pole adds mod 360", {10, 20, 100}, {10, 20, 300}, {10, 20, 40}},
      {"antipodal pole subtracts", {10, 20, 30}, {-10, -160, 50}, {10, 20, -20}},
      {"same pole cancels", {30, 40, 50}, {30, 40, -50}, {30, 40, 0}},
      {"zero angle gives the other", {0, 0, 0}, {10, 20, 30}, {10, 20, 30}},
      {"other zero angle", {10, 20, 30}, {5, 6, 0}, {10, 20, 30}},
      // Half turns about the north pole written with different longitudes:
      // the general product has w = 1, the identity as pole (90, 0).
      {"general identity", {90, 0, 180}, {90, 10, -180}, {90, 0, 0}},
  };
  for (const ComposeCase& c : cases) {
    const PoleRotation r = ComposeRotations(c.a, c.b);
    EXPECT_NEAR(r.poleLat, c.expected.poleLat, 1e-6) << c.what;
    EXPECT_NEAR(r.poleLon, c.expected.poleLon, 1e-6) << c.what;
    EXPECT_NEAR(r.angle, c.expected.angle, 1e-6) << c.what;
  }
}

// The result overwrites an operand, so both operands must be read in full before the pole or angle
// is stored. The numbers are those of the first quarter-turn case, which makes a value overwritten
// too early show up as a wrong pole.
TEST(ComposeRotations, OutputMayBeTheFirstOperand) {
  FiniteRotation r{7, 3, 0, 0, 90, 1};
  const FiniteRotation b{8, 4, 0, 90, 90, 0};
  ComposeRotations(&r, &r, &b);
  EXPECT_NEAR(r.poleLat, -35.2643897, 1e-6);
  EXPECT_NEAR(r.poleLon, 45, 1e-9);
  EXPECT_NEAR(r.angle, 120, 1e-9);
  EXPECT_EQ(r.movingPlateId, 7);  // only pole and angle are written
  EXPECT_EQ(r.fixedPlateId, 3);
  EXPECT_EQ(r.visited, 1);
}

// Rotating by ComposeRotations(a, b) is rotating by a, then by b.
TEST(ComposeRotations, EqualsRotatingByEachInTurn) {
  // A fixed seed repeats the same rotations on each run, so the pair number in a failure message
  // can be used to find the failing pair again.
  std::mt19937_64 gen(20240611);
  std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180), angle(-179, 179);
  for (int i = 0; i < 500; ++i) {
    const PoleRotation a{lat(gen), lon(gen), angle(gen)};
    const PoleRotation b{lat(gen), lon(gen), angle(gen)};
    const PoleRotation ab = ComposeRotations(a, b);
    // Random poles practically never coincide, so these pairs take the general product, whose
    // angle lies in 0 to 180; a negative turn comes out as a positive one about the opposite pole.
    EXPECT_GE(ab.angle, 0.0);
    EXPECT_LE(ab.angle, 180.0);
    for (int k = 0; k < 3; ++k) {
      GeoPoint once(lat(gen), lon(gen));
      // The copy must be taken before the first RotatePoint call, because that call changes its
      // point in place.
      GeoPoint twice = once;
      RotatePoint(&once, ab.poleLat, ab.poleLon, ab.angle);
      RotatePoint(&twice, a.poleLat, a.poleLon, a.angle);
      RotatePoint(&twice, b.poleLat, b.poleLon, b.angle);
      ASSERT_LT(VectorGap(once, twice), 1e-9) << "rotation pair " << i;
    }
  }
}

TEST(InterpolateRotation, BetweenTwoRecordsOfOnePole) {
  const RotationRecord r1{10, 50, -30, 5}, r2{20, 50, -30, 9};
  // The result is a raw pointer that the caller owns, hence the unique_ptr. Age 15 is halfway from
  // 10 to 20, so the angle is 5 + 0.5 * (9 - 5) = 7, while the shared pole stays as it is.
  std::unique_ptr<FiniteRotation> r(InterpolateRotation(12, 0, 15, r1, r2));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->movingPlateId, 12);
  EXPECT_EQ(r->fixedPlateId, 0);
  EXPECT_EQ(r->visited, 0);
  EXPECT_DOUBLE_EQ(r->poleLat, 50);
  EXPECT_DOUBLE_EQ(r->poleLon, -30);
  EXPECT_DOUBLE_EQ(r->angle, 7);
}

TEST(InterpolateRotation, EndsOfTheInterval) {
  const RotationRecord r1{10, 62.5, 141.0, 11.25}, r2{25, -14.0, 33.5, 28.0};
  std::unique_ptr<FiniteRotation> atFirst(InterpolateRotation(3, 1, 10, r1, r2));
  ASSERT_TRUE(atFirst);
  EXPECT_EQ(atFirst->poleLat, r1.poleLat);  // exactly r1: the scaled stage is zero
  EXPECT_EQ(atFirst->poleLon, r1.poleLon);
  EXPECT_EQ(atFirst->angle, r1.angle);

  std::unique_ptr<FiniteRotation> atSecond(InterpolateRotation(3, 1, 25, r1, r2));
  ASSERT_TRUE(atSecond);
  // At the second age the whole stage is composed onto r1, so pole and angle carry rounding and
  // need not equal r2 digit for digit. What must agree is where the rotation takes a point.
  GeoPoint p(12, 34), q(12, 34);
  RotatePoint(&p, atSecond->poleLat, atSecond->poleLon, atSecond->angle);
  RotatePoint(&q, r2.poleLat, r2.poleLon, r2.angle);
  EXPECT_LT(VectorGap(p, q), 1e-12);

  // Equal ages leave no interval to divide by. The second record is returned as it stands, even
  // though the requested age 99 is far from both.
  std::unique_ptr<FiniteRotation> sameAge(InterpolateRotation(3, 1, 99, {10, 1, 2, 3}, {10, 4, 5, 6}));
  ASSERT_TRUE(sameAge);
  EXPECT_EQ(sameAge->poleLat, 4);
  EXPECT_EQ(sameAge->poleLon, 5);
  EXPECT_EQ(sameAge->angle, 6);
}

// A refused moving plate yields null, so callers must test the result before using it. Plate 0 is
// refused as the moving plate here but accepted as the fixed plate in the tests above.
TEST(InterpolateRotation, RejectsPlatesOutOfTheModel) {
  const RotationRecord r1{10, 50, -30, 5}, r2{20, 50, -30, 9};
  EXPECT_EQ(InterpolateRotation(999, 0, 15, r1, r2), nullptr);
  EXPECT_EQ(InterpolateRotation(0, 1, 15, r1, r2), nullptr);
  EXPECT_EQ(InterpolateRotation(-4, 1, 15, r1, r2), nullptr);
}

TEST(RotatePoint, ZeroAngleAndLongitudeRange) {
  // Going through a unit vector would bring longitude 400 back as 40, so getting 400 back shows
  // that a zero angle skips the conversion.
  GeoPoint p(10, 400);
  RotatePoint(&p, 30, 40, 0.0);
  EXPECT_EQ(p, GeoPoint(10, 400));  // untouched, even out of range

  GeoPoint q(0, 0);
  RotatePoint(&q, 90, 0, 90);  // counter-clockwise seen from above the north pole
  EXPECT_NEAR(q.lat, 0, 1e-12);
  EXPECT_NEAR(q.lon, 90, 1e-12);

  GeoPoint r(0, 0);
  RotatePoint(&r, 90, 0, 180);
  EXPECT_EQ(r.lon, 180.0);  // 180, not -180

  GeoPoint s(0, 10);
  RotatePoint(&s, 0, 0, -90);  // about (0, 0): the equator's east turns south
  EXPECT_NEAR(s.lat, -10, 1e-12);
  EXPECT_NEAR(s.lon, 0, 1e-12);
}

// The matrix exists in three forms here: from pole and angle, from a rotation record, and the
// default identity. The results are compared without a tolerance, so replacing RotatePoint by a
// prepared matrix must not change a coordinate.
TEST(RotationMatrix, SameResultAsRotatePoint) {
  const RotationMatrix m(-12.5, 77.0, 33.3);
  const FiniteRotation f{1, 0, -12.5, 77.0, 33.3, 0};
  const RotationMatrix fromRecord(f);
  for (const GeoPoint& start : {GeoPoint(0, 0), GeoPoint(45, -170), GeoPoint(-89, 3)}) {
    GeoPoint a = start, b = start, c = start;
    RotatePoint(&a, -12.5, 77.0, 33.3);
    m.Apply(&b);
    fromRecord.Apply(&c);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
  }
  EXPECT_TRUE(RotationMatrix().IsIdentity());
  // A zero angle gives the identity whatever the pole.
  EXPECT_TRUE(RotationMatrix(10, 20, 0).IsIdentity());
}

// A point rotated from its kept unit vector comes out as from its latitude
// and longitude, to the bit; the identity leaves the point as given.
TEST(RotationMatrix, KeptUnitVectorGivesTheSameBits) {
  const RotationMatrix m(-12.5, 77.0, 33.3), none;
  for (const GeoPoint& start :
       {GeoPoint(0, 0), GeoPoint(45, -170), GeoPoint(-89, 3), GeoPoint(90, 0), GeoPoint(12.3, 359.9)}) {
    for (const RotationMatrix* r : {&m, &none}) {
      // The vector form of Apply still needs the start coordinates in its output point, since the
      // identity writes nothing there.
      GeoPoint fromAngles = start, fromVector = start;
      r->Apply(&fromAngles);
      r->Apply(start.Vector(), &fromVector);
      // Comparing bit patterns also tells 0 from -0, which a comparison of doubles would treat as
      // equal.
      EXPECT_EQ(std::bit_cast<uint64_t>(fromAngles.lat), std::bit_cast<uint64_t>(fromVector.lat));
      EXPECT_EQ(std::bit_cast<uint64_t>(fromAngles.lon), std::bit_cast<uint64_t>(fromVector.lon));
    }
  }
  GeoPoint kept(12.3, 359.9);
  none.Apply(kept.Vector(), &kept);
  EXPECT_EQ(kept, GeoPoint(12.3, 359.9));
}

// The pole is moved like any point on the globe, here from (0, 0) a quarter turn east to (0, 90),
// while the angle turned about it and the plate ids stay.
TEST(RotateNodePole, MovesThePoleOnly) {
  FiniteRotation r{5, 2, 0, 0, 12.5, 1};
  RotateNodePole(&r, 90, 0, 90);
  EXPECT_NEAR(r.poleLat, 0, 1e-12);
  EXPECT_NEAR(r.poleLon, 90, 1e-12);
  EXPECT_EQ(r.angle, 12.5);
  EXPECT_EQ(r.movingPlateId, 5);
  EXPECT_EQ(r.fixedPlateId, 2);

  FiniteRotation q{5, 2, 0, 0, 12.5, 0};
  RotateNodePole(&q, 90, 0, 180);  // to the far side: longitude 180
  // 180 and -180 name the same meridian, so either sign is accepted.
  EXPECT_NEAR(std::fabs(q.poleLon), 180, 1e-12);
  FiniteRotation n{5, 2, 0, 0, 1, 0};
  RotateNodePole(&n, 0, 90, -90);  // up to the north pole: longitude 0 by rule
  // The tolerance is wider here because the sine is so flat near 90 degrees that its last bit is
  // worth nearly 1e-6 degrees.
  EXPECT_NEAR(n.poleLat, 90, 1e-6);
}

}  // namespace
