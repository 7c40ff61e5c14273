// TxWin: the time-distance window's views, read-outs, knot clicks and modes.
//
// Notation: w and h the client width and height in pixels; sx pixels per km
// (per degree in the angular view) and sy pixels per Myr. A value v at age t
// lies at x = v sx, y = (maxAge - t) sy: distances grow to the right from
// the age axis at x = 0, ages upward from the distance axis at the bottom.
#include "ondri/model/ui/TxWin.h"

#include <cmath>
#include <vector>

#include "kinematics/NumberFields.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/ProjectNames.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/PlotAxes.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/ResourceIds.h"
#include "ondri/model/ui/Shell.h"
#include "ondri/model/ui/StageDetectorDlg.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"

namespace {


constexpr int32_t kBlack = RgbColor(0, 0, 0);
constexpr int32_t kDarkBlue = RgbColor(0, 0, 128);
constexpr int32_t kDarkRed = RgbColor(128, 0, 0);
constexpr int32_t kRed = RgbColor(255, 0, 0);

// Pens of the project: the right side's curve and its conjugate.
constexpr int kTimeDistancePen = 5;
constexpr int kConjugatePen = 6;

// Axis ends are cut, not rounded, so that they stay inside the client area.
int32_t Truncated(double v) { return RoundPixel(std::trunc(v)); }

// A box reaching two pixels to each side of the point, filled with the current brush and edged
// with the current pen, so a caller selects both before its first dot.
void Dot(DrawContext& dc, int32_t x, int32_t y) { dc.Rectangle(x - 2, y - 2, x + 2, y + 2); }

}  // namespace

TxWin::TxWin(double leftExtent_, double rightExtent_, List<FlowLineHalfNode>* leftHalf_,
             List<FlowLineHalfNode>* rightHalf_)
    : AgeDistanceModel(leftExtent_, rightExtent_, leftHalf_, rightHalf_, VelocityModelList, TimeScaleList,
                       GlobalParameters) {
  // Weight and face stay as set here, while height and width are written by each view before it
  // selects the font.
  font.weight = 500;
  font.face = "Times New Roman";

  OnMessage(kWmDialogClosed, &TxWin::EvStageDlgClosed);
  OnMessage(kWmStagesRefitted, &TxWin::EvStageUpdate);
  OnCommand(kCmMeanAgeLinearDistance, &TxWin::CmMeanAgeLinearDistance);
  OnEnable(kCmMeanAgeLinearDistance, &TxWin::CeMeanAgeLinearDistance);
  OnCommand(kCmAngularDistances, &TxWin::CmAngularDistances);
  OnEnable(kCmAngularDistances, &TxWin::CeAngularDistances);
  OnCommand(kCmFindStages, &TxWin::CmFindStages);
  OnEnable(kCmFindStages, &TxWin::CeFindStages);
}

// Deleting a null pointer does nothing, so a window whose dialog was never opened, or has already
// closed, needs no test.
TxWin::~TxWin() {
  // Gone with the window, without telling it.
  delete stageDialog;
  stageDialog = nullptr;
}

// ---- scales ----

TxWin::Scales TxWin::ScalesFor(double axisMax) const {
  // The client rectangle starts at 0, so its right and bottom edges serve as width and height. The
  // age scale does not depend on the view; the horizontal one follows the axisMax passed in.
  Scales s;
  const DrawRect client = ClientRect();
  s.w = client.right;
  s.h = client.bottom;
  s.sx = AxisScale(s.w, minDistance, axisMax);
  s.sy = AxisScale(s.h, minAge, maxAge);
  return s;
}

// Inverts x = v sx over the km axis: with sx = 0.5, a click at x = 150 means 300 km. An axis
// without room gives 0 instead of a division by zero.
double TxWin::DistanceAt(const DrawPoint& point) const {
  const Scales s = ScalesFor(maxDistance);
  return s.sx > 0 ? point.x / s.sx : 0;
}

// ---- painting ----

void TxWin::Paint(DrawContext& dc, bool, const DrawRect&) {
  if (noModel) return;
  // Tested before meanMode, because the angular view runs with both flags set and would otherwise
  // be painted as the mean view.
  if (angularMode) {
    // An empty curve (the computation stopped at its first age) shows nothing.
    const double axisMax = AngularAxisMax();
    const Scales s = ScalesFor(axisMax);
    if (angularCurve.Count() > 0 && s.sx > 0 && s.sy > 0) PaintAngular(dc, s, axisMax);
    return;
  }
  const Scales s = ScalesFor(maxDistance);
  if (s.sx == 0 || s.sy == 0) return;  // an axis without room: nothing to place
  if (meanMode)
    PaintMeanAge(dc, s);
  else
    PaintSides(dc, s);
}

