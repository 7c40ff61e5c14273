/*
 * Scrolls, reads out and paints a two-panel drawing of fixed scale, with every position taken from
 * the derived window's Layout(). Mouse positions go from client to drawing pixels through the
 * scroller and then to km, nT or depth through the layout; painting goes the other way, from
 * values to drawing pixels. The painting methods select no font and set no pen, so the derived
 * Paint must do that first. Layout() is asked anew in each method and may be null, in which case
 * nothing is painted or read out.
 */
#include "ondri/model/ui/SectionPlotWin.h"

#include <algorithm>

#include "ondri/data/StringTable.h"
#include "ondri/model/ui/Shell.h"
#include "platform/io/Numbers.h"
#include "platform/io/TextEncoding.h"

namespace {

// The subtraction is done in 64 bits so that it cannot overflow. A plot 1200 wide in a client area
// of 800 gives a range of 400; one of 600 gives 0, so it does not scroll.
int32_t ClampedDifference(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t(a) - b, 0, INT32_MAX));
}

}  // namespace

SectionPlotWin::SectionPlotWin() = default;

SectionPlotWin::~SectionPlotWin() = default;

void SectionPlotWin::UpdateScroller() {
  const SectionPlotLayout* l = Layout();
  if (!l) return;
  const DrawRect client = ClientRect();
  const int32_t xRange = ClampedDifference(l->plotWidth, client.right);
  const int32_t yRange = ClampedDifference(l->plotHeight, client.bottom);
  if (!GetScroller()) {
    auto scroller = std::make_unique<Scroller>(1, 1, xRange, yRange);
    scroller->SetKeySteps();
    SetScroller(std::move(scroller));
  } else {
    GetScroller()->SetRange(xRange, yRange);
  }
}

// With the scroller at 250 and 1-pixel units, client x 100 is drawing x 350. Without a scroller
// the two are the same.
DrawPoint SectionPlotWin::DrawingPoint(const DrawPoint& client) const {
  const Scroller* s = GetScroller();
  if (!s) return client;
  return {client.x + s->XPos() * s->XUnit(), client.y + s->YPos() * s->YUnit()};
}

// The scale does not depend on the window, so only the range changes. PlotWin::EvSize, which
// repaints the whole plot, is not called.
void SectionPlotWin::EvSize(int32_t width, int32_t height) {
  const SectionPlotLayout* l = Layout();
  if (!l || !GetScroller()) return;
  GetScroller()->SetRange(ClampedDifference(l->plotWidth, width), ClampedDifference(l->plotHeight, height));
}

void SectionPlotWin::EvKeyDown(uint32_t key, uint32_t, uint32_t) { ScrollByKey(key); }

bool SectionPlotWin::ScrollByKey(uint32_t key) {
  Scroller* s = GetScroller();
  const SectionPlotLayout* l = Layout();
  if (!s) return false;
  // The second argument is the target of End. plotWidth lies beyond the range, and the scroller
  // holds the position to its right limit; without a layout the range itself serves.
  return s->ScrollByKey(key, l ? l->plotWidth : s->XRange());
}

void SectionPlotWin::BlankReadOutsBeyondProfile() {
  SetGadgetText(StatusGadgets[1], "");
  SetGadgetText(StatusGadgets[2], "");
}

void SectionPlotWin::EvMouseMove(uint32_t, const DrawPoint& point) {
  const SectionPlotLayout* l = Layout();
  if (!l) return;
  const DrawPoint p = DrawingPoint(point);
  const double x = l->KmAt(p.x);
  // Only the right end is tested. Status field 0 is left as it is by the base's blanking, so it
  // keeps the last age shown unless an override clears it.
  if (x > l->xMax) {
    BlankReadOutsBeyondProfile();
    return;
  }
  SetGadgetText(StatusGadgets[0], io::Format("T = %6.2f Ma", ReadOutAge(x)));
  SetGadgetText(StatusGadgets[1], io::Format("x = %6.1f Km", x));
  // The anomaly value under the pointer also decides the panel: with anomalyMin -500, a value of
  // -620 lies below the anomaly panel, so the depth is shown. Elevations are negative downwards,
  // hence the sign change: -3.5 reads as 3.5 km.
  const double anomaly = l->AnomalyAt(p.y);
  if (anomaly >= l->anomalyMin)
    SetGadgetText(StatusGadgets[2], io::Format("dT = %5.1f nT", anomaly));
  else
    SetGadgetText(StatusGadgets[2], io::Format("Depth = %7.1f km", -l->ElevationAt(p.y)));
}

DrawSize SectionPlotWin::PrintExtent() const {
  const SectionPlotLayout* l = Layout();
  // Without a layout there is no drawing size, so the base's client-area extent is used.
  if (!l) return PlotWin::PrintExtent();
  return {l->plotWidth, l->plotHeight};
}

DrawFont SectionPlotWin::PlotFont() {
  DrawFont font;
  font.height = PrintingFlag ? 20 : 12;
  font.width = PrintingFlag ? 8 : 4;
  font.weight = 500;
  font.face = "Times New Roman";
  return font;
}

