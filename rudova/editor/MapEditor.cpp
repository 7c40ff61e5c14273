// The map editor's pointer handling: one state machine (EditorMode, values in
// rudova/core/EditorModes.h) behind the press, move and release handlers of
// the map canvas; the scale bar, the zoom commands and the map origin.
//
// Every handler first turns the pointer's canvas pixel (x, y) into a
// geographic point p. Edits change the displayed element and are carried back
// to its present-day twin (SyncPresentDayCopy).
#include "rudova/editor/MapEditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <vector>

#include "kinematics/GreatCircle.h"
#include "platform/forms/MapCanvas.h"
#include "platform/forms/Picture.h"
#include "platform/forms/RectShape.h"
#include "platform/forms/TrackBar.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/core/ArcFill.h"
#include "rudova/core/EditorModes.h"
#include "rudova/tools/ObjectProperties.h"

namespace {

constexpr const char* kNoMemory = "Memory allocation error - unable to proceed";

// The pan hand is 20 x 20 pixels, centred on the pointer.
constexpr float kHandOffset = 10;

}  // namespace

TMapEditor::TMapEditor(TMainWin& win, TMapPainter& painter, TRotationModelView& model, TProjectCommands& project,
                       Workspace<Element>& workspace)
    : win_(win), painter_(painter), model_(model), project_(project), workspace_(workspace) {}

// ---- press ----------------------------------------------------------------------------

void TMapEditor::RectMouseDown(forms::MouseButton button, float x, float y) {
  const GeoPoint p = painter_.CanvasToGeo({x, y});
  switch (EditorMode) {
    case EditorState::Idle: {
      const int32_t index = PickElementAt(p, x, y);
      if (index >= 0) {
        // A hidden element still lies where it was last shown; it is edited
        // at this age, or its edit could not be carried back with this age's
        // rotation. Half brought, it is not picked (a later age rebuilds it).
        if (!model_.PlaceHiddenAtMapAge(index)) return;
        SelectElement(index);
        return;
      }
      EditorMode = EditorState::Pan;
      PressPoint = {x, y};
      ShowHand(x, y);
      return;
    }
    case EditorState::Selected:
      if (!CurrentElement) return;
      if (CurrentElement->kind == kSpot) {
        // A spot goes where it is pressed, whatever the button.
        CurrentElement->anchorLat = p.lat;
        CurrentElement->anchorLon = p.lon;
        model_.SyncPresentDayCopy();
        painter_.DrawElement(CurrentElement, painter_.kCurrentMode);
      } else if (NodeElement()) {
        EditNodes(button, p, x, y);
      }
      return;
    case EditorState::NodeBox:
    case EditorState::ZoomBox:
      PressPoint = {x, y};
      StretchRubberBand(x, y);
      painter_.RubberBand->show();
      painter_.RubberBand->raise();
      return;
    case EditorState::RotateArmed:
      if (CurrentElement) BeginRotation(p, x, y);
      return;
    case EditorState::VelocityPlacement:
      PlaceVelocityLocation(p);
      return;
    default:
      return;  // a drag is under way
  }
}

int32_t TMapEditor::PickElementAt(const GeoPoint& p, float x, float y) {
  const double tolerance = PickTolerance(painter_.ScaleX);
  // The last drawn lies on top. The visible flag is not looked at: an element
  // outside its life span is picked where its displayed geometry lies.
  int32_t index = DisplayedElements.Count() - 1;
  for (Node<Element>* n = DisplayedElements.tail; n; n = n->prev, --index) {
    const Element* e = n->data;
    if (!e) continue;
    bool hit = false;
    switch (e->kind) {
      case kSpot:
        hit = AngularDistance(GeoPoint(e->anchorLat, e->anchorLon), p) < tolerance;
        break;
      case kLineament: {
        // Negative: no perpendicular foot on a segment next to the nearest
        // vertex, as beyond the end of the line.
        const double d = DistanceToPolyline(p, e->points);
        hit = d >= 0 && d < tolerance;
        break;
      }
      case kBlock:
        hit = PointInPolygon(p, e->points);
        break;
      case kScalarField:
        if (e->image) {
          const QRect frame = e->image->Frame();
          hit = x >= frame.x() && x <= frame.x() + e->width * painter_.ScaleX && y >= frame.y() &&
                y <= frame.y() + e->height * painter_.ScaleY;
        }
        break;
    }
    if (hit) return index;
  }
  return -1;
}