void TxWin::PaintAxes(DrawContext& dc, const Scales& s, double axisMax) {
  // The distance axis on the bottom row of the client area, where it shows.
  const int32_t y0 = s.h - 1;
  dc.MoveTo(0, y0);
  // An end at 799.6 is cut to 799, the last column of a client area 800 pixels wide; rounding
  // would give 800, one column outside it.
  dc.LineTo(Truncated(s.sx * axisMax), y0);
  dc.MoveTo(0, 0);
  dc.LineTo(0, y0);
}

void TxWin::PaintTicks(DrawContext& dc, const Scales& s, const std::vector<double>& xTicks, const char* xFormat,
                       int xLabelShift) {
  for (const double v : AgeTicks(minAge, maxAge)) {
    const int32_t y = RoundPixel((maxAge - v) * s.sy);
    dc.MoveTo(0, y);
    dc.LineTo(5, y);
    // Lifted by 7 pixels, about half the height of the 12-pixel font, so that the number stands
    // level with its tick.
    dc.TextOut(7, y - 7, io::Format("%5.0f", v));
  }
  const int32_t y0 = s.h - 1;
  for (const double a : xTicks) {
    const int32_t x = RoundPixel(a * s.sx);
    dc.MoveTo(x, y0);
    dc.LineTo(x, y0 - 5);
    dc.MoveTo(x, y0 + 3);
    dc.LineTo(x, y0 - 3);
    // The shift moves the label left by about half its width: four characters of "%4.0f" at font
    // width 4 take 16 pixels, hence the 8 passed for km.
    dc.TextOut(x - xLabelShift, s.h - 15, io::Format(xFormat, a));
  }
}

void TxWin::PaintPrinted(DrawContext& dc, const Scales& s, double axisMax, const char* unit) {
  if (!PrintingFlag) return;
  dc.TextOut(Truncated(s.sx * axisMax) - 20, s.h - 15, unit);
  dc.TextOut(30, 20, "Myrs");
  // A copy is enlarged, so the member font keeps the small size.
  DrawFont titleFont = font;
  titleFont.height = 30;
  titleFont.width = 15;
  const DrawFont previous = dc.SelectFont(titleFont);
  const std::string title = LoadStringUtf8(kIdsTimeDistanceTitle);
  // Measured after the large font is selected, or the width would be that of small text and the
  // title would sit off centre. In a client area 800 pixels wide, a title of 300 pixels starts at
  // 250.
  dc.TextOut((s.w - dc.TextExtent(title).width) / 2, 10, title);
  dc.SelectFont(previous);
}

// With maxAge = 100, sx = 0.5 and sy = 4, a point at 300 km and 75 Myr becomes (150, 100). The
// list order is kept, as the polylines and stage segments join neighbours; an empty curve gives an
// empty vector.
std::vector<DrawPoint> TxWin::CurvePixels(const List<AgeDistancePoint>& curve, const Scales& s) const {
  std::vector<DrawPoint> pixels;
  for (const Node<AgeDistancePoint>* n = curve.head; n; n = n->next)
    pixels.push_back({RoundPixel(n->data->distance * s.sx), RoundPixel((maxAge - n->data->age) * s.sy)});
  return pixels;
}

void TxWin::PaintSides(DrawContext& dc, const Scales& s) {
  font.height = 12;
  font.width = 4;
  const DrawFont oldFont = dc.SelectFont(font);
  PaintAxes(dc, s, maxDistance);

  // The pens are looked up at each paint, so a changed project pen shows at the next repaint.
  const PenRecord& right = ProjectPens[kTimeDistancePen];
  const PenRecord& left = ProjectPens[kConjugatePen];
  const DrawPen oldPen = dc.SelectPen(DrawPen{right.width, right.color});
  const std::vector<DrawPoint> rightPixels = CurvePixels(rightCurve, s);
  dc.Polyline(rightPixels.data(), static_cast<int32_t>(rightPixels.size()));
  dc.SelectPen(DrawPen{left.width, left.color});
  const std::vector<DrawPoint> leftPixels = CurvePixels(leftCurve, s);
  dc.Polyline(leftPixels.data(), static_cast<int32_t>(leftPixels.size()));
  // The entry pen comes back before the ticks, which are thus drawn in the same pen as the axes.
  dc.SelectPen(oldPen);

  PaintTicks(dc, s, DistanceTicks(minDistance, maxDistance), "%4.0f", 8);
  PaintPrinted(dc, s, maxDistance, "Km");
  dc.SelectFont(oldFont);
}

