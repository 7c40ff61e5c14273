#include "kinematics/PointList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/io/File.h"
#include "tests/support/TempDir.h"

namespace {

std::string TempPath() { return (TestTempDir("points") / "points.txt").string(); }

class PointListTest : public ::testing::Test {
 protected:
  void TearDown() override {
    points_.Clear();
    std::remove(TempPath().c_str());
  }
  bool Open(const std::string& bytes) {
    return io::WriteFileAtomically(TempPath(), bytes) && file_.OpenRead(TempPath());
  }
  GeoPoint At(int i) { return *points_.GetAt(i); }

  io::File file_;
  List<GeoPoint> points_;
};

TEST_F(PointListTest, WritesExactBytesInBothOrders) {
  points_.Append(new GeoPoint(12.5, -45.25));
  points_.Append(new GeoPoint(-9.87654, 179.5));
  struct Case {
    int8_t lonFirst;
    const char* bytes;
  } cases[] = {
      {0, " 12.5000\t -45.2500\r\n -9.8765\t 179.5000\r\n"},
      {1, " -45.2500\t 12.5000\r\n 179.5000\t -9.8765\r\n"},
  };
  for (const auto& c : cases) {
    io::File out;
    ASSERT_TRUE(out.Create(TempPath()));
    EXPECT_TRUE(WritePointList(out, points_, c.lonFirst));
    ASSERT_TRUE(out.Close());
    std::string bytes;
    ASSERT_TRUE(io::ReadWholeFile(TempPath(), bytes));
    EXPECT_EQ(bytes, c.bytes) << int(c.lonFirst);
  }
}

TEST_F(PointListTest, ReadsSegmentsSeparatedByEmptyLines) {
  ASSERT_TRUE(Open("10.5, -20.25\r\n  1\t2 trailing words\r\n\r\n30,40\n"));
  ASSERT_TRUE(ReadPointSegment(file_, points_, 0));
  ASSERT_EQ(points_.Count(), 2);
  EXPECT_EQ(At(0), GeoPoint(10.5, -20.25));
  EXPECT_EQ(At(1), GeoPoint(1, 2));
  ASSERT_TRUE(ReadPointSegment(file_, points_, 1));  // longitude first
  ASSERT_EQ(points_.Count(), 3);
  EXPECT_EQ(At(2), GeoPoint(40, 30));
  EXPECT_TRUE(ReadPointSegment(file_, points_, 0));  // end of the file: an empty segment
  EXPECT_EQ(points_.Count(), 3);
}

// Every field is one finite decimal number: a header line, "nan", "inf", a
// number beyond the f64 range or a letter in a number used to read as 0, NaN
// or infinity and join the segment. Such a line fails the segment and is
// named by its line and field.
TEST_F(PointListTest, MalformedLines) {
  struct Case {
    const char* bytes;
    uint8_t lonFirst;
    bool ok;
    int count;          // points in the list afterwards
    const char* error;  // empty when the segment reads
  } cases[] = {
      {"1 2\r\n10.5\r\n3 4\r\n", 0, false, 1, "line 2, longitude: no number"},  // the points before it stay
      {"1 2\r\n  \t \r\n", 0, false, 1, "line 2, latitude: no number"},          // blank-only line
      {"lon lat\r\n1 2\r\n", 1, false, 0, "line 1, longitude: 'lon' is not a valid floating point value"},
      {"north east\r\n", 0, false, 0, "line 1, latitude: 'north' is not a valid floating point value"},
      {"1 2\r\n-86.7 nan\r\n", 0, false, 1, "line 2, longitude: 'nan' is not a valid floating point value"},
      {"inf 2\r\n", 0, false, 0, "line 1, latitude: 'inf' is not a valid floating point value"},
      {"-86.6 1e999\r\n", 1, false, 0, "line 1, latitude: '1e999' is not a valid floating point value"},
      {"10.5abc,7\r\n", 0, false, 0, "line 1, latitude: '10.5abc' is not a valid floating point value"},
      {"1 2x\r\n", 0, false, 0, "line 1, longitude: '2x' is not a valid floating point value"},
      {",1 2\r\n", 0, false, 0, "line 1, latitude: no number"},  // a comma before the first number
      {"1,,,  ,2\r\n", 0, true, 1, ""},                           // any run of separators between them
      {"1 2 abc 1e999\r\n", 0, true, 1, ""},                      // words after the second number ignored
      {"1 2\r\n", 0, true, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    points_.Clear();
    file_.Close();
    ASSERT_TRUE(Open(c.bytes));
    int32_t line = 0;
    std::string error;
    EXPECT_EQ(ReadPointSegment(file_, points_, c.lonFirst, &line, &error), c.ok);
    EXPECT_EQ(points_.Count(), c.count);
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(At(0), GeoPoint(1, 2));
}

// Lines are counted across the segments of one file, empty lines included.
TEST_F(PointListTest, LinesAreCountedAcrossSegments) {
  ASSERT_TRUE(Open("1 2\r\n\r\n3 4\r\n5 x\r\n"));
  int32_t line = 0;
  std::string error;
  EXPECT_TRUE(ReadPointSegment(file_, points_, 0, &line, &error));
  EXPECT_EQ(line, 2);
  EXPECT_FALSE(ReadPointSegment(file_, points_, 0, &line, &error));
  EXPECT_EQ(error, "line 4, longitude: 'x' is not a valid floating point value");
}

}  // namespace
