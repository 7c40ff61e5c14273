#pragma once
// NgdcProfileWin: the imported ship-track data (TrackDataList) against their
// cumulative distance along the track, as magnetic anomaly, bathymetry or Kp
// index (TrackProfile), fitted to the window with the line broken at data
// gaps. The data are read once, when the window is made. Save As (PNG or
// BMP), Print, the cursor and blank read-outs on leaving are PlotWin's.
#include <cstdint>

#include "ondri/model/TrackProfiles.h"
#include "ondri/model/ui/PlotWin.h"

class NgdcProfileWin : public PlotWin, public TrackProfile {
 public:
  // kind: TrackProfile::kAnomaly, kDepth or kKp.
  NgdcProfileWin(List<ShipTrackDatum>& data, int32_t kind);
  ~NgdcProfileWin() override;

  void Paint(DrawContext& dc, bool erase, const DrawRect& rect) override;
  // "%6.0f Km" (from zero, as drawn) and the value by kind under the pointer.
  void EvMouseMove(uint32_t modKeys, const DrawPoint& point) override;
};
