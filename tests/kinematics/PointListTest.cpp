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

TEST_F(PointListTest, MalformedLines) {
  struct Case {
    const char* bytes;
    bool ok;
    int count;  // points in the list afterwards
  } cases[] = {
      {"1 2\r\n10.5\r\n3 4\r\n", false, 1},     // a single number; the points before it stay
      {"1 2\r\n  \t \r\n", false, 1},           // blank-only line
      {"north east\r\n", true, 1},              // words that are no numbers read as (0, 0)
      {"10.5abc,7\r\n", true, 1},               // the first field runs to its separator
      {"1,,,  ,2\r\n", true, 1},                // any run of separators
  };
  for (const auto& c : cases) {
    points_.Clear();
    file_.Close();
    ASSERT_TRUE(Open(c.bytes));
    EXPECT_EQ(ReadPointSegment(file_, points_, 0), c.ok) << c.bytes;
    EXPECT_EQ(points_.Count(), c.count) << c.bytes;
  }
  EXPECT_EQ(At(0), GeoPoint(1, 2));
}

}  // namespace