void TMapEditor::SelectElement(int32_t index) {
  CurrentElement = DisplayedElements.GetAt(index);
  CurrentIndex = index;
  // Points selected before belong to no element that is selected now.
  SelectedNodes.Clear();
  EditorMode = EditorState::Selected;
  win_.UpdateCommands();
  ShowDisplayOrder(CurrentIndex);
  if (ObjectProperties) ObjectProperties->show();
  model_.ShowElementFRP();
  CurrentNode = CurrentElement->points.Count() - 1;
  // Drawn over its ordinary drawing, a block would keep its fill under the
  // outline that marks the current element: the map is drawn afresh.
  RedrawWithCurrent();
}

void TMapEditor::RedrawWithCurrent() {
  painter_.RedrawMap();
  // A hidden element is edited all the same; the redraw leaves it out.
  if (CurrentElement && !CurrentElement->visible) painter_.DrawElement(CurrentElement, painter_.kCurrentMode);
}

void TMapEditor::EditNodes(forms::MouseButton button, const GeoPoint& p, float x, float y) {
  // The element's kind may have been chosen since it was selected.
  win_.UpdateCommands();
  const double tolerance = PickTolerance(painter_.ScaleX);
  int32_t found = 0;
  const Node<GeoPoint>* n = CurrentElement->points.head;
  for (; n; n = n->next, ++found)
    if (AngularDistance(*n->data, p) < tolerance) break;
  if (!n) {
    InsertNode(p);
    return;
  }
  if (button == forms::MouseButton::Right) {
    DeleteNode(found);
    return;
  }
  if (found == CurrentNode) {
    // A second press on the current point picks it up.
    EditorMode = EditorState::PointDrag;
    ShowHand(x, y);
    painter_.RedrawMap();
    BeginDragRedraw();
    return;
  }
  CurrentNode = found;
  painter_.RedrawMap();
}

void TMapEditor::DeleteNode(int32_t index) {
  delete CurrentElement->points.RemoveAt(index);
  if (CurrentElement->points.Count() == 0) {
    RemoveCurrentElement();
    CloseElementProperties();
    // No commit follows for an element that is gone: the change is marked here.
    project_.MarkModified();
    return;
  }
  if (index == 0) AnchorOnFirstPoint(CurrentElement);
  if (index <= CurrentNode) CurrentNode = std::max(CurrentNode - 1, 0);
  model_.SyncPresentDayCopy();
  painter_.RedrawMap();
}

void TMapEditor::InsertNode(const GeoPoint& p) {
  XList<GeoPoint>& points = CurrentElement->points;
  const int32_t n = points.Count();
  if (n == 0) {
    CurrentElement->anchorLat = p.lat;
    CurrentElement->anchorLon = p.lon;
    CurrentNode = 0;
  } else {
    // The new point follows the current one.
    CurrentNode = std::clamp(CurrentNode, -1, n - 1) + 1;
  }
  std::vector<GeoPoint> run;
  // Along the great circle from the old current point; a gap of 0 or less
  // means no fill (ArcFillPoints).
  if (n > 0 && win_.AutoFill && CurrentNode > 0) run = ArcFillPoints(*points.GetAt(CurrentNode - 1), p, win_.Max_Gap);
  run.push_back(p);
  for (size_t i = 0; i < run.size(); ++i) {
    if (!InsertCopy(points, CurrentNode, run[i])) {
      // The points inserted so far stay, the last of them current.
      CurrentNode = std::max(CurrentNode - 1, points.Count() > 0 ? 0 : -1);
      ui::Ui().BeepMessage(kNoMemory);
      break;
    }
    if (i + 1 < run.size()) ++CurrentNode;
  }
  if (CurrentNode == 0) AnchorOnFirstPoint(CurrentElement);
  model_.SyncPresentDayCopy();
  painter_.RedrawMap();
}

// ---- move -----------------------------------------------------------------------------

void TMapEditor::RectMouseMove(float x, float y) {
  const GeoPoint p = painter_.CanvasToGeo({x, y});
  win_.SBEditLat->setText(QString::fromStdString(io::Format("%.4f", p.lat)));
  win_.SBEditLon->setText(QString::fromStdString(io::Format("%.4f", p.lon)));
  switch (EditorMode) {
    case EditorState::PointDrag: {
      ShowHand(x, y);
      GeoPoint* point = CurrentElement ? CurrentElement->points.GetAt(CurrentNode) : nullptr;
      if (!point) return;
      const QRectF before = painter_.LayerFootprint(CurrentElement);
      if (CurrentNode == 0) {
        CurrentElement->anchorLat = p.lat;
        CurrentElement->anchorLon = p.lon;
      }
      *point = p;
      // The twin follows at the release.
      DragRedraw(before);
      return;
    }
    case EditorState::Pan:
      // The map itself moves at the release.
      ShowHand(x, y);
      return;
    case EditorState::NodeBox:
    case EditorState::ZoomBox:
      StretchRubberBand(x, y);
      return;
    case EditorState::Rotating:
      if (CurrentElement) DragRotation(p, x, y);
      return;
    default:
      return;
  }
}

