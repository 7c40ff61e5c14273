// The command enablers of the project window. They are the only guard of
// most commands: a handler relies on its enabler's condition. They run at
// every idle pass, so the menu follows each change of mode, selection, origin
// and list contents.
#include <string>
#include <vector>

#include "ondri/app/project/LayerWin.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ui/CommandIds.h"
#include "platform/io/Numbers.h"

namespace {
// Tests only for -1, the value stored when the flow line is emptied or when the origin node is
// dragged or deleted. Whether the index still lies inside the list is left to the handlers.
bool OriginSet(const LayerWin& w) { return w.OriginIndex != -1; }
// Zoom commands stay available while a flow-line dialog waits for its click.
bool ZoomMode(int32_t mode) {
  // The node drag, zoom box and measuring modes are left out, so the zoom cannot change while a
  // band is being drawn at the current scale.
  return mode == kModePick || mode == kModeEulerClick || mode == kModeRotationClick;
}
}  // namespace

void LayerWin::RegisterEnablers() {
  OnEnable(kCmSave, &LayerWin::CeSave);
  OnEnable(kCmSaveAs, &LayerWin::CeSaveAs);
  OnEnable(kCmFlowLineFromEulerPole, &LayerWin::CeFlowFromPole);
  OnEnable(kCmFlowLineFromRotationModel, &LayerWin::CeFlowFromRotation);
  OnEnable(kCmBackgroundImage, &LayerWin::CeBackgroundImage);
  OnEnable(kCmSetOrigin, &LayerWin::CeSetOrigin);
  OnEnable(kCmZoomIn, &LayerWin::CeZoomIn);
  OnEnable(kCmZoomOut, &LayerWin::CeZoomOut);
  OnEnable(kCmViewBackgroundImage, &LayerWin::CeViewBackground);
  OnEnable(kCmViewShipTrackPoints, &LayerWin::CeViewTrackPoints);
  OnEnable(kCmViewProjectedPoints, &LayerWin::CeViewProjectedPoints);
  OnEnable(kCmViewMagneticProfile, &LayerWin::CeProjectedMagProfile);
  OnEnable(kCmViewUnsortedProfile, &LayerWin::CeUnsortedMagProfile);
  OnEnable(kCmViewBathymetricProfile, &LayerWin::CeProjectedBathyProfile);
  OnEnable(kCmViewKpProfile, &LayerWin::CeProjectedKpProfile);
  OnEnable(kCmViewNgdcMagnetics, &LayerWin::CeNgdcMagProfile);
  OnEnable(kCmViewNgdcBathymetry, &LayerWin::CeNgdcBathyProfile);
  OnEnable(kCmViewNgdcKp, &LayerWin::CeNgdcKpProfile);
  OnEnable(kCmViewVelocityModel, &LayerWin::CeVelocityModel);
  OnEnable(kCmViewAgeDistanceModel, &LayerWin::CeAgeDistanceModel);
  OnEnable(kCmImportXyFlowLine, &LayerWin::CeXyFlowLine);
  OnEnable(kCmImportFilteredProfile, &LayerWin::CeImportFiltered);
  OnEnable(kCmImportKp, &LayerWin::CeImportKp);
  OnEnable(kCmImportDoIo, &LayerWin::CeGeomagParams);
  OnEnable(kCmProjectShipTrack, &LayerWin::CeProjectTrack);
  OnEnable(kCmSetLayerDepths, &LayerWin::CeLayerDepths);
  OnEnable(kCmExportProfile, &LayerWin::CeExportForFiltering);
  OnEnable(kCmIgrfAnomalies, &LayerWin::CeIgrfAnomalies);
  OnEnable(kCmForwardModelling, &LayerWin::CeForwardModelling);
}

void LayerWin::CeSave(CommandEnabler& ce) { ce.Enable(Modified != 0); }
// Unlike Save this does not ask for a change, so an unmodified project can be saved under another
// name; one that failed to load cannot.
void LayerWin::CeSaveAs(CommandEnabler& ce) { ce.Enable(!LoadFailed); }
// The handler opens its dialog without a test of its own and leaves pick mode at once. That greys
// all the commands bound to pick mode, so a second dialog cannot replace the pointer to the open
// one.
void LayerWin::CeFlowFromPole(CommandEnabler& ce) { ce.Enable(Mode == kModePick); }
void LayerWin::CeFlowFromRotation(CommandEnabler& ce) { ce.Enable(Mode == kModePick); }
void LayerWin::CeBackgroundImage(CommandEnabler& ce) { ce.Enable(!LoadFailed); }

void LayerWin::CeSetOrigin(CommandEnabler& ce) {
  // A lone node has no neighbour to give the flow line a direction, so it cannot become the
  // origin. An empty list passes the second test, but its selection is -1.
  ce.Enable(SelectedIndex != -1 && FlowLineList.Count() != 1);
}

void LayerWin::CeZoomIn(CommandEnabler& ce) { ce.Enable(ZoomMode(Mode)); }
void LayerWin::CeZoomOut(CommandEnabler& ce) { ce.Enable(Zoom > 1.0 && ZoomMode(Mode)); }

