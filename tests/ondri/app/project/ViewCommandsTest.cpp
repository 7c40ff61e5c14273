// The project window's View commands: each opens its window in a new child
// frame, built from the project as it is when the command runs.
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <string>

#include "ondri/app/Child.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/app/views/NgdcProfileWin.h"
#include "ondri/app/views/ProjectedProfileWin.h"
#include "ondri/data/ProcessData.h"
#include "ondri/model/ui/MagProfileWin.h"
#include "ondri/model/ui/SetThresholdDlg.h"
#include "ondri/model/ui/VelTimeWin.h"
#include "tests/ondri/app/ShellFixture.h"
#include "tests/ondri/app/project/ProjectTestSupport.h"
#include "tests/ondri/model/ModelTestSupport.h"
#include "tests/support/FailingAllocations.h"

namespace {

constexpr double kKmPerDeg = 111.19;  // on the equator, near enough for these checks

ShipTrackDatum* Datum(double lon, double lat, double anomaly, double depth = 4000, int32_t kp = 30) {
  auto* d = new ShipTrackDatum{};
  d->longitude = lon;
  d->latitude = lat;
  d->anomaly = anomaly;
  d->depth = depth;
  d->kp = kp;
  return d;
}

class ViewCommands : public Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    frame->ExecuteCommand(kCmNewProject);
    project = client->ProjectWindow();
    ASSERT_NE(project, nullptr);
    // The equator from 2 degrees west to 2 east, a node every half degree;
    // the origin at 0.
    FlowLineList.Clear();
    for (int k = -4; k <= 4; ++k) FlowLineList.Append(new LonLatPoint(Units(k * 0.5, 0)));
    project->OriginIndex = 4;
  }
  // Runs a command of the project window, made active as the user would, and
  // lets the client frame the view. The newest frame's window, or null when
  // none opened.
  template <class W>
  W* Open(int command) {
    const int32_t before = ChildWindowList.Count();
    client->setActiveSubWindow(project->Frame());
    frame->ExecuteCommand(command);
    Pump();
    if (ChildWindowList.Count() != before + 1) return nullptr;
    newest = ChildWindowList.tail->data;
    return dynamic_cast<W*>(newest->ClientWindow());
  }
  std::string Title() const { return newest ? newest->windowTitle().toStdString() : ""; }

  LayerWin* project = nullptr;
  Child* newest = nullptr;
};

TEST_F(ViewCommands, MagneticProfileFiltersAndUpdatesTheProject) {
  for (auto [lon, a] : {std::pair{-1.0, 0.0}, {-0.5, 30.0}, {0.5, 0.0}, {1.0, 0.0}})
    ProjDataList.Append(Datum(lon, 0, a));
  auto* w = Open<MagProfileWin>(kCmViewMagneticProfile);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Title(), "Magnetic Profile");
  ASSERT_EQ(w->count, 4);
  EXPECT_NEAR(w->distanceMin, -kKmPerDeg, 0.1);
  EXPECT_NEAR(w->distanceMax, kKmPerDeg, 0.1);
  EXPECT_TRUE(w->sorted);

  // A second command gives a window of its own, with its own halves.
  auto* again = Open<MagProfileWin>(kCmViewMagneticProfile);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->rightHalf, w->rightHalf);
  EXPECT_EQ(again->leftHalf->Count(), 5);

  // Filtered and sent back: the project takes the values and is modified.
  client->setActiveSubWindow(newest);
  seam.script.dialogs.push_back([](ui::ModalDialog& d) {
    auto& dialog = dynamic_cast<SetThresholdDlg&>(d);
    dialog.sizeEdit->setText("3");
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
  });
  frame->ExecuteCommand(kCmSpikeFilter);
  EXPECT_TRUE(Enabled(kCmUpdateProject));
  frame->ExecuteCommand(kCmUpdateProject);
  EXPECT_DOUBLE_EQ(ProjDataList.GetAt(0)->anomaly, 10);
  EXPECT_DOUBLE_EQ(ProjDataList.GetAt(1)->anomaly, 10);
  EXPECT_TRUE(project->Modified);
  EXPECT_FALSE(Enabled(kCmUpdateProject));
  EXPECT_TRUE(seam.script.Messages().empty());
}

// Two magnetic profiles were both listed as "Magnetic Profile" in the
// Window menu; they are numbered as the model windows are, the first number
// free taken again.
TEST_F(ViewCommands, MagneticProfilesAreNumberedInTheWindowMenu) {
  for (double lon : {-1.0, -0.5, 0.5, 1.0}) ProjDataList.Append(Datum(lon, 0, 10));
  for (double lon : {1.0, 0.5, -1.0}) TrackDataList.Append(Datum(lon, 0.1, 0));
  project->ProjectionDistance = 0.5;
  std::vector<Child*> frames;
  for (int command : {kCmViewMagneticProfile, kCmViewMagneticProfile, kCmViewUnsortedProfile}) {
    ASSERT_NE(Open<MagProfileWin>(command), nullptr);
    frames.push_back(newest);
  }
  auto listed = [this] {
    QMenu* windowMenu = nullptr;
    for (QAction* a : frame->menuBar()->actions())
      if (a->text() == "&Window") windowMenu = a->menu();
    emit windowMenu->aboutToShow();
    QStringList titles;
    for (QAction* a : windowMenu->actions())
      if (a->isCheckable()) titles << a->text().section(' ', 1);
    return titles;
  };
  const QString projectTitle = project->Frame()->windowTitle();
  EXPECT_EQ(listed(), (QStringList{projectTitle, "Magnetic Profile", "Magnetic Profile:2", "Magnetic Profile:3"}));
  frames[0]->close();
  Pump();
  ASSERT_NE(Open<MagProfileWin>(kCmViewMagneticProfile), nullptr);
  EXPECT_EQ(listed(), (QStringList{projectTitle, "Magnetic Profile:2", "Magnetic Profile:3", "Magnetic Profile"}));
}

