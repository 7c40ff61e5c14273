/*
 * Paints the rate plot straight from chronRates, which comes with the VelocityPlot base, with time
 * growing to the right and rate upward. The mid points are turned into pixels once, first for the
 * connecting line and then for the bars and circles, so both passes must walk the list in the same
 * order. Ticks follow, and units and title are added when printing. The pointer read-out is handed
 * to ReadOutPlot.
 */
#include "ondri/model/ui/VelTimeWin.h"

#include <vector>

#include "ondri/data/LayerData.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/PlotAxes.h"
#include "ondri/model/ui/ProfilePaint.h"
#include "ondri/model/ui/Shell.h"

namespace {
constexpr int kSpreadingRatePen = 4;
constexpr double kRateTickStep = 10;  // mm/yr
constexpr double kAgeTickStep = 5;    // Myr
}  // namespace

VelTimeWin::VelTimeWin(double extent) : VelocityPlot(extent) {}

VelTimeWin::~VelTimeWin() = default;

void VelTimeWin::Paint(DrawContext& dc, bool, const DrawRect&) {
  const DrawRect client = ClientRect();
  const int32_t w = client.right, h = client.bottom;
  const double sx = ScaleX(w), sy = ScaleY(h);
  // A zero scale leaves no room to place anything, so painting stops before the font is changed.
  if (sx == 0 || sy == 0) return;
  const DrawFont oldFont = dc.SelectFont(ProfileFont(12, 4));

  auto x = [&](double t) { return NearestPixel((t - minAge) * sx); };
  auto y = [&](double v) { return NearestPixel((maxRate - v) * sy); };
  // The time axis lies at minRate. With rates from 0 to 60 and sy = 5, it is at y = 300 and a rate
  // of 40 at y = 100.
  const int32_t axisY = TruncPixel((maxRate - minRate) * sy);
  dc.MoveTo(0, axisY);
  dc.LineTo(w, axisY);
  dc.MoveTo(0, 0);
  dc.LineTo(0, axisY);

  std::vector<DrawPoint> mids;
  for (const Node<ChronRate>* n = chronRates.head; n; n = n->next)
    mids.push_back({x(n->data->midAge), y(n->data->rate)});
  const PenRecord& pen = ProjectPens[kSpreadingRatePen];
  const DrawPen oldPen = dc.SelectPen(DrawPen{pen.width, pen.color});
  dc.Polyline(mids.data(), static_cast<int32_t>(mids.size()));
  dc.SelectPen(oldPen);

  size_t k = 0;
  for (const Node<ChronRate>* n = chronRates.head; n; n = n->next, ++k) {
    const DrawPoint m = mids[k];
    // The bar reaches half the chron's span to each side: a halfSpan of 1.5 Myr at sx = 20 and a
    // mid point at 200 give 170 to 230.
    const int32_t left = TruncPixel(m.x - sx * n->data->halfSpan), right = TruncPixel(m.x + sx * n->data->halfSpan);
    dc.MoveTo(left, m.y);
    dc.LineTo(right, m.y);
    for (const int32_t end : {left, right}) {
      dc.MoveTo(end, m.y - 2);
      dc.LineTo(end, m.y + 3);
    }
    dc.Ellipse(m.x - 3, m.y - 3, m.x + 3, m.y + 3);
  }

  // Ticks start one step inside the axis and stop before its other end: from 60 down to 0 they
  // stand at 50, 40, 30, 20 and 10.
  for (double v : Ticks(maxRate - kRateTickStep, -kRateTickStep, [&](double v) { return v > minRate; })) {
    dc.MoveTo(0, y(v));
    dc.LineTo(5, y(v));
    PaintNumber(dc, 7, y(v) - 7, "%5.0f", v);
  }
  for (double t : Ticks(minAge + kAgeTickStep, kAgeTickStep, [&](double t) { return t < maxAge; })) {
    dc.MoveTo(x(t), h);
    dc.LineTo(x(t), h - 5);
    dc.MoveTo(x(t), axisY + 3);
    dc.LineTo(x(t), axisY - 3);
    PaintNumber(dc, x(t) - 8, h - 15, "%4.0f", t);
  }
  if (PrintingFlag) {
    dc.TextOut(w - 20, h - 15, "Ma");
    dc.TextOut(30, 20, "mm/yr");
    PaintPrintedTitle(dc, kIdsVelocityModelTitle, w, 10);
  }
  dc.SelectFont(oldFont);
}

void VelTimeWin::EvMouseMove(uint32_t, const DrawPoint& point) { ReadOutPlot(*this, point); }
