// Points read for import from ASCII point lists: the longitude wrap and range
// test, segments for lineaments and blocks, and spots.
#include "rudova/core/PointImport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <system_error>

#include "tests/rudova/core/ScratchFolder.h"

namespace {

TEST(AcceptImportedPoint, WrapsLongitudeOnceThenTestsTheRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double lat, lon;
    bool accepted;
    double wrappedLon;
  } cases[] = {
      {0, 170, true, 170},
      {0, 185, true, -175},
      {0, 200, true, -160},
      {0, 180, true, -180},
      {0, 360, true, 0},
      {0, 540, false, 180},  // wrapped once only, and 180 lies outside
      {0, -180, true, -180},
      {0, -180.5, false, -180.5},
      {0, 179.9999, true, 179.9999},
      {90, 0, false, 0},  // the north pole is refused,
      {-90, 0, true, 0},  // the south pole accepted
      {89.9999, 0, true, 0},
      {-90.0001, 0, false, 0},
      {95, 10, false, 10},
      {nan, 10, false, 10},
  };
  for (const Case& c : cases) {
    GeoPoint p(c.lat, c.lon);
    EXPECT_EQ(AcceptImportedPoint(p), c.accepted) << c.lat << " " << c.lon;
    EXPECT_DOUBLE_EQ(p.lon, c.wrappedLon) << c.lat << " " << c.lon;
    if (!std::isnan(c.lat)) {
      EXPECT_EQ(p.lat, c.lat);
    }
  }
}

class AsciiImport : public ScratchFolder {};

TEST_F(AsciiImport, LineSegmentsTable) {
  using Segments = std::vector<std::vector<GeoPoint>>;
  struct Case {
    const char* what;
    const char* text;
    bool lonFirst;
    bool ok;
    Segments want;
  } cases[] = {
      {"two segments, wrapped", "10 170\r\n11 185\r\n12 200\r\n\r\n-5 -20\r\n-6 -21\r\n", false, true,
       {{{10, 170}, {11, -175}, {12, -160}}, {{-5, -20}, {-6, -21}}}},
      {"longitude first", "170 10\r\n185 11\r\n", true, true, {{{10, 170}, {11, -175}}}},
      {"latitude 90 dropped from its segment", "90 0\r\n10 20\r\n", false, true, {{{10, 20}}}},
      // A segment wholly out of range refuses the whole file too: the
      // segments before it used to be imported, and again at each retry.
      {"a second segment wholly out of range refuses the file", "10 20\r\n11 21\r\n\r\n95 0\r\n96 1\r\n",
       false, false, {}},
      {"two empty lines end the import", "10 20\r\n\r\n\r\n30 40\r\n", false, true, {{{10, 20}}}},
      {"an empty file imports nothing", "", false, true, {}},
      // A line that is no point refuses the whole file, the segments before
      // it too: they used to go in before the failure was seen.
      {"a line with one number refuses the file", "10 20\r\n\r\n30\r\n", false, false, {}},
      {"lines ended by LF alone", "10 20\n11 21\n\n12 22\n", false, true, {{{10, 20}, {11, 21}}, {{12, 22}}}},
  };
  for (const Case& c : cases) {
    Segments got;
    EXPECT_EQ(ReadAsciiLineSegments(Write("lines.txt", c.text), c.lonFirst, got), c.ok) << c.what;
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (size_t s = 0; s < got.size(); ++s) EXPECT_EQ(got[s], c.want[s]) << c.what << " segment " << s;
  }
}

TEST_F(AsciiImport, FirstSegmentGivesOneSpotPerAcceptedPoint) {
  struct Case {
    const char* what;
    const char* text;
    bool lonFirst;
    bool ok;
    std::vector<GeoPoint> want;
  } cases[] = {
      {"out of range skipped, later segments unread", "10 20\r\n95 0\r\n-90 200\r\n\r\n30 40\r\n", false, true,
       {{10, 20}, {-90, -160}}},
      {"longitude first", "20 10\r\n", true, true, {{10, 20}}},
      {"empty file", "", false, true, {}},
      {"malformed line", "10 20\r\n   \r\n", false, false, {}},
  };
  for (const Case& c : cases) {
    std::vector<GeoPoint> got;
    EXPECT_EQ(ReadAsciiSpots(Write("spots.txt", c.text), c.lonFirst, got), c.ok) << c.what;
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST_F(AsciiImport, MissingFileFailsWithItsReason) {
  std::vector<std::vector<GeoPoint>> segments;
  std::vector<GeoPoint> spots;
  std::string error;
  EXPECT_FALSE(ReadAsciiLineSegments(PathOf("none.txt"), false, segments, &error));
  EXPECT_EQ(error, PathOf("none.txt") + ": " + std::make_error_code(std::errc::no_such_file_or_directory).message());
  EXPECT_FALSE(ReadAsciiLineSegments("", false, segments, &error));
  EXPECT_EQ(error, "No file named");
  EXPECT_FALSE(ReadAsciiSpots(PathOf("none.txt"), false, spots, &error));
  EXPECT_EQ(error, PathOf("none.txt") + ": " + std::make_error_code(std::errc::no_such_file_or_directory).message());
  EXPECT_TRUE(segments.empty());
}

}  // namespace
