// LayerWin: the mouse and the flow line. What a press, a release, a right
// click and a mouse move do in each interaction mode: picking, inserting,
// dragging and deleting nodes, handing a click to the flow-line generators,
// the zoom box, the distance measurement and the position read-out; Set
// Origin and clearing the flow line.
#include <new>

#include "ondri/app/dialogs/FlowLineSource.h"
#include "ondri/app/project/DistanceDlg.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/data/MapGeometry.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ui/ResourceIds.h"
#include "ondri/model/ui/Shell.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"

namespace {
// A node is hit within this many scrolled pixels, at any zoom.
constexpr double kHitPixels = 4.0;
}  // namespace

void LayerWin::SetModeCursor() { SetCursor(Mode == kModePick ? kCursorCrosshair : kCursorCrosshairCircle); }

int32_t LayerWin::HitNode(const LonLatPoint& p) {
  const double tolerance = kHitPixels / Zoom;
  int32_t i = 0;
  for (const Node<LonLatPoint>* n = FlowLineList.head; n; n = n->next, ++i)
    if (PlaneDistance(n->data, &p) < tolerance) return i;
  return -1;
}

// ---- buttons ----

void LayerWin::EvLButtonDown(uint32_t, const DrawPoint& point) {
  if (LoadFailed) {
    ui::Ui().Beep();
    return;
  }
  switch (Mode) {
    case kModePick: PickOrInsertNode(point); break;
    case kModeZoomArmed: StartZoomBox(point); break;
    case kModeEulerClick:
    case kModeRotationClick: GenerateFlowLineAt(point); break;
    case kModeMeasureArmed: StartMeasurement(point); break;
    case kModeMeasuring: EndMeasurement(); break;
    default: break;
  }
}

void LayerWin::EvLButtonUp(uint32_t, const DrawPoint& point) {
  if (LoadFailed) return;
  if (Mode == kModeNodeDrag)
    EndNodeDrag(point);
  else if (Mode == kModeZoomBox)
    EndZoomBox();
}

void LayerWin::PickOrInsertNode(const DrawPoint& point) {
  // The nodes are locked while the projected points are shown.
  if (ShowProjectedPoints) return;
  const LonLatPoint c = ClientToMap(point);
  const int32_t hit = HitNode(c);
  if (hit >= 0) {
    DragPoint = {static_cast<int32_t>(c.x), static_cast<int32_t>(c.y)};
    if (hit == SelectedIndex) {
      Mode = kModeNodeDrag;
      SetCursor(kCursorHand);
    } else {
      SelectedIndex = hit;
    }
    Invalidate(true);
    return;
  }
  // A new node right after the selected one (at the front without a selection).
  const int32_t at = SelectedIndex + 1;
  if (!InsertCopy(FlowLineList, at, c)) return;
  // The origin stays on its node.
  if (OriginIndex >= 0 && OriginIndex >= at) ++OriginIndex;
  SelectedIndex = at;
  Modified = 1;
  Invalidate(true);
}

void LayerWin::EndNodeDrag(const DrawPoint& point) {
  const LonLatPoint r = ClientToMap(point);
  // The node may be gone (the list changed under the drag): then only the drag ends.
  LonLatPoint* node = SelectedIndex >= 0 && SelectedIndex < FlowLineList.Count()
                          ? FlowLineList.GetAt(SelectedIndex)
                          : nullptr;
  if (node && PointNotEqual(&r, node)) {
    Modified = 1;
    *node = r;
    // Moving the origin node removes the origin and its projection line.
    if (SelectedIndex == OriginIndex) OriginIndex = -1;
  }
  Mode = kModePick;
  SetCursor(kCursorCrosshair);
  Invalidate(true);
}

void LayerWin::EvRButtonDown(uint32_t, const DrawPoint& point) {
  if (LoadFailed || Mode != kModePick) {
    ui::Ui().Beep();
    return;
  }
  if (ShowProjectedPoints) return;
  const int32_t i = HitNode(ClientToMap(point));
  if (i < 0) {
    ui::Ui().Beep();
    return;
  }
  delete FlowLineList.RemoveAt(i);
  // The selection moves to the node before the deleted one, or to the new first node.
  if (i <= SelectedIndex) {
    --SelectedIndex;
    if (SelectedIndex == -1 && FlowLineList.Count() > 0) SelectedIndex = 0;
  }
  if (i == OriginIndex)
    OriginIndex = -1;
  else if (i < OriginIndex)
    --OriginIndex;
  Modified = 1;
  Invalidate(true);
}

// ---- mouse move ----

void LayerWin::EvMouseMove(uint32_t, const DrawPoint& point) {
  if (LoadFailed) return;
  const LonLatPoint m = ClientToMap(point);
  LonLatPoint g = m;
  ScreenToGeo(&g);
  SetGadgetText(StatusGadgets[2], io::Format(LoadStringText(kIdsLonReadOut), g.x));
  SetGadgetText(StatusGadgets[3], io::Format(LoadStringText(kIdsLatReadOut), g.y));

  const DrawPoint offset = ScrollPosition();
  switch (Mode) {
    case kModeZoomBox: {
      auto dc = GetClientDC();
      DrawZoomBand(*dc, offset);
      DragPoint = {point.x + offset.x, point.y + offset.y};
      DrawZoomBand(*dc, offset);
      break;
    }
    case kModeNodeDrag: {
      auto dc = GetClientDC();
      DrawNodeBand(*dc, offset);
      DragPoint = {static_cast<int32_t>(m.x), static_cast<int32_t>(m.y)};
      DrawNodeBand(*dc, offset);
      break;
    }
    case kModeMeasuring: {
      if (DistanceDialog) DistanceDialog->ShowDistance(g);
      auto dc = GetClientDC();
      DrawMeasureBand(*dc, offset);
      MeasureEnd = m;
      DrawMeasureBand(*dc, offset);
      break;
    }
    default: break;
  }
}