void TxWin::PaintMeanAge(DrawContext& dc, const Scales& s) {
  font.height = 12;
  font.width = 4;
  const DrawFont oldFont = dc.SelectFont(font);
  const DrawBrush oldBrush = dc.SelectBrush(DrawBrush::Solid(kBlack));
  PaintAxes(dc, s, maxDistance);

  // SelectPen returns the pen it replaces, so knotOutline is the pen the axes were drawn with, not
  // the wide black one selected here for the dots. It outlines the knot circles and is put back
  // before the ticks.
  const DrawPen knotOutline = dc.SelectPen(DrawPen{2, kBlack});
  for (const DrawPoint& p : CurvePixels(meanCurve, s)) Dot(dc, p.x, p.y);
  if (stageDialog) {
    // The fitted stages: segments between the knots, a red circle on every
    // knot after the first.
    const std::vector<DrawPoint> k = CurvePixels(knots, s);
    if (!k.empty()) dc.MoveTo(k[0].x, k[0].y);
    // Each turn joins knot i - 1 to knot i and then draws the circle of knot i over the segment's
    // end; three knots give two segments and two circles.
    for (size_t i = 1; i < k.size(); ++i) {
      dc.SelectPen(DrawPen{2, kDarkBlue});
      dc.MoveTo(k[i - 1].x, k[i - 1].y);
      dc.LineTo(k[i].x, k[i].y);
      dc.SelectPen(knotOutline);
      dc.SelectBrush(DrawBrush::Solid(kRed));
      dc.Ellipse(k[i].x - 3, k[i].y - 3, k[i].x + 3, k[i].y + 3);
      dc.SelectBrush(DrawBrush::Solid(kBlack));
    }
  }
  dc.SelectPen(knotOutline);

  PaintTicks(dc, s, DistanceTicks(minDistance, maxDistance), "%4.0f", 8);
  PaintPrinted(dc, s, maxDistance, "Km");
  dc.SelectBrush(oldBrush);
  dc.SelectFont(oldFont);
}

void TxWin::PaintAngular(DrawContext& dc, const Scales& s, double axisMax) {
  font.height = 12;
  font.width = 4;
  const DrawFont oldFont = dc.SelectFont(font);
  const DrawBrush oldBrush = dc.SelectBrush(DrawBrush::Solid(kBlack));
  PaintAxes(dc, s, axisMax);

  // Entry i belongs to mean point i: its age places both of its angles.
  std::vector<DrawPoint> distances, halfAngles;
  const Node<AgeDistancePoint>* m = meanCurve.head;
  // The walk ends with the shorter list: if the angles stop after five entries and there are eight
  // mean points, the first five ages are used.
  for (const Node<AgeDistancePoint>* a = angularCurve.head; a && m; a = a->next, m = m->next) {
    const int32_t y = RoundPixel((maxAge - m->data->age) * s.sy);
    distances.push_back({RoundPixel(a->data->distance * s.sx), y});
    // In angularCurve the age field holds an angle, half the stage angle, so it is scaled by sx
    // like a distance.
    halfAngles.push_back({RoundPixel(a->data->age * s.sx), y});
  }
  const DrawPen oldPen = dc.SelectPen(DrawPen{2, kBlack});
  for (const DrawPoint& p : distances) Dot(dc, p.x, p.y);
  dc.SelectPen(DrawPen{2, kDarkRed});
  dc.Polyline(halfAngles.data(), static_cast<int32_t>(halfAngles.size()));
  for (const DrawPoint& p : halfAngles) Dot(dc, p.x, p.y);
  dc.SelectPen(oldPen);

  PaintTicks(dc, s, AngleTicks(minDistance, axisMax), "%.1f", 5);
  PaintPrinted(dc, s, axisMax, "\u00B0deg");
  dc.SelectBrush(oldBrush);
  dc.SelectFont(oldFont);
}

// ---- pointer ----

void TxWin::EvMouseMove(uint32_t, const DrawPoint& point) {
  if (noModel) return;
  if (angularMode) {
    if (angularCurve.Count() == 0) return;
    // The axis end must be the one Paint uses, or the angle read out would not match the curve
    // under the pointer.
    ReadOutFitted(point, minDistance, AngularAxisMax(), minAge, maxAge, true, "%.4f\u00B0", "Time = %5.1f Ma");
    return;
  }
  ReadOutFitted(point, minDistance, maxDistance, minAge, maxAge, true, "%6.0f Km", "Time = %5.1f Ma");
}

void TxWin::EvLButtonDown(uint32_t, const DrawPoint& point) {
  if (!stageDialog) {
    ui::Ui().Beep();
    return;
  }
  const double d = DistanceAt(point);
  // The window's list takes the knot before the dialog does: the dialog answers with refitted
  // knots matched by position, so the new one must already be in place here. A negative index
  // means the knot was refused and nothing is passed on.
  const int32_t index = AddKnotAt(d);
  if (index < 0) {
    ui::Ui().Beep();
    return;
  }
  // Both knot lists must stay in step: a knot the dialog refuses goes again.
  if (!stageDialog->AddKnot(d)) {
    // RemoveAt takes the element out of the list and hands it back, and deleting it here frees the
    // refused knot.
    delete knots.RemoveAt(index);
    ui::Ui().Beep();
  }
}

