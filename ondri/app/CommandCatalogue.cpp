/*
 * Builds the menu tree and the button lists once, on first use, and hands out references to those
 * shared copies, so that callers read the same data without rebuilding it. The tree is composed
 * from small local helpers and is the single source for the flat list of command ids, which a
 * recursive walk derives from it. The button lists are written out separately: a command added to
 * the menu does not reach a bar until its id is added there too. Hints are not kept here but
 * looked up in the string table at each call.
 */
#include "ondri/app/CommandCatalogue.h"

#include "ondri/data/StringTable.h"
#include "ondri/model/ui/CommandIds.h"

namespace {

MenuItem Cmd(int id, const char* label) { return MenuItem::Command(id, label); }
MenuItem Sep() { return MenuItem::Separator(); }
// The entries are taken by value and moved on, so a nested popup's vector is handed over rather
// than copied a second time.
MenuItem Pop(const char* label, std::vector<MenuItem> items) {
  return MenuItem::Popup(label, std::move(items));
}

// Nesting of the calls is nesting of the menu, and the order written is the order the id list
// takes. In a label, & marks the access key of the letter after it, and the text after \t is only
// displayed: it does not make the shortcut work. Labels may repeat between popups, as "&Magnetic
// Profile" does under Projected Data and NGDC/Source Data, so a command is told apart by its id
// and not by its text.
std::vector<MenuItem> BuildMenu() {
  return {
      Pop("&File", {Cmd(kCmNewProject, "&New Project..."), Cmd(kCmOpenProject, "&Open Project..."),
                    Cmd(kCmSave, "&Save Project"), Cmd(kCmSaveAs, "Save &as..."),
                    Cmd(kCmClose, "&Close"), Sep(), Cmd(kCmPrint, "&Print..."),
                    Cmd(kCmPageSetup, "Pa&ge setup..."), Sep(), Cmd(kCmExit, "&Exit\tAlt+F4")}),
      Pop("&Edit",
          {Pop("&Flow Line", {Cmd(kCmFlowLineFromEulerPole, "Generate from &Euler pole..."),
                              Cmd(kCmFlowLineFromRotationModel, "Generate from &rotation model...")}),
           Sep(),
           Pop("&Velocity", {Cmd(kCmVelPlus01, "+0.1 mm/yr"), Cmd(kCmVelPlus05, "+0.5 mm/yr"),
                             Cmd(kCmVelPlus1, "+1 mm/yr"), Cmd(kCmVelPlus5, "+5 mm/yr"),
                             Cmd(kCmVelPlus10, "+10 mm/yr"), Cmd(kCmVelPlus50, "+50 mm/yr"), Sep(),
                             Cmd(kCmVelMinus01, "-0.1 mm/yr"), Cmd(kCmVelMinus05, "-0.5 mm/yr"),
                             Cmd(kCmVelMinus1, "-1 mm/yr"), Cmd(kCmVelMinus5, "-5 mm/yr"),
                             Cmd(kCmVelMinus10, "-10 mm/yr"), Cmd(kCmVelMinus50, "-50 mm/yr")}),
           Pop("&Magnetization", {Cmd(kCmMagPlus1, "+1 A/m"), Sep(), Cmd(kCmMagMinus1, "-1 A/m")}),
           Sep(),
           Pop("&Obliquity", {Cmd(kCmOblPlus10, "+10°"), Cmd(kCmOblPlus1, "+1°"), Sep(),
                              Cmd(kCmOblMinus10, "-10°"), Cmd(kCmOblMinus1, "-1°")}),
           Sep(), Cmd(kCmAddRidgeJump, "&Add Ridge Jump..."),
           Cmd(kCmRemoveRidgeJump, "&Remove Ridge Jump..."), Sep(),
           Cmd(kCmChronGrouping, "Set Chron &Grouping Mode")}),
      Pop("&Parameters",
          {Cmd(kCmTimeScale, "&Time Scale..."), Cmd(kCmBackgroundImage, "&Background image..."),
           Cmd(kCmBackgroundColor, "Background &color..."),
           Cmd(kCmBathymetryGrid, "Bath&ymetry/Basement grid..."), Sep(),
           Cmd(kCmGlobalParameters, "&Global parameters..."), Cmd(kCmPenStyles, "&Pen styles..."), Sep(),
           Cmd(kCmSetOrigin, "Set &Origin")}),
      Pop("&View",
          {Cmd(kCmZoomIn, "Zoom &in"), Cmd(kCmZoomOut, "Zoom &out"), Sep(),
           Cmd(kCmViewBackgroundImage, "&Background image"), Sep(),
           Cmd(kCmViewShipTrackPoints, "&Ship-Track data points"),
           Cmd(kCmViewProjectedPoints, "&Projected data points"), Sep(),
           Pop("Projected &Data", {Cmd(kCmViewMagneticProfile, "&Magnetic Profile"),
                                   Cmd(kCmViewUnsortedProfile, "&Unsorted Magnetic Profile"),
                                   Cmd(kCmViewBathymetricProfile, "&Bathymetric Profile"),
                                   Cmd(kCmViewKpProfile, "&Kp Index Profile")}),
           Pop("&NGDC/Source Data", {Cmd(kCmViewNgdcMagnetics, "&Magnetic Profile"),
                                     Cmd(kCmViewNgdcBathymetry, "&Bathymetric Profile"),
                                     Cmd(kCmViewNgdcKp, "&Kp Index Profile")}),
           Sep(), Cmd(kCmViewVelocityModel, "&Velocity model"),
           Cmd(kCmViewAgeDistanceModel, "&Age-Distance model"), Sep(),
           Cmd(kCmMeanAgeLinearDistance, "&Mean Age - Linear Distance"),
           Cmd(kCmAngularDistances, "An&gular Distances")}),
      Pop("&Tools",
          {Cmd(kCmMeasureDistance, "&Measure Distance"),
           Cmd(kCmTheoreticalProfile, "&Theoretical Profile..."), Sep(),
           Pop("&Import Data", {Cmd(kCmImportNgdc, "&NGDC Trackline..."),
                                Cmd(kCmImportXyz, "XYZ &ASCII File..."),
                                Cmd(kCmImportProjectedXyz, "Projected &XYZ Data..."),
                                Cmd(kCmImportXyFlowLine, "XY ASCII &Flow Line..."),
                                Cmd(kCmImportFilteredProfile, "Filtered &magnetic profile..."),
                                Cmd(kCmImportKp, "&Kp Geomagnetic activity indices..."),
                                Cmd(kCmImportDoIo, "&Geomagnetic field parameters...")}),
           Cmd(kCmProjectShipTrack, "Pro&ject ship-track data..."),
           Cmd(kCmSetLayerDepths, "Set magnetic layer depths from gridded &data..."),
           Cmd(kCmExportProfile, "&Export magnetic profile for filtering..."),
           Cmd(kCmIgrfAnomalies, "Set ship-track anomalies from &IGRF/DGRF..."), Sep(),
           Cmd(kCmSpikeFilter, "&Spike Filtering..."), Cmd(kCmUpdateProject, "&Update Project"), Sep(),
           Cmd(kCmForwardModelling, "&Forward Modelling"),
           Pop("&Reset", {Cmd(kCmResetModel, "&Current Model"), Cmd(kCmResetLeft, "&Left Side"),
                          Cmd(kCmResetRight, "&Right Side")}),
           Cmd(kCmRebuild, "Re&build Current Model"), Sep(),
           Cmd(kCmCrossingPoints, "Generate &Crossing Points File..."),
           Cmd(kCmFindStages, "Find Sta&ges...")}),
      Pop("&Window", {Cmd(kCmCascadeChildren, "&Cascade"), Cmd(kCmTileChildren, "&Tile vertical"),
                      Cmd(kCmTileChildrenHoriz, "Tile &horizontal"),
                      Cmd(kCmArrangeIcons, "&Arrange &icons"), Sep(),
                      Cmd(kCmCloseChildren, "Close &all")}),
      Pop("&Help", {Cmd(kCmHelpAbout, "&About Ondri...")}),
  };
}

// Walks the tree depth first and appends to `out` without clearing it, which lets the recursive
// calls share one vector. Repeated ids would be kept. The File popup's ten entries, for example,
// give eight ids, since its two separators are skipped.
void CollectIds(const std::vector<MenuItem>& items, std::vector<int>& out) {
  for (const MenuItem& item : items) {
    // A popup contributes the ids of its entries and none of its own, so it is tested before an id
    // is read.
    if (item.popup)
      CollectIds(item.items, out);
    else if (!item.IsSeparator())
      out.push_back(item.id);
  }
}

}  // namespace

