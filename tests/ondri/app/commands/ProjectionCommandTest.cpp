// Project ship-track data as the user runs it: the settings dialog, the
// projected data drawn on the map, and a projection that reaches too few
// data leaving the earlier profile as it was.
#include <QRadioButton>
#include <cmath>
#include <cstdio>

#include "kinematics/Constants.h"

#include "ondri/app/dialogs/ProjectDlg.h"
#include "tests/ondri/app/commands/CommandTestSupport.h"

namespace {

class Projection : public DataCommands {
 protected:
  void SetUp() override {
    DataCommands::SetUp();
    // 40 data 0.1 degree apart north from (10, 40), and 2 far off the line.
    std::string text;
    for (int i = 0; i < 40; ++i) text += "10.05 " + std::to_string(40 + 0.1 * i) + " " + std::to_string(i) + "\r\n";
    text += "13 41 -1\r\n13 42 -1\r\n";
    Type(Write("track.xyz", text));
    Run(kCmImportXyz);
    SetFlowLine({{10, 38}, {10, 41}, {10, 45}});
    win->Modified = 0;
  }
  // The settings typed into the projection dialog, then OK.
  void Settings(const char* decimation, const char* maxDistance, bool byLatitude = false) {
    seam.script.dialogs.push_back([=](ui::ModalDialog& d) {
      auto& dialog = dynamic_cast<ProjectDlg&>(d);
      (byLatitude ? dialog.LatitudeButton : dialog.LongitudeButton)->setChecked(true);
      dialog.DecimationEdit->setText(decimation);
      dialog.MaxDistanceEdit->setText(maxDistance);
      QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    });
  }
};

TEST_F(Projection, ProjectedDataAreDrawnAlongTheFlowLine) {
  // Before, only the flow line's three nodes have markers.
  EXPECT_LE(PointsShownIn(TrackPointList, MarkerOutline(), kMarkerEdge), 10);
  Settings("1.0", "30.0", true);
  Run(kCmProjectShipTrack);
  EXPECT_TRUE(Messages().empty());
  ASSERT_EQ(ProjDataList.Count(), 40);  // the two far data are left out
  ASSERT_EQ(ProjPointList.Count(), 40);
  EXPECT_EQ(win->Data_Sorting, 2);
  EXPECT_NEAR(win->ProjectionDistance, 30.0 / 111.19849, 1e-6);
  EXPECT_EQ(win->ShowProjectedPoints, 1);
  EXPECT_TRUE(win->Modified);
  // Feet on the meridian 10 E, ordered north, distances from the first.
  EXPECT_NEAR(ProjDataList.head->data->longitude, 10, 1e-9);
  EXPECT_EQ(ProjDataList.head->data->anomaly, 0);
  EXPECT_EQ(ProjDataList.tail->data->anomaly, 39);
  EXPECT_NEAR(ProjDataList.tail->data->distance, 3.9 * 111.19849, 0.05);
  EXPECT_GE(PointsShownIn(ProjPointList, MarkerOutline(), kMarkerEdge), 30);

  // Decimation merges the data within 25 km of the first of each bin.
  Settings("25", "30.0", true);
  Run(kCmProjectShipTrack);
  EXPECT_EQ(ProjDataList.Count(), 14);
  EXPECT_EQ(ProjPointList.Count(), 14);
}

TEST_F(Projection, TooFewDataInReachLeaveTheEarlierProfileAsItWas) {
  Settings("1.0", "30.0");
  Run(kCmProjectShipTrack);
  ASSERT_EQ(ProjDataList.Count(), 40);
  win->Modified = 0;
  const QImage before = Shown();
  const double distance = win->ProjectionDistance;

  // No datum lies within 0.5 km of the flow line (each is 0.05 degree of
  // longitude, about 4 km, off it). The message used to stop at "empty": it
  // says how many data lie beyond the distance and how far the nearest one
  // lies (the northernmost, 0.05 degree east of the meridian 10 E), in km
  // rounded up, so that the distance it shows takes the datum in.
  Settings("1.0", "0.5", true);
  Run(kCmProjectShipTrack);
  const double nearestKm =
      std::asin(std::cos(43.9 * geo::kDegree) * std::sin(0.05 * geo::kDegree)) * geo::kEarthRadiusKm;
  char nearest[32];
  std::snprintf(nearest, sizeof nearest, "%.2f", std::ceil(nearestKm * 100) / 100);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Projected dataset is empty\n\nData farther from the flow line "
                                                 "than the maximum distance: 42. The nearest of them lies " +
                                                 std::string(nearest) + " km from it."});
  EXPECT_EQ(ProjDataList.Count(), 40);
  EXPECT_EQ(ProjPointList.Count(), 40);
  EXPECT_EQ(win->ProjectionDistance, distance);
  EXPECT_EQ(win->Data_Sorting, 1);
  EXPECT_EQ(win->ShowProjectedPoints, 1);
  EXPECT_EQ(win->Modified, 0);
  EXPECT_TRUE(Shown() == before);

  // Typed as the maximum distance, the distance shown takes the nearest in:
  // one datum in reach is still too few, and 41 are left beyond.
  seam.script.shown.clear();
  Settings("1.0", nearest, true);
  Run(kCmProjectShipTrack);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("maximum distance: 41. "), std::string::npos) << Messages()[0];
  EXPECT_EQ(ProjDataList.Count(), 40);
  seam.script.shown.clear();

  // Cancel changes nothing either.
  seam.script.dialogs.push_back([](ui::ModalDialog& d) { d.Press(ui::kIdCancel); });
  Run(kCmProjectShipTrack);
  EXPECT_EQ(ProjDataList.Count(), 40);
  EXPECT_EQ(win->Modified, 0);
}

