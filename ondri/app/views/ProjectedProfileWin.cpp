/*
 * Plots Kp or depth against signed distance along a flow line, one Paint serving both kinds. The
 * two derived classes differ in the kind they hand to the shared constructor, and Paint picks pen,
 * top value, tick step, number format and title from it. The scales are fetched first, and a zero
 * scale ends the painting before the font is changed.
 */
#include "ondri/app/views/ProjectedProfileWin.h"

#include "ondri/data/LayerData.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/PlotAxes.h"
#include "ondri/model/ui/ProfilePaint.h"
#include "ondri/model/ui/Shell.h"

namespace {
constexpr int kKpPen = 7, kBathymetryPen = 8;
constexpr double kKpTop = 90, kKpStep = 10;  // tenths of a Kp unit
constexpr double kDepthStep = 1000;           // m
}  // namespace

ProjectedProfileWin::ProjectedProfileWin(List<ShipTrackDatum>& data, List<FlowLineHalfNode>* leftHalf,
                                         List<FlowLineHalfNode>* rightHalf, int32_t kind)
    : ProjectedProfile(data, leftHalf, rightHalf, kind) {}

ProjectedProfileWin::~ProjectedProfileWin() = default;

KpiProfileWin::KpiProfileWin(List<ShipTrackDatum>& data, List<FlowLineHalfNode>* leftHalf,
                             List<FlowLineHalfNode>* rightHalf)
    : ProjectedProfileWin(data, leftHalf, rightHalf, kKp) {}

BatProfileWin::BatProfileWin(List<ShipTrackDatum>& data, List<FlowLineHalfNode>* leftHalf,
                             List<FlowLineHalfNode>* rightHalf)
    : ProjectedProfileWin(data, leftHalf, rightHalf, kDepth) {}

void ProjectedProfileWin::Paint(DrawContext& dc, bool, const DrawRect&) {
  const DrawRect client = ClientRect();
  const int32_t W = client.right, H = client.bottom;
  const double sx = ScaleX(W), sy = ScaleY(H);
  if (sx == 0 || sy == 0) return;
  const bool depth = kind == kDepth;
  const DrawFont oldFont = dc.SelectFont(ProfileFont(14, 6));

  // The top edge is a fixed value, not the largest one in the data. Depths plot as negative values
  // below 0: with sy 0.1, a value of -2000 falls on row 200.
  const double top = depth ? 0 : kKpTop;  // the value at the top edge
  // Distances may be negative, so xMin is taken off to bring the left end to column 0: with xMin
  // -50 and sx 2, the origin falls on column 100.
  auto x = [&](double d) { return NearestPixel(sx * (d - xMin)); };
  auto y = [&](double v) { return NearestPixel(sy * (top - v)); };
  dc.MoveTo(0, H);
  dc.LineTo(W, H);
  dc.MoveTo(0, 0);
  dc.LineTo(0, H);

  PaintProfileCurve(dc, points, gapFlags, ProjectPens[depth ? kBathymetryPen : kKpPen],
                    [&](const ProfilePoint& p) { return DrawPoint{x(p.x), y(p.value)}; });

  const double step = depth ? kDepthStep : kKpStep;
  const double bottom = depth ? valueMin : 0;
  // Starts one step below the top and stops before the bottom, so the edges carry no label: Kp is
  // marked from 80 down to 10, depth from -1000 downwards.
  for (double v : Ticks(top - step, -step, [&](double v) { return v > bottom; })) {
    dc.MoveTo(0, y(v));
    dc.LineTo(5, y(v));
    PaintNumber(dc, 7, y(v) - 7, depth ? "%5.0f" : "%2.0f", v);
  }
  // The depth profile also marks each distance at the top edge.
  PaintSignedDistanceTicks(dc, SignedDistanceTicks(xMin, xMax), x, H, depth ? 8 : 4, depth ? 5 : 4,
                           [&](int32_t px, bool following) {
                             // The callback runs for the Kp profile too, which has no marks at the
                             // top edge.
                             if (!depth) return;
                             const int32_t mark = following ? 4 : 3;
                             dc.MoveTo(px, mark);
                             dc.LineTo(px, -mark);
                           });
  if (PrintingFlag) {
    // The unit sits where the distance would be drawn from zero.
    dc.TextOut(TruncPixel(sx * xMax - 20), H - 15, "Km");
    if (depth) dc.TextOut(30, 20, "m");
    PaintPrintedTitle(dc, depth ? kIdsBathymetricProfileTitle : kIdsKpProfileTitle, W, depth ? 10 : 50);
  }
  // Puts back the font that was selected when Paint began.
  dc.SelectFont(oldFont);
}

void ProjectedProfileWin::EvMouseMove(uint32_t, const DrawPoint& point) { ReadOutPlot(*this, point); }
