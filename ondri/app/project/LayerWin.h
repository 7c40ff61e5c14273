#pragma once
// LayerWin: the project window, one per open project. Its project state and
// the data-layer routines (files, imports, geometry) come from LayerData; the
// window adds its view state and the command enablers of the project's
// commands. Its destructor discards the project's data and tells the shell
// that no project window is open any more.
#include <string>

#include "ondri/data/LayerData.h"
#include "platform/windows/Window.h"

class LayerWin : public Window, public LayerData {
 public:
  // name: the title of a new project, or the path of the project file to open.
  LayerWin(const std::string& name, bool isNew);
  ~LayerWin() override;

  // Has the client close every other view of the project (posted, so it
  // happens once this window has agreed); closing is never refused.
  bool CanClose() override;

  // ---- view state read by the enablers ----
  int32_t Mode = 0;               // interaction mode, 0 = pick and edit flow-line nodes
  double Zoom = 1.0;              // screen pixels per window unit
  bool BackgroundFailed = false;  // loading the background image failed

  // ---- command enablers ----
  void CeSave(CommandEnabler& ce);
  void CeSaveAs(CommandEnabler& ce);
  void CeFlowFromPole(CommandEnabler& ce);
  void CeFlowFromRotation(CommandEnabler& ce);
  void CeBackgroundImage(CommandEnabler& ce);
  void CeSetOrigin(CommandEnabler& ce);
  void CeZoomIn(CommandEnabler& ce);
  void CeZoomOut(CommandEnabler& ce);
  void CeViewBackground(CommandEnabler& ce);
  void CeViewTrackPoints(CommandEnabler& ce);
  void CeViewProjectedPoints(CommandEnabler& ce);
  void CeProjectedMagProfile(CommandEnabler& ce);
  void CeUnsortedMagProfile(CommandEnabler& ce);
  void CeProjectedBathyProfile(CommandEnabler& ce);
  void CeProjectedKpProfile(CommandEnabler& ce);
  void CeNgdcMagProfile(CommandEnabler& ce);
  void CeNgdcBathyProfile(CommandEnabler& ce);
  void CeNgdcKpProfile(CommandEnabler& ce);
  void CeVelocityModel(CommandEnabler& ce);
  void CeAgeDistanceModel(CommandEnabler& ce);
  void CeXyFlowLine(CommandEnabler& ce);
  void CeImportFiltered(CommandEnabler& ce);
  void CeImportKp(CommandEnabler& ce);
  void CeGeomagParams(CommandEnabler& ce);
  void CeProjectTrack(CommandEnabler& ce);
  void CeLayerDepths(CommandEnabler& ce);
  void CeExportForFiltering(CommandEnabler& ce);
  void CeIgrfAnomalies(CommandEnabler& ce);
  void CeForwardModelling(CommandEnabler& ce);

 private:
  void RegisterEnablers();
};