void TMapEditor::BeginDragRedraw() {
  dragShown_.clear();
  dragOverlays_.clear();
  for (const Node<Element>* n = DisplayedElements.head; n; n = n->next)
    dragShown_.push_back(n->data ? painter_.LayerFootprint(n->data) : QRectF());
  for (const Node<Element>* n = OverlayElements.head; n; n = n->next)
    dragOverlays_.push_back(n->data ? painter_.LayerFootprint(n->data) : QRectF());
  dragScale_ = painter_.ScaleX;
  dragOrigin_ = painter_.OriginLon;
}

void TMapEditor::DragRedraw(const QRectF& before) {
  const bool cached = CurrentIndex >= 0 && static_cast<size_t>(CurrentIndex) < dragShown_.size() &&
                      dragShown_.size() == static_cast<size_t>(DisplayedElements.Count()) &&
                      dragOverlays_.size() == static_cast<size_t>(OverlayElements.Count()) &&
                      dragScale_ == painter_.ScaleX && dragOrigin_ == painter_.OriginLon;
  if (!cached) {
    RedrawWithCurrent();
    return;
  }
  const QRectF after = painter_.LayerFootprint(CurrentElement);
  dragShown_[CurrentIndex] = after;
  painter_.RedrawLayerRegion(before | after, dragShown_, dragOverlays_);
  if (!CurrentElement->visible) painter_.DrawElement(CurrentElement, painter_.kCurrentMode);
}

// ---- release --------------------------------------------------------------------------

void TMapEditor::RectMouseUp(float x, float y) {
  switch (EditorMode) {
    case EditorState::PointDrag:
      HideHand();
      dragShown_.clear();
      dragOverlays_.clear();
      model_.SyncPresentDayCopy();
      EditorMode = EditorState::Selected;
      return;
    case EditorState::Pan:
      EndPan(x, y);
      return;
    case EditorState::NodeBox:
      EndNodeBox(x, y);
      return;
    case EditorState::ZoomBox:
      EndZoomBox(x, y);
      return;
    case EditorState::Rotating:
      EndRotation();
      return;
    default:
      return;
  }
}

void TMapEditor::EndPan(float x, float y) {
  HideHand();
  const CanvasPoint v = painter_.ViewportOffset();
  const double nx = PanPosition(v.x, PressPoint.x, x, painter_.MapCanvas->width(), win_.EditorScrollBox->width());
  const double ny = PanPosition(v.y, PressPoint.y, y, painter_.MapCanvas->height(), win_.EditorScrollBox->height());
  SetViewport(nx, ny);
  EditorMode = EditorState::Idle;
  win_.UpdateCommands();
  painter_.RedrawMap();
}

void TMapEditor::EndNodeBox(float x, float y) {
  ReleasePoint = {x, y};
  if (CurrentElement) {
    int32_t index = 0;
    // A box dragged up or to the left of its press selects nothing.
    for (const Node<GeoPoint>* n = CurrentElement->points.head; n; n = n->next, ++index) {
      const CanvasPosition at = painter_.GeoToCanvas(*n->data);
      if (PressPoint.x <= at.x && at.x <= ReleasePoint.x && PressPoint.y <= at.y && at.y <= ReleasePoint.y) {
        SelectedNodes.Append(nullptr);
        SelectedNodes.SetTag(index);
      }
    }
  }
  painter_.RubberBand->hide();
  painter_.RedrawMap();
  EditorMode = SettleEditorMode(EditorState::Selected, CurrentElement != nullptr, NodeElement() != nullptr);
}

void TMapEditor::EndZoomBox(float x, float y) {
  ReleasePoint = {x, y};
  const GeoPoint corner = painter_.CanvasToGeo({PressPoint.x, PressPoint.y});
  painter_.RubberBand->hide();
  double value = 0;
  // A box released at its press x has no width: the scale stays, and the next
  // press and release draw a new box.
  if (!ZoomBoxValue(win_.ScaleBar->Value(), win_.EditorScrollBox->width(), ReleasePoint.x - PressPoint.x, &value))
    return;
  win_.ScaleBar->SetValue(value);
  // The bar's value itself, unrounded (the bar runs ScaleBarChange, which rounds).
  SetMapScale(win_.ScaleBar->Value());
  const CanvasPosition at = painter_.GeoToCanvas(corner);
  SetViewport(at.x, at.y);
  painter_.RedrawMap();
  EditorMode = zoomFromPlacement_ ? EditorState::VelocityPlacement
                                  : SettleEditorMode(PreviousEditorMode, CurrentElement != nullptr,
                                                     NodeElement() != nullptr);
  zoomFromPlacement_ = false;
}

// ---- enter, leave, keys ---------------------------------------------------------------------