TEST_F(ViewCommands, UnsortedProfileFollowsTheTrackAndBreaksWhereItLeavesTheFlowLine) {
  project->ProjectionDistance = 0.5;
  project->Data_Sorting = 1;
  ProjDataList.Append(Datum(0.2, 0, 0));  // projected data exist
  // In track order: east to west, out of reach, then back east.
  for (auto [lon, lat] : {std::pair{1.0, 0.1}, {0.5, -0.2}, {0.0, 3.0}, {-1.0, 0.3}, {-0.5, 0.1}})
    TrackDataList.Append(Datum(lon, lat, lon * 100));
  auto* w = Open<MagProfileWin>(kCmViewUnsortedProfile);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Title(), "Magnetic Profile");
  EXPECT_FALSE(w->sorted);
  ASSERT_EQ(w->count, 4);
  const double expected[] = {1.0, 0.5, -1.0, -0.5};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(w->samples[k].x, expected[k] * kKmPerDeg, 0.5) << k;
    EXPECT_DOUBLE_EQ(w->samples[k].value, expected[k] * 100) << k;
  }
  EXPECT_EQ(w->gapFlags, (std::vector<uint8_t>{0, 1, 0, 0}));
  EXPECT_FALSE(Enabled(kCmUpdateProject));
}

// Memory running out while the command copies the profile's data or the
// flow line's halves: "Insufficient Memory" and no window, never a window
// short of data.
TEST_F(ViewCommands, UnsortedProfileOutOfMemoryOpensNoWindow) {
  project->ProjectionDistance = 0.5;
  ProjDataList.Append(Datum(0.2, 0, 0));
  for (double lon : {1.0, 0.5, -1.0, -0.5}) TrackDataList.Append(Datum(lon, 0.1, lon * 100));
  client->setActiveSubWindow(project->Frame());
  const int failed = RunOutAtEveryStep([&] {
    seam.script.shown.clear();
    const int32_t before = ChildWindowList.Count();
    project->CmViewUnsortedProfile();  // the menu's handler, with memory running out
    {
      const MemoryForTheTest shell;  // the client frames the view afterwards
      Pump();
    }
    if (ChildWindowList.Count() == before) {
      EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{"Insufficient Memory"});
      return false;
    }
    auto* w = dynamic_cast<MagProfileWin*>(ChildWindowList.tail->data->ClientWindow());
    EXPECT_TRUE(seam.script.Messages().empty());
    EXPECT_EQ(w->count, 4);
    EXPECT_EQ(w->leftHalf->Count() + w->rightHalf->Count(), 10);  // the origin in each
    return true;
  });
  EXPECT_GE(failed, 20);  // a record and a node for each of the ten of the halves
}

TEST_F(ViewCommands, ProfileCommandsOpenTheirWindowsUnderTheirTitles) {
  for (double lon : {-1.0, 0.5, 1.0}) {
    ProjDataList.Append(Datum(lon, 0, 0, 3000, 40));
    TrackDataList.Append(Datum(lon, 0, 50, 3000, 40));
  }
  TrackDataList.GetAt(1)->distance = 10;
  TrackDataList.GetAt(2)->distance = 20;

  auto* bat = Open<BatProfileWin>(kCmViewBathymetricProfile);
  ASSERT_NE(bat, nullptr);
  EXPECT_EQ(Title(), "Bathymetric Profile");
  EXPECT_EQ(bat->count, 3);
  auto* kp = Open<KpiProfileWin>(kCmViewKpProfile);
  ASSERT_NE(kp, nullptr);
  EXPECT_EQ(Title(), "Kp Index Profile");
  EXPECT_NEAR(kp->xMin, -kKmPerDeg, 0.1);

  struct Case {
    int command;
    int32_t kind;
    const char* title;
  };
  for (const Case c : {Case{kCmViewNgdcMagnetics, TrackProfile::kAnomaly, "Magnetic Profile"},
                       Case{kCmViewNgdcBathymetry, TrackProfile::kDepth, "Bathymetric Profile"},
                       Case{kCmViewNgdcKp, TrackProfile::kKp, "Kp Index Profile"}}) {
    auto* w = Open<NgdcProfileWin>(c.command);
    ASSERT_NE(w, nullptr) << c.title;
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(w->kind, c.kind);
    EXPECT_EQ(w->xMax, 20);
  }
  EXPECT_EQ(ChildWindowList.Count(), 5);
}

TEST_F(ViewCommands, VelocityModelCoversTheLongerReachOfTheData) {
  // 1 Myr, then 4, then 5 at 40 mm/yr lay 20, 80 and 100 km on one side.
  modeltest::AddChron("C1n", 0, 1);
  modeltest::AddChron("C1r", 1, 5);
  modeltest::AddChron("C2n", 5, 10);
  modeltest::AddChron("C2r", 10, 20);
  GlobalParameters.Last_Chron = "C1n";
  // All data west of the origin: they reach about 111 km, on the preceding side.
  ProjDataList.Append(Datum(-1.0, 0, 0));
  ProjDataList.Append(Datum(-0.5, 0, 0));
  auto* w = Open<VelTimeWin>(kCmViewVelocityModel);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Title(), "Velocity Model");
  EXPECT_EQ(w->chronRates.Count(), 3);

  // No projected data: both reaches are 0, and the Last_Chron chron alone shows.
  ProjDataList.Clear();
  auto* none = Open<VelTimeWin>(kCmViewVelocityModel);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->chronRates.Count(), 1);
}

}  // namespace
