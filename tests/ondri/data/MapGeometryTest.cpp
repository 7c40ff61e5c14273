/*
 * Checks the arithmetic under the map: rounding to steps, great circles, rotation about a pole,
 * and the change between degrees and map units. Points hold longitude in x and latitude in y, and
 * rotation and conversion change them in place. The great-circle functions are static and work in
 * degrees, while the conversions depend on the origin, scales and offset of their LayerData, which
 * must be set first.
 */
#include <gtest/gtest.h>

#include "ondri/data/LayerData.h"
#include "ondri/data/MapGeometry.h"

namespace {

TEST(RoundToMultiple, HalvesAwayFromZero) {
  struct Case {
    double x, step, round, trunc;
  };
  // For example 12.5 / 5 is 2.5, which rounds to 3 steps (15) and truncates to 2 (10). -7.9 / 5 is
  // -1.58, giving -10 and -5, so truncation goes towards zero.
  const Case cases[] = {
      {2.5, 1, 3, 2},    {-2.5, 1, -3, -2}, {2.49, 1, 2, 2}, {-0.5, 1, -1, -0},
      {12.5, 5, 15, 10}, {7.3, 5, 5, 5},    {7.9, 5, 10, 5}, {-7.9, 5, -10, -5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundToMultiple(c.x, c.step), c.round) << c.x << " " << c.step;
    EXPECT_EQ(TruncToMultiple(c.x, c.step), c.trunc) << c.x << " " << c.step;
  }
}

// Steps are shown with three significant digits: the finest one named is
// rounded up, the coarsest down, never past the value (a step named must fit).
TEST(ThreeDigits, RoundUpOrDownAndStepToTheNeighbours) {
  struct Case {
    double x, up, down;
  };
  // Values that already have three digits, such as 2.22 and 0.3, must stay as they are, although
  // binary fractions cannot hold them exactly and a plain ceiling could push them one step up.
  const Case cases[] = {
      {786.2863, 787, 786}, {0.0012301, 0.00124, 0.00123}, {2.22, 2.22, 2.22}, {0.3, 0.3, 0.3},
      {999.5, 1000, 999},   {1000, 1000, 1000},            {71.65, 71.7, 71.6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundUpToThreeDigits(c.x), c.up) << c.x;
    EXPECT_EQ(RoundDownToThreeDigits(c.x), c.down) << c.x;
    EXPECT_LE(RoundDownToThreeDigits(c.x), c.x) << c.x;
  }
  EXPECT_EQ(NextThreeDigits(0.999), 1);
  EXPECT_EQ(NextThreeDigits(71.6), 71.7);
  // Below a power of ten the step is ten times finer: 0.1 goes down by 0.0001 to 0.0999, not to
  // 0.099.
  EXPECT_EQ(PreviousThreeDigits(0.1), 0.0999);
  EXPECT_EQ(PreviousThreeDigits(1), 0.999);
  EXPECT_EQ(PreviousThreeDigits(786), 785);
}

TEST(PointNotEqual, ComparesBothCoordinates) {
  LonLatPoint a{10, 20}, b{10, 20}, c{10, 21}, d{11, 20};
  EXPECT_FALSE(PointNotEqual(&a, &b));
  EXPECT_TRUE(PointNotEqual(&a, &c));
  EXPECT_TRUE(PointNotEqual(&a, &d));
}

TEST(GreatCircle, DistancesInKmAndDegrees) {
  // q is the antipode of p: the longitude is moved by 180 and the latitude negated. If rounding
  // took the dot product past -1, acos would give NaN and the check would fail.
  LonLatPoint o{0, 0}, east1{1, 0}, anti{180, 0}, p{-33.3, 51.7}, q{146.7, -51.7};
  EXPECT_NEAR(LayerData::GreatCircleKm(&o, &east1), 111.1985, 1e-4);
  EXPECT_EQ(LayerData::GreatCircleKm(&o, &o), 0);
  EXPECT_NEAR(LayerData::GreatCircleKm(&p, &p), 0, 1e-3);  // acos just below 1: under a metre
  EXPECT_NEAR(LayerData::GreatCircleKm(&o, &anti), 20015.73, 0.01);
  // Antipodes away from the equator: the dot product may round below -1.
  EXPECT_NEAR(LayerData::GreatCircleDeg(&p, &q), 180, 1e-5);
  EXPECT_NEAR(LayerData::GreatCircleDeg(&o, &east1), 1, 1e-12);
}

// The order of the points picks one of two opposite poles. From 0 to 90 east along the equator
// gives the south pole, and swapping the points gives the north pole.
TEST(GreatCircle, PoleOfTwoPoints) {
  LonLatPoint a{0, 0}, b{90, 0};
  LonLatPoint pole{-1, -1};
  ASSERT_TRUE(LayerData::PoleOfTwoPoints(&a, &b, &pole));
  EXPECT_NEAR(pole.y, -90, 1e-12);
  EXPECT_EQ(pole.x, 0);
  ASSERT_TRUE(LayerData::PoleOfTwoPoints(&b, &a, &pole));
  EXPECT_NEAR(pole.y, 90, 1e-12);
  LonLatPoint untouched{5, 6};
  // Coincident points define no great circle, so the call returns false and the output keeps its
  // old values.
  EXPECT_FALSE(LayerData::PoleOfTwoPoints(&a, &a, &untouched));
  EXPECT_EQ(untouched.x, 5);
  EXPECT_EQ(untouched.y, 6);
  // A pole east of 180 keeps its longitude in [0, 360).
  LonLatPoint c{0, 0}, d{0, 10};
  ASSERT_TRUE(LayerData::PoleOfTwoPoints(&d, &c, &pole));
  // This pole lies at 90 west and is given as 270, whereas RotatePointAboutPole below gives the
  // same meridian as -90. Compare longitudes from the two with care.
  EXPECT_NEAR(pole.x, 270, 1e-9);
  EXPECT_NEAR(pole.y, 0, 1e-9);
}

TEST(GreatCircle, RotateAboutPole) {
  struct Case {
    double angle, lon, lat;
  };
  const Case cases[] = {{90, 90, 0}, {270, -90, 0}, {180, 180, 0}, {-45, -45, 0}};
  for (const Case& c : cases) {
    LonLatPoint p{0, 0};
    // The pole is passed latitude first, unlike the order in LonLatPoint. Positive angles turn
    // eastwards about the north pole.
    LayerData::RotatePointAboutPole(&p, 90, 0, c.angle);
    EXPECT_NEAR(p.x, c.lon, 1e-9) << c.angle;
    EXPECT_NEAR(p.y, c.lat, 1e-9) << c.angle;
  }
  LonLatPoint p{12.345678901234, -3.21};
  LayerData::RotatePointAboutPole(&p, 40, 30, 0);
  // Exact equality is intended: a zero angle must not cost the last digits.
  EXPECT_EQ(p.x, 12.345678901234);
  EXPECT_EQ(p.y, -3.21);
  // About a pole on the equator, the north pole moves along the pole's meridian plane.
  LonLatPoint n{0, 90};
  LayerData::RotatePointAboutPole(&n, 0, 0, 90);
  EXPECT_NEAR(n.y, 0, 1e-9);
  EXPECT_NEAR(n.x, -90, 1e-9);
}

TEST(MapFrame, DegreesAndMapUnits) {
  LayerData layer("", true);
  layer.XllCorner = -180;
  layer.XScale = 10;
  layer.YScale = 10;
  layer.YOffset = -900;
  LonLatPoint p{0, 0};
  layer.GeoToScreen(&p);
  // x is (0 + 180) * 10 = 1800 and y is 0 * 10 + 900 = 900, so the YOffset is subtracted.
  EXPECT_EQ(p.x, 1800);
  EXPECT_EQ(p.y, 900);
  LonLatPoint s{3610, 900};
  layer.ScreenToGeo(&s);
  // 3610 / 10 - 180 is 181, which comes back as -179. A longitude beyond 180 therefore does not
  // survive the round trip unchanged.
  EXPECT_EQ(s.x, -179);
  EXPECT_EQ(s.y, 0);
  LonLatPoint g{181, 0};
  layer.GeoToScreen(&g);
  EXPECT_EQ(g.x, 3610);  // no wrap on the way in

  List<LonLatPoint> list;
  list.Append(new LonLatPoint{-180, -90});
  list.Append(new LonLatPoint{10, 45});
  layer.GeoToScreenList(list);
  EXPECT_EQ(list.First()->x, 0);
  EXPECT_EQ(list.First()->y, 0);
  layer.ScreenToGeoList(list);
  EXPECT_EQ(list.Last()->x, 10);
  EXPECT_EQ(list.Last()->y, 45);
  list.Clear();

  LonLatPoint a{0, 0}, b{3, 4};
  // Plain Pythagoras on x and y, with no regard to the sphere.
  EXPECT_EQ(LayerData::PlaneDistance(&a, &b), 5);
}

}  // namespace