// ---- flow-line generation by a click ----

void LayerWin::GenerateFlowLineAt(const DrawPoint& point) {
  const bool euler = Mode == kModeEulerClick;
  const bool valid = euler ? EulerDlg && EulerDlg->IsValid() : RotDlg && RotDlg->IsValid();
  if (!valid) {
    ui::Ui().Beep();
    return;
  }
  LonLatPoint c = ClientToMap(point);
  if (!(euler ? FlowLineFromEulerPole(c) : FlowLineFromRotationModel(c))) return;
  Modified = 1;
  Invalidate(true);
}

// ---- Set Origin and Clear Flow Line ----

void LayerWin::EmptyFlowLine() {
  FlowLineList.Clear();
  // The projected data were projected onto the flow line: they go with it.
  ProjDataList.Clear();
  ProjPointList.Clear();
  ProjectedDataChanged();
  ShowProjectedPoints = 0;
  SelectedIndex = -1;
  OriginIndex = -1;
}

bool LayerWin::FlowDirectionAt(const List<LonLatPoint>& line, int32_t i, LonLatPoint* node, LonLatPoint* pole) {
  const int32_t count = line.Count();
  if (i < 0 || i >= count) return false;
  const Node<LonLatPoint>* n = line.head;
  for (int32_t k = 0; k < i; ++k) n = n->next;
  LonLatPoint p = *n->data;
  LonLatPoint a = n->prev ? *n->prev->data : p;
  LonLatPoint b = n->next ? *n->next->data : p;
  ScreenToGeo(&a);
  ScreenToGeo(&b);
  ScreenToGeo(&p);
  *node = p;
  return PoleOfTwoPoints(&a, &b, pole);
}

void LayerWin::CmSetOrigin() {
  if (SelectedIndex < 0 || SelectedIndex >= FlowLineList.Count()) return;
  LonLatPoint p{}, pole{};
  if (!FlowDirectionAt(FlowLineList, SelectedIndex, &p, &pole)) {
    ShowStringMessage(kIdsCannotSetOrigin, "");
    return;
  }
  OriginIndex = SelectedIndex;
  // Each end lies half a degree from the origin along the flow line, turned
  // about the origin so that the line crosses the flow line at the obliquity.
  const double turn = 180.0 - GlobalParameters.Obliquity;
  LonLatPoint ends[2] = {p, p};
  const double along[2] = {0.5, -0.5};
  for (int k = 0; k < 2; ++k) {
    RotatePointAboutPole(&ends[k], pole.y, pole.x, along[k]);
    RotatePointAboutPole(&ends[k], p.y, p.x, turn);
    if (ends[k].x > 180.0) ends[k].x -= 360.0;
    GeoToScreen(&ends[k]);
  }
  Spr1 = ends[0];
  Spr2 = ends[1];
  Modified = 1;
  Invalidate(true);
}

void LayerWin::ClearFlowLine() {
  if (FlowLineList.Count() > 0 &&
      ui::Ui().AskYesNo(LoadStringUtf8(kIdsDeleteFlowLine), LoadStringUtf8(kIdsProductName), ui::Icon::Question) !=
          ui::Answer::Yes)
    return;
  EmptyFlowLine();
  Modified = 1;
  Invalidate(true);
}

// ---- distance measurement ----

void LayerWin::CmMeasureDistance() {
  if (Mode == kModeMeasuring) {
    // Measuring again: the read-out of the measurement given up goes with it.
    EndMeasurement();
  } else {
    // A flow-line dialog still open gets its click mode back afterwards.
    MeasureReturnMode = EulerDlg ? kModeEulerClick : RotDlg ? kModeRotationClick : kModePick;
  }
  Mode = kModeMeasureArmed;
  SetCursor(kCursorCrosshairCircle);
}

void LayerWin::StartMeasurement(const DrawPoint& point) {
  const LonLatPoint c = ClientToMap(point);
  MeasureStart = MeasureEnd = c;
  LonLatPoint d = c;
  ScreenToGeo(&d);
  auto* dialog = new (std::nothrow) DistanceDlg(this, d);
  if (!dialog) return;  // stays armed: the next click tries again
  DistanceDialog = dialog;
  dialog->Create();
  Mode = kModeMeasuring;
  Invalidate(true);
}

void LayerWin::EndMeasurement() {
  if (DistanceDialog) {
    DistanceDialog->Destroy(ui::kIdCancel);
    DistanceDialog->deleteLater();
    DistanceDialog = nullptr;
  }
  Mode = MeasureReturnMode;
  if ((Mode == kModeEulerClick && !EulerDlg) || (Mode == kModeRotationClick && !RotDlg)) Mode = kModePick;
  SetModeCursor();
  Invalidate(true);
}
