/*
 * Draws the measured anomaly curve scaled to the window and lets the user smooth it and pass the
 * result on. The constructor binds the commands; Paint works out its scales from the client area
 * and reads the samples anew at each call, so after a filter run a repaint is enough to show the
 * change. An update passes CanUpdateProject, then MayUpdateProject, then the project window's own
 * answer, and only after all three is the result marked as sent.
 */
#include "ondri/model/ui/MagProfileWin.h"

#include "ondri/data/LayerData.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/PlotAxes.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/ProfilePaint.h"
#include "ondri/model/ui/SetThresholdDlg.h"
#include "ondri/model/ui/Shell.h"
#include "platform/ui/Interaction.h"

namespace {
constexpr int kMeasuredAnomalyPen = 3;
}  // namespace

MagProfileWin::MagProfileWin(List<ShipTrackDatum>& data, List<FlowLineHalfNode>* leftHalf,
                             List<FlowLineHalfNode>* rightHalf, bool sorted)
    : MagProfile(data, leftHalf, rightHalf, sorted) {
  OnCommand(kCmSpikeFilter, &MagProfileWin::CmSpikeFilter);
  OnCommand(kCmUpdateProject, &MagProfileWin::CmUpdateProject);
  OnEnable(kCmUpdateProject, &MagProfileWin::CeUpdateProject);
}

MagProfileWin::~MagProfileWin() = default;

void MagProfileWin::Paint(DrawContext& dc, bool, const DrawRect&) {
  const DrawRect client = ClientRect();
  const int32_t W = client.right, H = client.bottom;
  const double sx = ScaleX(W), sy = ScaleY(H);
  // A zero scale leaves nothing to map. Returning here, before the font is selected, also means
  // there is no old font to put back.
  if (sx == 0 || sy == 0) return;
  const DrawFont oldFont = dc.SelectFont(ProfileFont(14, 6));

  // Pixels count down from anomalyMax at the top: with anomalyMax 200 and sy 0.5 the zero line
  // lies at pixel 100.
  const double zero = sy * anomalyMax;  // the zero line
  const int32_t y0 = TruncPixel(zero);
  dc.MoveTo(0, y0);
  dc.LineTo(W, y0);
  dc.MoveTo(0, H);
  dc.LineTo(W, H);
  dc.MoveTo(0, 0);
  dc.LineTo(0, TruncPixel((anomalyMax - anomalyMin) * sy));

  auto x = [&](double d) { return NearestPixel((d - distanceMin) * sx); };
  auto y = [&](double a) { return NearestPixel((anomalyMax - a) * sy); };
  PaintProfileCurve(dc, samples, gapFlags, ProjectPens[kMeasuredAnomalyPen],
                    [&](const ProfilePoint& p) { return DrawPoint{x(p.x), y(p.value)}; });

  const double step = AnomalyTickStep(anomalyMax - anomalyMin);
  for (double v : Ticks(FirstTick(anomalyMax, step), -step, [&](double v) { return v > anomalyMin; })) {
    dc.MoveTo(0, y(v));
    dc.LineTo(5, y(v));
    PaintNumber(dc, 7, y(v) - 7, "%5.0f", v);
  }
  // Ticks also cross the zero line.
  PaintSignedDistanceTicks(dc, SignedDistanceTicks(distanceMin, distanceMax), x, H, 8, 5, [&](int32_t px, bool) {
    dc.MoveTo(px, TruncPixel(zero + 4));
    dc.LineTo(px, TruncPixel(zero - 4));
  });
  if (PrintingFlag) {
    dc.TextOut(TruncPixel(sx * distanceMax - 20), H - 15, "Km");
    dc.TextOut(30, 20, "nT");
    PaintPrintedTitle(dc, kIdsMagneticProfileTitle, W, 10);
  }
  dc.SelectFont(oldFont);
}

void MagProfileWin::EvMouseMove(uint32_t, const DrawPoint& point) { ReadOutPlot(*this, point); }

void MagProfileWin::CmSpikeFilter() {
  int32_t size = 0;
  {
    // The inner block ends the dialog's life before the filter runs; only the chosen size outlives
    // it.
    SetThresholdDlg dialog(this);
    if (dialog.Execute() != ui::kIdOk) return;
    size = dialog.windowSize;
  }
  // A run that found no memory is refused like a step.
  if (!SpikeFilter(size)) {
    ui::Ui().Beep();
    return;
  }
  Invalidate(true);
}

void MagProfileWin::CmUpdateProject() {
  if (!CanUpdateProject()) return;
  std::string error;
  if (!MayUpdateProject(&error)) {
    ui::Ui().Message(error, LoadStringUtf8(kIdsProductName), ui::Icon::None);
    return;
  }
  // Starts at zero, so a message that was delivered but not answered counts as refused.
  intptr_t taken = 0;
  // Without a project window, or refused by it, the result stays for another try.
  if (!SendToProjectWindow(kWmUpdateFilteredProfile, 0, reinterpret_cast<intptr_t>(&filteredValues), &taken) ||
      !taken)
    return;
  ProjectUpdated();
}

void MagProfileWin::CeUpdateProject(CommandEnabler& ce) { ce.Enable(CanUpdateProject()); }
