#include "kinematics/KeptUnitVectors.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace {

void ExpectVectorOf(const Vec3& v, const GeoPoint& p) {
  const Vec3 want = p.Vector();
  EXPECT_EQ(std::bit_cast<uint64_t>(v.x), std::bit_cast<uint64_t>(want.x));
  EXPECT_EQ(std::bit_cast<uint64_t>(v.y), std::bit_cast<uint64_t>(want.y));
  EXPECT_EQ(std::bit_cast<uint64_t>(v.z), std::bit_cast<uint64_t>(want.z));
}

// Whatever a point held before, its entry answers with the vector of what it
// holds now, to the bit: points that compare equal but differ in their bits
// (0 and -0, whose vectors differ in sign) are told apart.
TEST(KeptUnitVectors, AnEntryFollowsItsPointToTheBit) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const GeoPoint sequence[] = {{0, 0},   {-0.0, 0},  {-0.0, -0.0}, {0, -0.0}, {12.5, -170}, {12.5, 190},
                               {90, 0},  {-90, 180}, {nan, 3},     {nan, 3},  {0, 0}};
  KeptUnitVectors kept;
  ASSERT_TRUE(kept.Resize(2));
  for (const GeoPoint& p : sequence) {
    SCOPED_TRACE(testing::Message() << p.lat << ", " << p.lon);
    ExpectVectorOf(kept.Of(1, p), p);
    ExpectVectorOf(kept.Of(1, p), p);  // taken as kept this time
  }
}

}  // namespace