void LayerWin::CeViewBackground(CommandEnabler& ce) {
  ce.Enable(!BackgroundFailed);
  ce.SetCheck(ShowBackground ? 1 : 0);
}

void LayerWin::CeViewTrackPoints(CommandEnabler& ce) {
  ce.Enable(TrackPointList.Count() > 0);
  ce.SetCheck(ShowShipTrackPoints ? 1 : 0);
}

void LayerWin::CeViewProjectedPoints(CommandEnabler& ce) {
  // While this is ticked the nodes are locked against picking, inserting and deleting. Emptying
  // the flow line clears both the list and the flag, so the lock does not outlast its points.
  ce.Enable(ProjPointList.Count() > 0);
  ce.SetCheck(ShowProjectedPoints ? 1 : 0);
}

void LayerWin::CeProjectedMagProfile(CommandEnabler& ce) {
  // Both tests are needed: dragging or deleting the origin node resets the origin but keeps the
  // projected data.
  ce.Enable(ProjDataList.Count() > 0 && OriginSet(*this));
}
void LayerWin::CeUnsortedMagProfile(CommandEnabler& ce) {
  ce.Enable(ProjDataList.Count() > 0 && Data_Sorting != 0 && OriginSet(*this));
}
void LayerWin::CeProjectedBathyProfile(CommandEnabler& ce) {
  ce.Enable(ProjDataList.Count() > 0 && !Aeromag && OriginSet(*this));
}
void LayerWin::CeProjectedKpProfile(CommandEnabler& ce) {
  ce.Enable(ProjDataList.Count() > 0 && OriginSet(*this));
}
void LayerWin::CeNgdcMagProfile(CommandEnabler& ce) { ce.Enable(TrackDataList.Count() > 0); }
void LayerWin::CeNgdcBathyProfile(CommandEnabler& ce) { ce.Enable(TrackDataList.Count() > 0); }
void LayerWin::CeNgdcKpProfile(CommandEnabler& ce) { ce.Enable(TrackDataList.Count() > 0); }
void LayerWin::CeVelocityModel(CommandEnabler& ce) {
  ce.Enable(VelocityModelList.Count() > 0 && OriginSet(*this));
}
void LayerWin::CeAgeDistanceModel(CommandEnabler& ce) {
  // The handler checks the origin again but not the spreading model, so that condition rests here.
  // Projected data are not required: without them both extents passed to the window are 0.
  ce.Enable(VelocityModelList.Count() > 0 && OriginSet(*this));
}
void LayerWin::CeXyFlowLine(CommandEnabler& ce) { ce.Enable(Mode == kModePick); }
void LayerWin::CeImportFiltered(CommandEnabler& ce) { ce.Enable(ProjDataList.Count() > 0); }
void LayerWin::CeImportKp(CommandEnabler& ce) { ce.Enable(TrackDataList.Count() > 0); }
void LayerWin::CeGeomagParams(CommandEnabler& ce) { ce.Enable(ProjPointList.Count() > 0); }
void LayerWin::CeProjectTrack(CommandEnabler& ce) {
  // Projection needs at least one segment, hence two nodes; an origin is not required.
  ce.Enable(FlowLineList.Count() > 1 && TrackPointList.Count() > 0);
}
// With no projected data the handler would still ask for a grid, change no depth and mark the
// project modified.
void LayerWin::CeLayerDepths(CommandEnabler& ce) { ce.Enable(ProjDataList.Count() > 0); }
void LayerWin::CeExportForFiltering(CommandEnabler& ce) { ce.Enable(ProjDataList.Count() > 0); }
void LayerWin::CeIgrfAnomalies(CommandEnabler& ce) { ce.Enable(TrackDataList.Count() > 0); }
void LayerWin::CeForwardModelling(CommandEnabler& ce) {
  // A greyed command says what it still waits for where the user points at
  // it, in place of its hint: "a, b and c", short enough for the status bar.
  std::vector<std::string> missing;
  // The order of these tests is the order in which the hint names the missing items.
  if (ProjDataList.Count() == 0) missing.push_back(LoadStringUtf8(kIdsNeedsProjectedData));
  if (VelocityModelList.Count() == 0) missing.push_back(LoadStringUtf8(kIdsNeedsSpreadingModel));
  if (!OriginSet(*this)) missing.push_back(LoadStringUtf8(kIdsNeedsOrigin));
  // Only the name is tested here; finding the file and checking its header and size wait until the
  // command runs.
  if (Basement_Grid.empty()) missing.push_back(LoadStringUtf8(kIdsNeedsBasementGrid));
  ce.Enable(missing.empty());
  // Returning here leaves the hint untouched while the command is available.
  if (missing.empty()) return;
  std::string list;
  // With three items the separators are nothing, a comma and "and"; with two, nothing and "and".
  // The test for k == 0 must come first, because a single item is also the last one and would
  // otherwise begin with "and".
  for (size_t k = 0; k < missing.size(); ++k)
    list += (k == 0 ? "" : k + 1 == missing.size() ? " and " : ", ") + missing[k];
  ce.SetHint(io::Format(LoadStringText(kIdsStillMissing), list.c_str()));
}