void SectionPlotWin::PaintAxes(DrawContext& dc) {
  const SectionPlotLayout* l = Layout();
  if (!l) return;
  const int32_t separatorTop = l->SeparatorTop();
  dc.Rectangle(0, separatorTop, l->plotWidth - 1, l->plotHeight - l->sectionHeight);
  dc.MoveTo(0, l->zeroLineY);
  dc.LineTo(l->plotWidth - 1, l->zeroLineY);
  dc.MoveTo(0, 0);
  dc.LineTo(0, separatorTop);

  for (double v : l->AnomalyTicks()) {
    const int32_t y = l->AnomalyY(v);
    dc.MoveTo(0, y);
    dc.LineTo(5, y);
    // The label is raised by about half the height of PlotFont (7 of 12, or 11 of 20 when
    // printing), which sets it level with its tick.
    dc.TextOut(7, y - (PrintingFlag ? 11 : 7), io::Format("%5.0f", v));
  }

  const int32_t yB = l->AnomalyBottomY();
  for (double v : l->DistanceTicks()) {
    const int32_t x = l->X(v);
    dc.MoveTo(x, l->zeroLineY + 3);
    dc.LineTo(x, l->zeroLineY - 4);
    dc.MoveTo(x, yB + 3);
    dc.LineTo(x, yB - 3);
    if (PrintingFlag)
      dc.TextOut(x - 20, yB - 20, io::Format("%4.0f", v));
    else
      dc.TextOut(x - 8, yB - 15, io::Format("%4.0f", v));
  }
}

void SectionPlotWin::PaintCurve(DrawContext& dc, List<ProfilePoint>& curve) {
  const SectionPlotLayout* l = Layout();
  if (!l) return;
  // The points are rebuilt at every paint because the layout may have changed; the vector is a
  // member so that its storage can be reused.
  curve_.clear();
  for (const Node<ProfilePoint>* n = curve.head; n; n = n->next)
    curve_.push_back({l->X(n->data->x), l->AnomalyY(n->data->value)});
  dc.Polyline(curve_.data(), static_cast<int32_t>(curve_.size()));
}

void SectionPlotWin::PaintBlocks(DrawContext& dc, List<Block>& blocks, bool onlyVisible) {
  const SectionPlotLayout* l = Layout();
  if (!l) return;
  const DrawBrush black = DrawBrush::Solid(0);
  // Selecting black here also yields the brush the caller had set, which fills the blocks of
  // reversed polarity and is put back at the end.
  const DrawBrush previous = dc.SelectBrush(black);
  for (Node<Block>* n = blocks.head; n; n = n->next) {
    Block& b = *n->data;
    // A block skipped here keeps the screen points of an earlier paint.
    if (onlyVisible && !b.visible) continue;
    polygon_.clear();
    int32_t i = 0;
    for (const Node<BlockVertex>* v = b.vertices.head; v; v = v->next, ++i) {
      const DrawPoint p{l->X(v->data->x), l->SectionY(v->data->z)};
      // The points are stored in drawing pixels, without the scroll position. The array must have
      // room for as many entries as the block has vertices.
      if (b.screenPoints) b.screenPoints[i] = ScreenPoint{p.x, p.y};
      polygon_.push_back(p);
    }
    // The brush is chosen again for each block, since the one before may have had the other
    // polarity.
    dc.SelectBrush(b.polarity == 0 ? black : previous);
    dc.Polygon(polygon_.data(), static_cast<int32_t>(polygon_.size()));
  }
  dc.SelectBrush(previous);
}

void SectionPlotWin::PaintPrintedLabels(DrawContext& dc) {
  const SectionPlotLayout* l = Layout();
  if (!l) return;
  const int32_t yB = l->AnomalyBottomY();
  dc.TextOut(l->plotWidth - 30, yB - 20, "Km");
  dc.TextOut(50, 20, "nT");
  for (double z : l->DepthTicks()) {
    const int32_t y = l->SectionY(z);
    dc.MoveTo(0, y);
    dc.LineTo(5, y);
    // Depth ticks are elevations, so -4 is labelled "4 km". The offset of 11 suits the printing
    // font only.
    dc.TextOut(7, y - 11, io::Format("%2.0f km", -z));
  }
}

void SectionPlotWin::ShowBlockReadOuts(const Block& block, double rate) {
  SetGadgetText(ChronGadget, block.chronName);
  SetGadgetText(MagnetizationGadget, io::Format(LoadStringText(kIdsMagnetizationGadget), block.magnetization));
  // The degree sign is in Windows-1252 in this string, so the finished text is converted to UTF-8
  // before it is shown.
  SetGadgetText(ObliquityGadget, io::Utf8FromWindows1252(io::Format(LoadStringText(kIdsObliquityGadget), block.obliquity)));
  SetGadgetText(VelocityGadget, io::Format(LoadStringText(kIdsVelocityGadget), rate));
}

void SectionPlotWin::BlankBlockReadOuts() {
  for (TextField* field : {ChronGadget, MagnetizationGadget, ObliquityGadget, VelocityGadget})
    SetGadgetText(field, "");
}
