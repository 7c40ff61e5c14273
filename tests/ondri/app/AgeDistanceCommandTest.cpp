// View > Age-Distance model: the project window hands a time-distance window
// over both halves of its flow line and the reach of its projected data to
// the client, which frames it as one of the project's views.
#include <QPointer>
#include <string>

#include "kinematics/Constants.h"
#include "ondri/app/Child.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/model/ui/StageDetectorDlg.h"
#include "ondri/model/ui/TxWin.h"
#include "tests/ondri/app/ShellFixture.h"
#include "tests/ondri/model/ModelTestSupport.h"

namespace {

constexpr double kKm = geo::kKmPerDegree;  // one degree of the equator

// Map units of a point in degrees on the default background (4 a degree).
LonLatPoint Units(double lon, double lat) { return {(lon + 180.0) * 4.0, (lat + 90.0) * 4.0}; }

TEST_F(Shell, AgeDistanceModelOpensATimeDistanceWindowOverTheFlowLine) {
  frame->ExecuteCommand(kCmNewProject);
  LayerWin* project = client->ProjectWindow();
  ASSERT_NE(project, nullptr);
  // Ten chrons of 1 Myr at 40 mm/yr: 20 km a chron on either side.
  for (int k = 0; k < 10; ++k) {
    const std::string name = "C" + std::to_string(k) + "n";
    modeltest::AddChron(name.c_str(), k, k + 1, 40);
  }
  GlobalParameters.Last_Chron = "C0n";
  // Nodes one degree apart along the equator from 62 W to 58 W.
  for (double lon = -62; lon <= -58; ++lon) FlowLineList.Append(new LonLatPoint(Units(lon, 0)));
  // Without an origin there is nothing to measure from.
  EXPECT_FALSE(Enabled(kCmViewAgeDistanceModel));
  project->CmViewAgeDistanceModel();
  Pump();
  EXPECT_EQ(client->ActiveChild()->ClientWindow(), project);

  // The origin at 60 W, projected data from 61.5 W to 58.5 W.
  project->OriginIndex = 2;
  for (double lon : {-61.5, -58.5}) {
    auto* d = new ShipTrackDatum{};
    d->longitude = lon;
    ProjDataList.Append(d);
  }
  ASSERT_TRUE(Enabled(kCmViewAgeDistanceModel));
  frame->ExecuteCommand(kCmViewAgeDistanceModel);
  Pump();
  auto* child = dynamic_cast<Child*>(client->ActiveChild());
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->windowTitle(), "Time-Distance Model");
  QPointer<TxWin> tx = dynamic_cast<TxWin*>(child->ClientWindow());
  ASSERT_TRUE(tx);
  EXPECT_EQ(ChildWindowList.Count(), 1);
  EXPECT_NEAR(tx->rightExtent, 1.5 * kKm, 1e-3);
  EXPECT_NEAR(tx->leftExtent, 1.5 * kKm, 1e-3);
  EXPECT_EQ(tx->maxDistance, 180);  // 166.8 km to the nearest 10, plus 10
  // Both halves start at the origin; the right one runs toward the last node.
  ASSERT_EQ(tx->rightHalf->Count(), 3);
  ASSERT_EQ(tx->leftHalf->Count(), 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(tx->rightHalf->GetAt(k)->longitude, -60 + k, 1e-9);
    EXPECT_NEAR(tx->leftHalf->GetAt(k)->longitude, -60 - k, 1e-9);
    EXPECT_NEAR(tx->leftHalf->GetAt(k)->distance, k * kKm, 1e-6);
  }
  // Chron boundaries every 20 km out to the data's reach on either side.
  EXPECT_EQ(tx->rightCurve.Count(), 9);
  EXPECT_EQ(tx->leftCurve.Count(), 9);

  // Closing the project closes its views, and an open stage dialog with them.
  frame->ExecuteCommand(kCmMeanAgeLinearDistance);
  ASSERT_TRUE(Enabled(kCmFindStages));
  frame->ExecuteCommand(kCmFindStages);
  QPointer<StageDetectorDlg> dialog = tx->stageDialog;
  ASSERT_TRUE(dialog);
  client->setActiveSubWindow(project->Frame());
  frame->ExecuteCommand(kCmClose);
  Pump();
  EXPECT_EQ(client->ProjectWindow(), nullptr);
  EXPECT_FALSE(tx);
  EXPECT_FALSE(dialog);
  EXPECT_EQ(ChildWindowList.Count(), 0);
}

}  // namespace
