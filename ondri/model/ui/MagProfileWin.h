#pragma once
// MagProfileWin: the measured magnetic anomaly of projected ship-track data
// against the signed distance along the flow line, fitted to the window, the
// line broken at data gaps. Tools > Spike Filtering smooths the anomalies
// with a centred moving average (SetThresholdDlg asks for its size); Tools >
// Update Project hands the filtered anomalies to the project window, for a
// window built over ProjDataList itself only, and only while those are still
// the data the window was built from (else kIdsFilteredDataMismatch).
//
// Save As (PNG or BMP), Print, the cursor and blank read-outs on leaving are
// PlotWin's; the pointer's distance and anomaly go to status fields 2 and 3.
#include <cstdint>

#include "ondri/model/MagProfile.h"
#include "ondri/model/ui/PlotWin.h"

class MagProfileWin : public PlotWin, public MagProfile {
 public:
  // data: read during construction only (ProjDataList itself when sorted, or
  // a list the caller frees afterwards). The window owns both halves.
  MagProfileWin(List<ShipTrackDatum>& data, List<FlowLineHalfNode>* leftHalf, List<FlowLineHalfNode>* rightHalf,
                bool sorted);
  ~MagProfileWin() override;

  void Paint(DrawContext& dc, bool erase, const DrawRect& rect) override;
  // "%6.0f Km" and "dT = %5.1f nT" under the pointer; nothing without samples.
  void EvMouseMove(uint32_t modKeys, const DrawPoint& point) override;

  // The filter dialog; on OK the samples are filtered and shown.
  void CmSpikeFilter();
  // Sends the filtered anomalies to the project window
  // (kWmUpdateFilteredProfile); once it took them the result is spent. Refused
  // with kIdsFilteredDataMismatch when the projected data changed since the
  // window was made.
  void CmUpdateProject();
  void CeUpdateProject(CommandEnabler& ce);
};