void TMapEditor::RectMouseEnter() {
  win_.UpdateCommands();
  ShowDisplayOrder(CurrentIndex >= 0 ? CurrentIndex : -1);
}

void TMapEditor::RectMouseLeave() {
  win_.SBEditLat->clear();
  win_.SBEditLon->clear();
}

// Keys on the map edit nothing; a box telling each key's code would stand in
// the way of every key press.
void TMapEditor::RectKeyDown(uint16_t) {}

// ---- helpers of the handlers ----------------------------------------------------------------

void TMapEditor::ShowHand(float x, float y) {
  win_.HandIcon->move(static_cast<int>(x - kHandOffset), static_cast<int>(y - kHandOffset));
  win_.HandIcon->show();
  win_.HandIcon->raise();
  painter_.MapCanvas->setCursor(Qt::BlankCursor);
}

void TMapEditor::HideHand() {
  win_.HandIcon->hide();
  painter_.MapCanvas->setCursor(Qt::CrossCursor);
}

void TMapEditor::StretchRubberBand(float x, float y) {
  const QPointF a(PressPoint.x, PressPoint.y), b(x, y);
  painter_.RubberBand->setGeometry(QRectF(a, b).normalized().toRect());
}

void TMapEditor::SetMapScale(double scale) {
  painter_.ScaleX = painter_.ScaleY = scale;
  painter_.MaxY = 180 * painter_.ScaleY - 1;
  painter_.MapCanvas->SetCanvasSize(360 * painter_.ScaleX, 180 * painter_.ScaleY);
}

void TMapEditor::SetViewport(double x, double y) {
  win_.settingViewport_ = true;
  win_.EditorScrollBox->horizontalScrollBar()->setValue(forms::CanvasPixel(x));
  win_.EditorScrollBox->verticalScrollBar()->setValue(forms::CanvasPixel(y));
  win_.settingViewport_ = false;
  painter_.LastScrollOffset = painter_.ViewportOffset();
}

void TMapEditor::ShowDisplayOrder(int32_t index) {
  const QSignalBlocker quiet(win_.ItemComboBox);
  win_.ItemComboBox->setCurrentIndex(index);
}

void TMapEditor::AnchorOnFirstPoint(Element* e) {
  if (!e || !e->points.head) return;
  e->anchorLat = e->points.head->data->lat;
  e->anchorLon = e->points.head->data->lon;
}

// ---- scale, zoom and origin -----------------------------------------------------------------

void TMapEditor::ScaleBarChange() {
  if (!painter_.MapCanvas || !painter_.DrawLayer) return;
  // The geographic point at the centre of the view stays there.
  const CanvasPoint v = painter_.ViewportOffset();
  const double w = painter_.DrawLayer->width();
  const double h = painter_.DrawLayer->height();
  const GeoPoint centre = painter_.CanvasToGeo({v.x + w / 2, v.y + h / 2});
  SetMapScale(std::floor(win_.ScaleBar->Value()));
  const CanvasPosition at = painter_.GeoToCanvas(centre);
  SetViewport(at.x - w / 2, at.y - h / 2);
  painter_.RedrawMap();
}

void TMapEditor::ZoomInItemClick() {
  // Armed already: the state saved then is still the one to return to.
  if (EditorMode == EditorState::ZoomBox) return;
  // During velocity placement the saved state is the one placement returns
  // to; the zoom box then goes back to placement without touching it.
  zoomFromPlacement_ = EditorMode == EditorState::VelocityPlacement;
  if (!zoomFromPlacement_) PreviousEditorMode = EditorMode;
  EditorMode = EditorState::ZoomBox;
}

void TMapEditor::ZoomOutItemClick() {
  // A changed value runs ScaleBarChange, which re-centres the view.
  win_.ScaleBar->SetValue(ZoomOutValue(win_.ScaleBar->Value()));
}

void TMapEditor::OriginSpinBoxChange() {
  painter_.OriginLon = win_.OriginSpinBox->value();
  painter_.RedrawMap();
}

void TMapEditor::SetVelocityPlacement(bool on) {
  const bool placing = EditorMode == EditorState::VelocityPlacement ||
                       (EditorMode == EditorState::ZoomBox && zoomFromPlacement_);
  if (on) {
    if (placing) return;
    // An armed zoom box gives way; the state it saved is the one to return to.
    if (EditorMode == EditorState::ZoomBox)
      painter_.RubberBand->hide();
    else
      PreviousEditorMode = EditorMode;
    EditorMode = EditorState::VelocityPlacement;
    return;
  }
  if (!placing) return;
  painter_.RubberBand->hide();
  zoomFromPlacement_ = false;
  EditorMode = SettleEditorMode(PreviousEditorMode, CurrentElement != nullptr, NodeElement() != nullptr);
}