void TxWin::EvRButtonDown(uint32_t, const DrawPoint& point) {
  if (!stageDialog) {
    ui::Ui().Beep();
    return;
  }
  const int32_t index = RemoveKnotNear(DistanceAt(point));
  if (index < 0) {
    ui::Ui().Beep();
    return;
  }
  // The index found in the window's list serves the dialog as well, because both lists hold the
  // knots in the same order.
  stageDialog->RemoveKnot(index);
}

// ---- stage dialog ----

intptr_t TxWin::EvStageDlgClosed(uintptr_t, intptr_t) {
  if (stageDialog) stageDialog->deleteLater();  // it is still closing
  // Cleared at once, although the object lives on until the event loop deletes it: clicks,
  // enablers and the coming repaint must already treat the dialog as closed.
  stageDialog = nullptr;
  Invalidate(true);
  return 1;
}

intptr_t TxWin::EvStageUpdate(uintptr_t, intptr_t lParam) {
  // The vector belongs to the sender and is read within this call, with no pointer to it kept. A
  // zero lParam leaves the knots alone and still repaints.
  if (const auto* fitted = reinterpret_cast<const std::vector<AgeDistancePoint>*>(lParam)) UpdateKnots(*fitted);
  Invalidate(true);
  return 1;
}

void TxWin::CmFindStages() {
  // With a dialog already open the test stops before FindStages, so the knots being edited are not
  // searched anew.
  if (stageDialog || !FindStages()) {
    ui::Ui().Beep();
    return;
  }
  // The first and last knot are dereferenced without a test, which relies on FindStages having
  // left knots in the list when it succeeds. The pointer is set before Create, so a message sent
  // during creation finds the dialog.
  stageDialog = new StageDetectorDlg(this, meanCurve, *knots.head->data, *knots.tail->data);
  stageDialog->Create();
  Invalidate(true);
}

// Together with CeAngularDistances this keeps the stage dialog and the angular view apart: each
// command is disabled while the other's state is on.
void TxWin::CeFindStages(CommandEnabler& ce) { ce.Enable(meanMode && !stageDialog && !angularMode); }

// ---- views ----

void TxWin::CmMeanAgeLinearDistance() {
  if (meanMode) {
    // The angular view exists only on top of the mean view, so leaving the mean view ends both.
    meanMode = 0;
    angularMode = 0;
  } else {
    meanMode = 1;
  }
  Invalidate(true);
}

void TxWin::CeMeanAgeLinearDistance(CommandEnabler& ce) {
  ce.Enable(true);
  ce.SetCheck(meanMode ? 1 : 0);
}

void TxWin::CmAngularDistances() {
  if (angularMode) {
    angularMode = 0;
    Invalidate(true);
    return;
  }
  const std::string& name = GlobalParameters.RotModel;
  std::string path;
  std::vector<std::string> tried;
  // When the search finds nothing, the name as entered is tried, and the places searched are kept
  // in tried for the message.
  if (!FindProjectFile(name, &path, &tried)) path = name;
  SetCursor(SystemCursor::Wait);
  std::string detail;  // the rotation file's bad line and field
  // The result is 0 on success, otherwise the string id of the message to show.
  const int32_t message = ComputeAngularDistances(path, GlobalParameters.PosOffsetPlateId,
                                                  GlobalParameters.NegOffsetPlateId, &detail);
  // The crosshair returns before any message box opens, so the wait cursor does not outlast the
  // computation.
  SetCursor(kCursorCrosshair);
  if (message == kIdsCannotReadFile) {
    ui::Ui().Message(WithDetail(FormatStringText(kIdsCannotReadFile, path), LookedForText(name, tried)),
                     LoadStringUtf8(kIdsProductName), ui::Icon::None);
    return;
  }
  if (message != 0) {
    ui::Ui().Message(LoadStringUtf8(message) + (detail.empty() ? "" : "\n\n" + detail),
                     LoadStringUtf8(kIdsProductName), ui::Icon::None);
    return;
  }
  // Set only after success; every failure above returns with the mean view still on and nothing to
  // repaint.
  angularMode = 1;
  Invalidate(true);
}

void TxWin::CeAngularDistances(CommandEnabler& ce) {
  // The same condition governs the check mark, so a disabled command is never shown as checked.
  const bool available = meanMode && !GlobalParameters.RotModel.empty() && !stageDialog;
  ce.Enable(available);
  ce.SetCheck(available && angularMode ? 1 : 0);
}