TEST_F(Projection, DialogOpensWithTheDefaultsAndRefusesDistancesNotAboveZero) {
  ProjectDlg dialog(win.get());
  struct Case {
    const char* decimation;
    const char* maxDistance;
    const char* message;  // null: accepted
    double acceptedDecimation;
  };
  // The decimation's message speaks of a resolution: the box is named below it.
  const std::string decimation = "Error: Bad resolution value\nDecimation distance along x-axis [km]: '";
  const std::string notAbove0 = "' is not a number greater than 0.";
  const std::string zero = decimation + "0" + notAbove0, letters = decimation + "abc" + notAbove0,
                    negative = decimation + "-1" + notAbove0, huge = decimation + "1e400" + notAbove0,
                    trailing = decimation + "12abc" + notAbove0;
  const Case cases[] = {
      {"0", "30", zero.c_str(), 0},
      {"abc", "30", letters.c_str(), 0},
      {"-1", "30", negative.c_str(), 0},
      {"1", "0", "Error: Bad value of maximum distance", 0},
      {"1", "x5", "Error: Bad value of maximum distance", 0},
      // Read by strtod but no finite number: "inf" projected every datum.
      {"1", "inf", "Error: Bad value of maximum distance", 0},
      {"1e400", "30", huge.c_str(), 0},
      // A number followed by other text was taken as the number.
      {"12abc", "7", trailing.c_str(), 0},
      {"12", "7 km", "Error: Bad value of maximum distance", 0},
      {" 12 ", "7", nullptr, 12},
  };
  seam.script.dialogs.push_back([&](ui::ModalDialog& d) {
    auto& p = dynamic_cast<ProjectDlg&>(d);
    EXPECT_EQ(p.windowTitle(), "Project Ship-Track Data");
    EXPECT_TRUE(p.LongitudeButton->isChecked());
    EXPECT_FALSE(p.LatitudeButton->isChecked());
    EXPECT_EQ(p.DecimationEdit->text(), "1.0");
    EXPECT_EQ(p.MaxDistanceEdit->text(), "30.0");
    for (const Case& c : cases) {
      seam.script.shown.clear();
      p.DecimationEdit->setText(c.decimation);
      p.MaxDistanceEdit->setText(c.maxDistance);
      QTest::mouseClick(p.okButton, Qt::LeftButton);
      if (c.message) {
        EXPECT_EQ(seam.script.LastText(), c.message) << c.decimation << " " << c.maxDistance;
        EXPECT_EQ(seam.script.shown.back().icon, ui::Icon::Stop);
        EXPECT_TRUE(p.IsOpen()) << c.decimation << " " << c.maxDistance;
      } else {
        EXPECT_FALSE(p.IsOpen());
        EXPECT_EQ(p.DecimationDistance, c.acceptedDecimation);
        EXPECT_EQ(p.MaxDistance, 7);
      }
    }
  });
  EXPECT_EQ(dialog.Execute(), ui::kIdOk);
  EXPECT_EQ(dialog.Sorting, 1);
}

}  // namespace