const std::vector<MenuItem>& Menu100() {
  // Initialised on the first call only; the returned reference stays good for later calls because
  // the vector is static.
  static const std::vector<MenuItem> menu = BuildMenu();
  return menu;
}

// Collected anew at each call and returned by value, so a caller may sort or change its list
// without touching the menu.
std::vector<int> MenuCommandIds() {
  std::vector<int> ids;
  CollectIds(Menu100(), ids);
  return ids;
}

const std::vector<int>& ControlBarButtons() {
  // The closing 0 puts a separator between the last button and whatever follows the buttons on the
  // bar. The Kp button carries the id of the projected-data view, not that of the NGDC/Source Data
  // one.
  static const std::vector<int> buttons = {
      kCmNewProject, kCmOpenProject, kCmSave, 0, kCmPrint, kCmPageSetup, 0, kCmZoomIn, kCmZoomOut, 0,
      kCmMeasureDistance, 0, kCmForwardModelling, kCmViewVelocityModel, kCmViewAgeDistanceModel,
      kCmViewKpProfile, 0};
  return buttons;
}

const std::vector<int>& ToolBarButtons() {
  // The zeros cut the bar into five groups: velocity up, velocity down, both magnetization steps,
  // obliquity up, obliquity down. Since 0 means a separator, no command with that id could be
  // placed here.
  static const std::vector<int> buttons = {
      0,           kCmVelPlus01,  kCmVelPlus05,  kCmVelPlus1,  kCmVelPlus5,  kCmVelPlus10,
      kCmVelPlus50, 0,            kCmVelMinus01, kCmVelMinus05, kCmVelMinus1, kCmVelMinus5,
      kCmVelMinus10, kCmVelMinus50, 0,           kCmMagPlus1,  kCmMagMinus1, 0,
      kCmOblPlus10, kCmOblPlus1,  0,             kCmOblMinus10, kCmOblMinus1};
  return buttons;
}

// Command ids and string ids share one numbering: a string added for another purpose under a
// command's number would show up as that command's hint.
std::string CommandHint(int id) { return LoadStringUtf8(id); }
