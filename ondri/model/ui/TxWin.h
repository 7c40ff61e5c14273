#pragma once
// TxWin: the time-distance window. It shows the age of the ocean floor
// against distance from the spreading axis as the project's spreading model
// predicts it (AgeDistanceModel), in three views:
//   - age-distance (the default): the chron boundaries of the right side and,
//     in the conjugate pen, of the left side;
//   - Mean Age - Linear Distance: the boundaries at half the full rate as
//     dots, with the stage knots and their segments while the stage dialog
//     is open;
//   - Angular Distances (only on top of the mean view): the mean ages against
//     the angular distance about the stage poles and against half the stage
//     angle of the rotation model.
// Distances grow to the right from the age axis at the left edge, ages upward
// from the distance axis on the bottom row; the plot is fitted to the client
// area.
//
// Find Stages opens the modeless stage dialog; while it is open a left click
// adds a knot and a right click removes one, and the dialog answers every
// change with its refitted knots (kWmStagesRefitted). A click that cannot be
// honoured only beeps. A model that could not be built leaves the window
// empty: nothing is painted, read out, saved or printed.
#include <cstdint>
#include <string>
#include <vector>

#include "ondri/data/StringTable.h"
#include "ondri/model/AgeDistanceModel.h"
#include "ondri/model/ui/PlotWin.h"

class StageDetectorDlg;

class TxWin : public PlotWin, public AgeDistanceModel {
 public:
  // Both halves run from the flow-line origin (distance 0) outward, the left
  // one toward the first flow-line node; the window owns them. The extents
  // are the km from the origin to the projected data's ends on either side.
  // The curves come from TimeScaleList, VelocityModelList and the chron
  // names of GlobalParameters as they are now; they are never rebuilt.
  TxWin(double leftExtent, double rightExtent, List<FlowLineHalfNode>* leftHalf,
        List<FlowLineHalfNode>* rightHalf);
  // Closes an open stage dialog with the window.
  ~TxWin() override;

  void Paint(DrawContext& dc, bool erase, const DrawRect& rect) override;
  // Distance (or angular distance) and age under the pointer.
  void EvMouseMove(uint32_t modKeys, const DrawPoint& point) override;
  // With the stage dialog open: a knot at the pointer's distance.
  void EvLButtonDown(uint32_t modKeys, const DrawPoint& point) override;
  // With the stage dialog open: removes the interior knot within 1 km.
  void EvRButtonDown(uint32_t modKeys, const DrawPoint& point) override;

  // ---- messages of the stage dialog (sent) ----
  // The dialog is closing: it is forgotten, its knots kept but not drawn.
  intptr_t EvStageDlgClosed(uintptr_t wParam, intptr_t lParam);
  // lParam: the dialog's knots (const std::vector<AgeDistancePoint>*), taken
  // by position.
  intptr_t EvStageUpdate(uintptr_t wParam, intptr_t lParam);

  // ---- commands ----
  void CmMeanAgeLinearDistance();
  void CeMeanAgeLinearDistance(CommandEnabler& ce);
  // Switching on reads the rotation model (GlobalParameters.RotModel) anew.
  void CmAngularDistances();
  void CeAngularDistances(CommandEnabler& ce);
  void CmFindStages();
  void CeFindStages(CommandEnabler& ce);

  // ---- plot-window family ----
  bool PlotGuard() const override { return noModel != 0; }
  // The table is offered in the mean view (and the angular view on top of it).
  int SaveFilterId() const override { return meanMode ? kIdsImageOrTableFilter : kIdsImageFilter; }
  bool WriteTable(const std::string& path, std::string* reason) override {
    return WriteAgeDistanceTable(path, angularMode != 0, reason);
  }

  uint8_t meanMode = 0;     // Mean Age - Linear Distance view on
  uint8_t angularMode = 0;  // Angular Distances view on (only with meanMode)
  // Text font of the plot; its size is set at each paint.
  DrawFont font;
  StageDetectorDlg* stageDialog = nullptr;  // the open stage dialog, owned

 private:
  // The pixel scales of a view over the client area; 0 when an axis holds
  // no room (nothing is drawn or read out then).
  struct Scales {
    int32_t w = 0, h = 0;
    double sx = 0, sy = 0;
  };
  Scales ScalesFor(double axisMax) const;
  // The pointer's distance in km on the distance axis (the stage clicks).
  double DistanceAt(const DrawPoint& point) const;
  // The points of a curve in pixels.
  std::vector<DrawPoint> CurvePixels(const List<AgeDistancePoint>& curve, const Scales& s) const;

  void PaintSides(DrawContext& dc, const Scales& s);
  void PaintMeanAge(DrawContext& dc, const Scales& s);
  void PaintAngular(DrawContext& dc, const Scales& s, double axisMax);
  // The two axes in the current pen, the horizontal one to axisMax.
  void PaintAxes(DrawContext& dc, const Scales& s, double axisMax);
  // Age ticks and the horizontal axis's ticks, labelled by xFormat.
  void PaintTicks(DrawContext& dc, const Scales& s, const std::vector<double>& xTicks, const char* xFormat,
                  int xLabelShift);
  // On paper only: the unit labels and the title.
  void PaintPrinted(DrawContext& dc, const Scales& s, double axisMax, const char* unit);
};
