/*
 * Feeds small texts to the LayerData readers for Kp records, total field, declination with
 * inclination, and distance-anomaly pairs, and compares the lists they fill. Each test passes its
 * bytes through the fixture, which puts them in a scratch file and hands the open file to the
 * reader. An empty line ends the data and still counts as success. A malformed Kp, total field or
 * declination line makes the reader return false and leaves the list empty.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "ondri/data/LayerData.h"
#include "platform/io/File.h"
#include "tests/support/ScratchFile.h"
#include "platform/ui/Interaction.h"

namespace {

// Writes `bytes` to a file of its own and opens it for reading.
class GeomagFileTest : public ::testing::Test {
 protected:
  // There is one scratch file per test, so a test that calls this again has finished with the
  // earlier content.
  io::File& Open(const std::string& bytes) { return scratch.Open(bytes); }
  ScratchFile scratch{"geomag.txt"};
  LayerData layer{"", true};
  ui::ScopedScript ui;
};

// Eight header lines, the second of them empty. KpLines finds its records behind them, so the rule
// that an empty line ends the data starts only after the header.
const std::string kKpHeader =
    "Kp index\r\n\r\nline 3\r\nline 4\r\nline 5\r\nline 6\r\nline 7\r\nYYYY MM DD hhmmss x Kp\r\n";

TEST_F(GeomagFileTest, KpLines) {
  List<KpRecord> kp;
  // The hour comes from the leading digits of hhmmss (213000 gives 21), and the fifth field is
  // passed over. The second record has leading and doubled blanks, which must not shift its
  // fields.
  ASSERT_TRUE(layer.ReadKpFile(Open(kKpHeader + "2001 3 15 213000 x 37\r\n  2001  3 16 000000 y 0\r\n"), kp));
  ASSERT_EQ(kp.Count(), 2);
  const KpRecord a = *kp.GetAt(0);
  EXPECT_EQ(a.year, 2001);
  EXPECT_EQ(a.month, 3);
  EXPECT_EQ(a.day, 15);
  EXPECT_EQ(a.hour, 21);
  EXPECT_EQ(a.kp, 37);
  EXPECT_EQ(kp.GetAt(1)->day, 16);
  EXPECT_EQ(kp.GetAt(1)->hour, 0);
  kp.Clear();
}

TEST_F(GeomagFileTest, KpMalformedLinesEmptyTheList) {
  struct Case {
    const char* what;
    std::string line;
  };
  // Only blanks separate Kp fields, so TABs make a line malformed. A line of blanks is not an
  // empty line: it is an error, not the end of the data.
  const Case cases[] = {
      {"fields separated by TABs", "2001\t3\t15\t213000\tx\t37"},
      {"no Kp field", "2001 3 15 213000 x"},
      {"blanks after the fifth field", "2001 3 15 213000 x   "},
      {"a blank line", "   "},
  };
  for (const Case& c : cases) {
    List<KpRecord> kp;
    // A good record comes first, so the count of 0 below shows that records already read are
    // dropped on failure.
    EXPECT_FALSE(layer.ReadKpFile(Open(kKpHeader + "2001 3 15 210000 x 30\r\n" + c.line + "\r\n"), kp))
        << c.what;
    EXPECT_EQ(kp.Count(), 0) << c.what;
  }
}

TEST_F(GeomagFileTest, EveryReaderEndsAtTheFirstEmptyLine) {
  List<KpRecord> kp;
  EXPECT_TRUE(layer.ReadKpFile(Open(kKpHeader + "\r\n2001 3 15 213000 x 37\r\n"), kp));
  EXPECT_EQ(kp.Count(), 0);
  EXPECT_TRUE(layer.ReadKpFile(Open("only\r\nthree\r\nlines\r\n"), kp));  // shorter than its header
  EXPECT_EQ(kp.Count(), 0);

  List<IgrfFieldPoint> total;
  EXPECT_TRUE(layer.ReadIgrfTotalField(Open("\r\n1 2 3 4 5 6 7 8 9 10 11 12 13 14\r\n"), total));
  EXPECT_EQ(total.Count(), 0);

  List<ReferenceFieldPoint> declInc;
  // The title line is skipped before the rule applies; the empty line after it ends the data.
  EXPECT_TRUE(layer.ReadIgrfDeclInc(Open("title\r\n\r\n1 2 3 4 5 6 7 8 9\r\n"), declInc));
  EXPECT_EQ(declInc.Count(), 0);

  List<DistanceAnomalyPair> pairs;
  EXPECT_TRUE(layer.ReadDistanceAnomaly(Open("\r\n1 2\r\n"), pairs));
  EXPECT_EQ(pairs.Count(), 0);
}

// Fields are counted from 1: latitude is the 4th, longitude the 5th and total field the 14th. In
// the second line the leading blank makes 2001.5 the 2nd field, so -10.5 is the 4th and the number
// 14 is the 14th.
TEST_F(GeomagFileTest, TotalFieldTakesFieldsFourFiveAndFourteen) {
  List<IgrfFieldPoint> total;
  ASSERT_TRUE(layer.ReadIgrfTotalField(
      Open("2001.5 D M -33.25 12.5 6 7 8 9 10 11 12 13 41234.5 15\r\n"
           // A leading blank is an empty first field: everything moves up one.
           " 2001.5 D -10.5 20.75 6 7 8 9 10 11 12 13 14 15\n"),
      total));
  ASSERT_EQ(total.Count(), 2);
  const IgrfFieldPoint a = *total.GetAt(0);
  EXPECT_EQ(a.latitude, -33.25);
  EXPECT_EQ(a.longitude, 12.5);
  EXPECT_EQ(a.totalField, 41234.5);
  const IgrfFieldPoint b = *total.GetAt(1);
  EXPECT_EQ(b.latitude, -10.5);
  EXPECT_EQ(b.longitude, 20.75);
  EXPECT_EQ(b.totalField, 14);
  total.Clear();

  // A line without its 14th field fails the whole file.
  EXPECT_FALSE(layer.ReadIgrfTotalField(
      Open("2001.5 D M -33.25 12.5 6 7 8 9 10 11 12 13 41234.5\r\n"
           "2001.5 D M -33.25 12.5 6 7 8 9 10 11 12 13\r\n"),
      total));
  // The first line had exactly 14 fields and was good; its record must go as well.
  EXPECT_EQ(total.Count(), 0);
}

// Minutes are divided by 60 and take the sign of the degrees: -12 30 gives -12.5 and 45 15 gives
// 45.25. With zero degrees there is no sign to take, so 0 -30 gives -0.5.
TEST_F(GeomagFileTest, DeclinationAndInclinationFromDegreesAndMinutes) {
  List<ReferenceFieldPoint> ref;
  ASSERT_TRUE(layer.ReadIgrfDeclInc(Open("Date Coord Alt Lat Lon D Dm I Im\r\n"
                                         "2001 D M 10 -20 -0 30 -12 30\r\n"
                                         "2001 D M 11 -21 0 -30 45 15\r\n"),
                                    ref));
  ASSERT_EQ(ref.Count(), 2);
  const ReferenceFieldPoint a = *ref.GetAt(0);
  EXPECT_EQ(a.latitude, 10);
  EXPECT_EQ(a.longitude, -20);
  EXPECT_EQ(a.declination, 0.5);  // a written -0 counts as 0
  EXPECT_EQ(a.inclination, -12.5);
  const ReferenceFieldPoint b = *ref.GetAt(1);
  EXPECT_EQ(b.declination, -0.5);  // the sign of the minutes enters unchanged
  EXPECT_EQ(b.inclination, 45.25);
  EXPECT_EQ(ui.script.waitDepth, 0);  // the wait cursor is gone again
  ref.Clear();

  EXPECT_FALSE(layer.ReadIgrfDeclInc(Open("title\r\n2001 D M 10 -20 1 30 -12\r\n"), ref));
  EXPECT_EQ(ref.Count(), 0);
  // The wait cursor has to be released on the failure path too.
  EXPECT_EQ(ui.script.waitDepth, 0);
}

TEST_F(GeomagFileTest, DistanceAnomalyPairs) {
  List<DistanceAnomalyPair> pairs;
  // Blanks, TABs and a comma, alone or mixed, all separate the two numbers, and leading ones are
  // skipped. A missing second number reads as 0, as in the last line, and does not fail the file.
  ASSERT_TRUE(layer.ReadDistanceAnomaly(Open("12.5,-103.2\r\n  \t 13.0\t 7\r\n14 , 8.5\r\n15.5\r\n"), pairs));
  ASSERT_EQ(pairs.Count(), 4);
  const double expected[4][2] = {{12.5, -103.2}, {13, 7}, {14, 8.5}, {15.5, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pairs.GetAt(i)->distance, expected[i][0]) << i;
    EXPECT_EQ(pairs.GetAt(i)->anomaly, expected[i][1]) << i;
  }
  pairs.Clear();
}

}  // namespace
