/*
 * Feeds short texts to the layer's three plain-text readers and checks the lists they fill. Read
 * writes the text to a temporary file and hands the open file to the reader chosen by the enum.
 * The track readers fill TrackDataList and TrackPointList, the projected one fills FlowLineList as
 * well, and CopyTrackToProjected then builds the projected lists from the track. That copy
 * therefore has to come after a read.
 */
#include <cmath>
#include <string>

#include "tests/ondri/data/TrackImportSupport.h"

class AsciiImportTest : public TrackImportTest {
 protected:
  enum class Reader { Xyz, ProjectedXyz, XyFlowLine };
  // Returns the reader's own result. A file that fails to open is reported but does not stop the
  // test here. The file object lives only for this call, so the lists must hold their own data
  // afterwards.
  bool Read(Reader reader, const std::string& text) {
    io::File in;
    EXPECT_TRUE(in.OpenRead(WriteTemp("data.txt", text)));
    return reader == Reader::Xyz            ? layer_.ReadXyzTrack(in)
           : reader == Reader::ProjectedXyz ? layer_.ReadProjectedXyz(in)
                                            : layer_.ReadXyFlowLine(in);
  }
};

TEST_F(AsciiImportTest, SeparatorsOfAnXyzLine) {
  // A line with two numbers still makes a datum, with anomaly 0, and text after the third number
  // is ignored.
  const struct {
    const char* line;
    double lon, lat, anomaly;
  } cases[] = {
      {"10.5 -20.25 130", 10.5, -20.25, 130},
      {"10.5,-20.25,130", 10.5, -20.25, 130},
      {"10.5\t , -20.25 ,\t130", 10.5, -20.25, 130},
      {"10.5 -20.25 130 nT from the ship", 10.5, -20.25, 130},
      {" \t 10.5 -20.25 130", 10.5, -20.25, 130},
      {"10.5 -20.25", 10.5, -20.25, 0},
      {"10.5 -20.25,", 10.5, -20.25, 0},
  };
  for (const auto& c : cases) {
    // Emptied before each line, so that the count of 1 and Datum(0) belong to this line and not to
    // the one before.
    ClearProjectLists();
    ASSERT_TRUE(Read(Reader::Xyz, std::string(c.line) + "\r\n")) << c.line;
    ASSERT_EQ(TrackDataList.Count(), 1) << c.line;
    EXPECT_EQ(Datum(0).longitude, c.lon) << c.line;
    EXPECT_EQ(Datum(0).latitude, c.lat) << c.line;
    EXPECT_EQ(Datum(0).anomaly, c.anomaly) << c.line;
  }
}

TEST_F(AsciiImportTest, XyzTrackDistancesAndDefaults) {
  // Set to a nonzero value first, so that the check after the read shows the reader leaves it
  // alone.
  layer_.Aeromag = 1;
  // The last line has no line end: the file ends in mid-record and it still counts.
  ASSERT_TRUE(Read(Reader::Xyz, "0 0 5\r\n1 0 6\r\n2 0 7"));
  ASSERT_EQ(TrackDataList.Count(), 3);
  ASSERT_EQ(TrackPointList.Count(), 3);
  EXPECT_EQ(Datum(0).distance, 0);
  // Distances add up from the first datum: one degree along the equator is about 111.2 km, two are
  // 222.4 km.
  EXPECT_NEAR(Datum(1).distance, 111.1985, 1e-3);
  EXPECT_NEAR(Datum(2).distance, 222.397, 1e-3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Datum(i).depth, kMissingValue);
    EXPECT_EQ(Datum(i).totalField, 0);
    EXPECT_EQ(Datum(i).kp, 90);
    EXPECT_EQ(Datum(i).year + Datum(i).month + Datum(i).day + Datum(i).hour, 0);
    EXPECT_EQ(Datum(i).gap, 0);
    EXPECT_EQ(TrackPointList.GetAt(i)->x, i);
  }
  EXPECT_EQ(layer_.Aeromag, 1);
  EXPECT_TRUE(ui_.script.shown.empty());
}

