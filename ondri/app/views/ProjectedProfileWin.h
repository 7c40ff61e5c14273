#pragma once
// The profile windows of the projected data: KpiProfileWin (Kp index) and
// BatProfileWin (bathymetry), each datum placed on the flow line at its
// signed distance from the origin (ProjectedProfile), fitted to the window
// with the line broken at data gaps. The Kp axis runs from 0 at the bottom to
// 90 at the top; the depth axis from sea level at the top down. The data are
// read once, when the window is made; the window owns both flow-line halves.
// Save As (PNG or BMP), Print, the cursor and blank read-outs on leaving are
// PlotWin's.
#include <cstdint>

#include "ondri/model/TrackProfiles.h"
#include "ondri/model/ui/PlotWin.h"

class ProjectedProfileWin : public PlotWin, public ProjectedProfile {
 public:
  ~ProjectedProfileWin() override;

  void Paint(DrawContext& dc, bool erase, const DrawRect& rect) override;
  // "%6.0f Km" and "Kp = %2.0f" or "depth = %5.1f m" under the pointer.
  void EvMouseMove(uint32_t modKeys, const DrawPoint& point) override;

 protected:
  ProjectedProfileWin(List<ShipTrackDatum>& data, List<FlowLineHalfNode>* leftHalf,
                      List<FlowLineHalfNode>* rightHalf, int32_t kind);
};

class KpiProfileWin : public ProjectedProfileWin {
 public:
  KpiProfileWin(List<ShipTrackDatum>& data, List<FlowLineHalfNode>* leftHalf, List<FlowLineHalfNode>* rightHalf);
};

// Data without any depth: nothing drawn or read out, Save As and Print ignored.
class BatProfileWin : public ProjectedProfileWin {
 public:
  BatProfileWin(List<ShipTrackDatum>& data, List<FlowLineHalfNode>* leftHalf, List<FlowLineHalfNode>* rightHalf);
  bool PlotGuard() const override { return !HasData(); }
};
