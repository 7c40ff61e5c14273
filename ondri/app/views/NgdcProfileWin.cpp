/*
 * Plots values along a track against distance, scaled to the client area, and passes pointer moves
 * to ReadOutPlot. Paint gets both scales first, turns points into pixels through two small
 * mappings, and draws axes, curve and ticks in that order. The unit and title are added only while
 * PrintingFlag is set.
 */
#include "ondri/app/views/NgdcProfileWin.h"

#include "ondri/data/LayerData.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/AgeDistanceModel.h"
#include "ondri/model/PlotAxes.h"
#include "ondri/model/ui/ProfilePaint.h"
#include "ondri/model/ui/Shell.h"

namespace {
constexpr int kMeasuredAnomalyPen = 3;  // for every kind

// Ordinate unit and title of a printed page, by kind.
struct PrintedLabels {
  const char* unit;  // null: none
  int title;
};
// Row order matters: Paint takes row 1 for kDepth, row 2 for kKp and row 0 for any other kind.
constexpr PrintedLabels kPrinted[] = {
    {"nT", kIdsMagneticProfileTitle}, {"m", kIdsBathymetricProfileTitle}, {nullptr, kIdsKpProfileTitle}};
}  // namespace

NgdcProfileWin::NgdcProfileWin(List<ShipTrackDatum>& data, int32_t kind) : TrackProfile(data, kind) {}

NgdcProfileWin::~NgdcProfileWin() = default;

void NgdcProfileWin::Paint(DrawContext& dc, bool, const DrawRect&) {
  const DrawRect client = ClientRect();
  const int32_t W = client.right, H = client.bottom;
  const double sx = ScaleX(W), sy = ScaleY(H);
  // Leaves before the font is selected, so there is nothing to put back.
  if (sx == 0 || sy == 0) return;
  const DrawFont oldFont = dc.SelectFont(ProfileFont(12, 4));

  // Distances are drawn from zero, not from the first datum's distance.
  auto x = [&](double d) { return NearestPixel(sx * d); };
  // Pixel rows grow downwards, so valueMax lands on row 0: with sy 0.5 and valueMax 200, a value
  // of 100 falls on row 50.
  auto y = [&](double v) { return NearestPixel(sy * (valueMax - v)); };
  const double zero = sy * valueMax;
  const int32_t right = TruncPixel(sx * xMax);
  dc.MoveTo(0, TruncPixel(zero));
  dc.LineTo(right, TruncPixel(zero));
  dc.MoveTo(0, H);
  dc.LineTo(right, H);
  dc.MoveTo(0, 0);
  dc.LineTo(0, H);

  PaintProfileCurve(dc, points, gapFlags, ProjectPens[kMeasuredAnomalyPen],
                    [&](const ProfilePoint& p) { return DrawPoint{x(p.x), y(p.value)}; });

  const double step = ValueStep();
  // Labels run downwards from the first tick, and the strict test leaves out one at valueMin
  // itself.
  for (double v : Ticks(FirstTick(valueMax, step), -step, [&](double v) { return v > valueMin; })) {
    dc.MoveTo(0, y(v));
    dc.LineTo(5, y(v));
    PaintNumber(dc, 7, y(v) - 7, "%5.0f", v);
  }
  for (double d : DistanceTicks(xMin, xMax)) {
    dc.MoveTo(x(d), H);
    dc.LineTo(x(d), H - 5);
    // A second mark crosses the zero line, 3 pixels to each side.
    dc.MoveTo(x(d), TruncPixel(zero + 3));
    dc.LineTo(x(d), TruncPixel(zero - 3));
    PaintNumber(dc, x(d) - 8, H - 15, "%4.0f", d);
  }
  if (PrintingFlag) {
    const PrintedLabels& labels = kPrinted[kind == kDepth ? 1 : kind == kKp ? 2 : 0];
    dc.TextOut(TruncPixel(sx * xMax - 20), H - 15, "Km");
    if (labels.unit) dc.TextOut(30, 20, labels.unit);
    PaintPrintedTitle(dc, labels.title, W, 10);
  }
  dc.SelectFont(oldFont);
}

void NgdcProfileWin::EvMouseMove(uint32_t, const DrawPoint& point) { ReadOutPlot(*this, point); }