TEST_F(AsciiImportTest, ReadingStopsAtTheFirstEmptyLine) {
  ASSERT_TRUE(Read(Reader::Xyz, "0 0 5\n\n1 0 6\n"));
  EXPECT_EQ(TrackDataList.Count(), 1);
  // A line holding only a carriage return counts as empty too, so the point 5 6 after it is not
  // read.
  ASSERT_TRUE(Read(Reader::XyFlowLine, "1 2\r\n3,4\r\n\r\n5 6\r\n"));
  ASSERT_EQ(FlowLineList.Count(), 2);
  EXPECT_EQ(FlowLineList.GetAt(1)->x, 3);
  EXPECT_EQ(FlowLineList.GetAt(1)->y, 4);
}

TEST_F(AsciiImportTest, EmptyXyzFileReportsNoMagneticData) {
  // A file without data is not a failed read: the result stays true, and the user learns of it by
  // one beep and the message.
  ASSERT_TRUE(Read(Reader::Xyz, ""));
  EXPECT_EQ(TrackDataList.Count(), 0);
  EXPECT_EQ(ui_.script.beeps, 1);
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"No magnetic data in this track"});
}

TEST_F(AsciiImportTest, ProjectedProfileOfOneLineLeavesNoProjectedData) {
  ASSERT_TRUE(Read(Reader::ProjectedXyz, "10 20 30\r\n"));
  EXPECT_EQ(TrackDataList.Count(), 1);
  EXPECT_EQ(TrackPointList.Count(), 1);
  ASSERT_EQ(FlowLineList.Count(), 1);
  EXPECT_NE(FlowLineList.GetAt(0), TrackPointList.GetAt(0));  // separate points
  // A single datum spans no distance. The copy makes no projected profile of it and leaves the
  // display flag at 0.
  layer_.CopyTrackToProjected();
  EXPECT_EQ(ProjDataList.Count(), 0);
  EXPECT_EQ(ProjPointList.Count(), 0);
  EXPECT_EQ(layer_.ShowProjectedPoints, 0);
}

TEST_F(AsciiImportTest, CopyTrackToProjectedMeasuresAlongTheCopies) {
  ASSERT_TRUE(Read(Reader::ProjectedXyz, "0 0 5\r\n1 0 6\r\n1 1 7\r\n"));
  // Changed after the read so that the copy shows which fields it carries over: kp 33 is kept,
  // while gap 1 becomes 0.
  Datum(1).gap = 1;
  Datum(1).kp = 33;
  // With this frame the point (1, 0) goes to x = (1 + 180) * 10 = 1810 and y = 0 * 10 + 900 = 900.
  layer_.XllCorner = -180;
  layer_.XScale = 10;
  layer_.YScale = 10;
  layer_.YOffset = -900;
  ProjDataList.Append(new ShipTrackDatum{});  // replaced, not added to
  layer_.CopyTrackToProjected();
  ASSERT_EQ(ProjDataList.Count(), 3);
  ASSERT_EQ(ProjPointList.Count(), 3);
  const ShipTrackDatum& p = *ProjDataList.GetAt(1);
  EXPECT_EQ(ProjDataList.GetAt(0)->distance, 0);
  EXPECT_NEAR(p.distance, 111.1985, 1e-3);
  // The second leg runs one degree north, from (1, 0) to (1, 1), and is as long as the first along
  // the equator.
  EXPECT_NEAR(ProjDataList.GetAt(2)->distance, 2 * 111.1985, 1e-3);
  EXPECT_EQ(p.gap, 0);
  EXPECT_EQ(p.kp, 33);
  EXPECT_EQ(p.anomaly, 6);
  EXPECT_EQ(p.longitude, 1);  // data stay in degrees, points go to map units
  EXPECT_DOUBLE_EQ(ProjPointList.GetAt(1)->x, 1810);
  EXPECT_DOUBLE_EQ(ProjPointList.GetAt(1)->y, 900);
  EXPECT_EQ(layer_.ShowProjectedPoints, 1);
  EXPECT_EQ(Datum(1).gap, 1);  // the ship track itself is untouched
}
