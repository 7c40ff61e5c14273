/*
 * Checks which menu commands and bar buttons are available in a given state: with no child window,
 * with a modelling window active, and with the project window active. Each test changes the
 * windows, the shared project lists or the window's own fields, has the frame refresh its
 * commands, and then reads the resulting actions or buttons. The refresh has to come after the
 * change, since the actions hold the state found at the last refresh. The project window's cases
 * are rows of one table, run in turn on the same window, so its state is reset before each row.
 */
#include <functional>
#include <set>

#include "ondri/app/CommandCatalogue.h"
#include "ondri/app/project/LayerWin.h"
#include "tests/ondri/app/ShellFixture.h"

namespace {

// Refreshes the commands first, then collects the enabled ones from the full menu list. Returning
// a set lets callers compare without regard to menu order.
std::set<int> EnabledCommands(DecoratedMdiFrame* frame) {
  frame->UpdateCommands();
  std::set<int> out;
  for (int id : MenuCommandIds())
    if (frame->Action(id)->isEnabled()) out.insert(id);
  return out;
}

TEST_F(Shell, WithNoChildOnlyTheClientsAndApplicationsCommandsAreAvailable) {
  // The whole set is compared, so a command that is wrongly on fails just as one that is wrongly
  // off does.
  EXPECT_EQ(EnabledCommands(frame),
            (std::set<int>{kCmNewProject, kCmOpenProject, kCmPageSetup, kCmExit, kCmHelpAbout}));
  // Theoretical Profile waits for a time scale.
  TimeScaleList.Append(new TimeScaleChron{});
  // The list was empty for the check above, where this command was missing from the set; one entry
  // is enough to turn it on.
  EXPECT_TRUE(Enabled(kCmTheoreticalProfile));
  // Every button starts disabled and follows its command.
  for (QToolButton* b : Buttons("tool bar")) EXPECT_FALSE(b->isEnabled());
  // The first control bar button creates a new project, which needs no open window.
  EXPECT_TRUE(Buttons("control bar").front()->isEnabled());
}

TEST_F(Shell, StepButtonsFollowTheActiveModellingWindow) {
  // With the theoretical profile as the only child, the whole tool bar is on.
  client->FrameTheoreticalProfile(new TheoProfStub);
  frame->UpdateCommands();
  for (QToolButton* b : Buttons("tool bar")) EXPECT_TRUE(b->isEnabled());

  auto* model = new ModelStub;
  client->PostView(kWmOpenMagnetizationModel, model);
  Pump();
  // Availability follows the active child, so the checks below mean something only if the new
  // model window has really taken over from the profile.
  ASSERT_EQ(client->ActiveChild()->ClientWindow(), model);
  frame->UpdateCommands();
  for (QToolButton* b : Buttons("tool bar")) EXPECT_FALSE(b->isEnabled());
  // The same window stays active and only its flag changes, which shows that the buttons depend on
  // the window's state and not just its kind.
  model->editable = true;
  frame->UpdateCommands();
  for (QToolButton* b : Buttons("tool bar")) EXPECT_TRUE(b->isEnabled());
  // Commands only the project window has are off while a model is active.
  EXPECT_FALSE(Enabled(kCmZoomIn));
  EXPECT_FALSE(Enabled(kCmSetOrigin));
  // Close is off with no child open, but any active child will do for it, not just the project
  // window.
  EXPECT_TRUE(Enabled(kCmClose));
}

TEST_F(Shell, ProjectWindowEnablesItsCommandsByItsState) {
  frame->ExecuteCommand(kCmNewProject);
  LayerWin* w = client->ProjectWindow();
  ASSERT_NE(w, nullptr);
  // These helpers add one entry to the shared project lists. A row calls node twice where a
  // command needs a flow line of two nodes.
  auto node = [] { FlowLineList.Append(new LonLatPoint{0, 0}); };
  auto datum = [](List<ShipTrackDatum>& list) { list.Append(new ShipTrackDatum{}); };
  auto point = [](List<LonLatPoint>& list) { list.Append(new LonLatPoint{0, 0}); };
  // One case: set changes the fresh state, then the command id must have the given enabled and
  // check values. The two are independent: with the image failed, the background toggle is off yet
  // still ticked.
  struct Row {
    const char* what;
    std::function<void(LayerWin&)> set;
    int id;
    bool enabled;
    int check;  // -1: not a toggle
  } rows[] = {
      {"new project: nothing to save", [](LayerWin&) {}, kCmSave, false, -1},
      {"modified", [](LayerWin& l) { l.Modified = 1; }, kCmSave, true, -1},
      {"loaded", [](LayerWin&) {}, kCmSaveAs, true, -1},
      {"load failed", [](LayerWin& l) { l.LoadFailed = 1; }, kCmSaveAs, false, -1},
      {"load failed", [](LayerWin& l) { l.LoadFailed = 1; }, kCmBackgroundImage, false, -1},
      {"one node selected", [&](LayerWin& l) { node(); l.SelectedIndex = 0; }, kCmSetOrigin, false, -1},
      {"two nodes, one selected", [&](LayerWin& l) { node(); node(); l.SelectedIndex = 1; }, kCmSetOrigin,
       true, -1},
      {"two nodes, none selected", [&](LayerWin&) { node(); node(); }, kCmSetOrigin, false, -1},
      {"full view", [](LayerWin&) {}, kCmZoomOut, false, -1},
      {"zoomed", [](LayerWin& l) { l.Zoom = 2.5; }, kCmZoomOut, true, -1},
      {"zoomed, measuring", [](LayerWin& l) { l.Zoom = 2.5; l.Mode = 7; }, kCmZoomOut, false, -1},
      {"Euler dialog open", [](LayerWin& l) { l.Mode = 4; }, kCmZoomIn, true, -1},
      {"Euler dialog open", [](LayerWin& l) { l.Mode = 4; }, kCmFlowLineFromEulerPole, false, -1},
      {"rotation dialog open", [](LayerWin& l) { l.Mode = 5; }, kCmFlowLineFromRotationModel, false, -1},
      {"Euler dialog open", [](LayerWin& l) { l.Mode = 4; }, kCmImportXyFlowLine, false, -1},
      {"zoom box armed", [](LayerWin& l) { l.Mode = 1; }, kCmZoomIn, false, -1},
      {"picking", [](LayerWin&) {}, kCmFlowLineFromEulerPole, true, -1},
      {"image shown", [](LayerWin&) {}, kCmViewBackgroundImage, true, 1},
      {"image hidden", [](LayerWin& l) { l.ShowBackground = 0; }, kCmViewBackgroundImage, true, 0},
      {"image failed", [](LayerWin& l) { l.BackgroundFailed = true; }, kCmViewBackgroundImage, false, 1},
      {"no track", [](LayerWin&) {}, kCmViewShipTrackPoints, false, 0},
      {"track shown", [&](LayerWin& l) { point(TrackPointList); l.ShowShipTrackPoints = 1; },
       kCmViewShipTrackPoints, true, 1},
      {"projected points", [&](LayerWin&) { point(ProjPointList); }, kCmViewProjectedPoints, true, 0},
      {"projected, no origin", [&](LayerWin&) { datum(ProjDataList); }, kCmViewMagneticProfile, false, -1},
      {"projected, origin", [&](LayerWin& l) { datum(ProjDataList); l.OriginIndex = 0; },
       kCmViewMagneticProfile, true, -1},
      {"aeromagnetic", [&](LayerWin& l) { datum(ProjDataList); l.OriginIndex = 0; l.Aeromag = 1; },
       kCmViewBathymetricProfile, false, -1},
      {"aeromagnetic", [&](LayerWin& l) { datum(ProjDataList); l.OriginIndex = 0; l.Aeromag = 1; },
       kCmViewKpProfile, true, -1},
      {"unsorted", [&](LayerWin& l) { datum(ProjDataList); l.OriginIndex = 0; }, kCmViewUnsortedProfile,
       false, -1},
      {"sorted by latitude",
       [&](LayerWin& l) { datum(ProjDataList); l.OriginIndex = 0; l.Data_Sorting = 2; },
       kCmViewUnsortedProfile, true, -1},
      {"track data", [&](LayerWin&) { datum(TrackDataList); }, kCmViewNgdcKp, true, -1},
      {"track data", [&](LayerWin&) { datum(TrackDataList); }, kCmImportKp, true, -1},
      {"no track data", [](LayerWin&) {}, kCmIgrfAnomalies, false, -1},
      {"model, no origin", [](LayerWin&) { VelocityModelList.Append(new ChronParams{}); },
       kCmViewVelocityModel, false, -1},
      {"model, origin", [](LayerWin& l) { VelocityModelList.Append(new ChronParams{}); l.OriginIndex = 3; },
       kCmViewAgeDistanceModel, true, -1},
      {"one node and a track", [&](LayerWin&) { node(); point(TrackPointList); }, kCmProjectShipTrack,
       false, -1},
      {"two nodes and a track", [&](LayerWin&) { node(); node(); point(TrackPointList); },
       kCmProjectShipTrack, true, -1},
      {"projected points", [&](LayerWin&) { point(ProjPointList); }, kCmImportDoIo, true, -1},
      {"projected data", [&](LayerWin&) { datum(ProjDataList); }, kCmExportProfile, true, -1},
      {"all but the grid",
       [&](LayerWin& l) {
         // Has data, a velocity model and an origin, but the reset left the grid name empty, so
         // forward modelling stays off.
         datum(ProjDataList);
         VelocityModelList.Append(new ChronParams{});
         l.OriginIndex = 0;
       },
       kCmForwardModelling, false, -1},
      {"everything",
       [&](LayerWin& l) {
         datum(ProjDataList);
         VelocityModelList.Append(new ChronParams{});
         l.OriginIndex = 0;
         // The grid name is the one difference from the row before, so that pair of rows shows
         // that forward modelling depends on it.
         Basement_Grid = "/data/basement.flt";
       },
       kCmForwardModelling, true, -1},
      // Commands of other windows are off while the project window is active.
      {"project window", [](LayerWin&) {}, kCmVelPlus1, false, -1},
      {"project window", [](LayerWin&) {}, kCmFindStages, false, -1},
  };
  for (const Row& r : rows) {
    // Back to a fresh new project's state.
    ClearProjectLists();
    // The grid name is a global outside the window, so it is cleared by itself; a name left over
    // would spoil the row that expects no grid.
    Basement_Grid.clear();
    w->Modified = w->LoadFailed = w->Aeromag = w->ShowShipTrackPoints = 0;
    // Unlike the flags above, this one starts at 1: the "image shown" row changes nothing and
    // expects a tick.
    w->ShowBackground = 1;
    w->BackgroundFailed = false;
    // Mode 0 is the plain picking state. A mode left over from an earlier row, such as 4 for the
    // Euler dialog, would keep flow line commands off.
    w->Mode = 0;
    w->Zoom = 1.0;
    // -1 means none, since 0 is a valid index: rows that set the origin to 0 count as having one.
    w->OriginIndex = w->SelectedIndex = -1;
    w->Data_Sorting = 0;
    // Runs after the reset, so a row states only what differs from a new project, and before the
    // refresh, so the actions see it.
    r.set(*w);
    frame->UpdateCommands();
    QAction* a = frame->Action(r.id);
    // The id goes into the message because several rows share a description, such as "load
    // failed".
    EXPECT_EQ(a->isEnabled(), r.enabled) << r.what << " " << r.id;
    if (r.check >= 0) {
      EXPECT_TRUE(a->isCheckable()) << r.what << " " << r.id;
      // The tick is checked even when the command is disabled, as in the "no track" row, which
      // expects it off and unticked.
      EXPECT_EQ(a->isChecked(), r.check == 1) << r.what << " " << r.id;
    } else {
      // A command that is no toggle must not be checkable at all, or the menu could show a tick
      // beside it.
      EXPECT_FALSE(a->isCheckable()) << r.what << " " << r.id;
    }
  }
}

}  // namespace
