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
#include <functional>
#include <vector>

#include "kinematics/GreatCircle.h"
#include "kinematics/NumberFields.h"
#include "platform/forms/MapCanvas.h"
#include "platform/forms/MeridianSpinBox.h"
#include "platform/forms/Picture.h"
#include "platform/forms/RectShape.h"
#include "platform/forms/TrackBar.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "rudova/core/ArcFill.h"
#include "rudova/core/EditorModes.h"
#include "rudova/map/MapPainter.h"
#include "rudova/model/RotationModelView.h"
#include "rudova/project/ProjectCommands.h"
#include "rudova/tools/ArcOptions.h"
#include "rudova/tools/ObjectProperties.h"
#include "rudova/tools/VelocityFieldForm.h"

namespace {

constexpr const char* kNoMemory = "Memory allocation error - unable to proceed";

// The pan hand is 20 x 20 pixels, centred on the pointer.
constexpr float kHandOffset = 10;

// Sets the bar's value without running its change handler, which stands for
// the user's choice.
void SetQuietly(forms::TrackBar* bar, double value) {
  const std::function<void()> onChange = std::move(bar->OnChange);
  bar->OnChange = nullptr;
  bar->SetValue(value);
  bar->OnChange = onChange;
}

}  // namespace

TMapEditor::TMapEditor(const Controls& controls, TMapPainter& painter, TRotationModelView& model,
                       TProjectCommands& project, MapWorkspace& workspace)
    : c_(controls), painter_(painter), model_(model), project_(project), workspace_(workspace) {}

void TMapEditor::UseForms(const Forms& forms) {
  properties_ = forms.ObjectProperties;
  arcOptions_ = forms.ArcOptions;
  velocityField_ = forms.VelocityFieldForm;
}

void TMapEditor::Reset() {
  workspace_.ClearCurrent();
  SelectedNodes.Clear();
  NodeClipboard.Clear();
  if (PreviewElement.image) {
    PreviewElement.image->Release();
    PreviewElement.image = nullptr;
  }
  PreviewElement.points.Clear();
  dragShown_.clear();
  dragOverlays_.clear();
  zoomFromPlacement_ = false;
  EditorMode = PreviousEditorMode = EditorState::Idle;
  CurrentNode = -1;
  Max_Gap = 1.0;
  AutoFill = 1;
  for (QLineEdit* edit : {c_.EulerPoleLat, c_.EulerPoleLon, c_.EulerPoleAng}) edit->clear();
  c_.HandIcon->hide();
  c_.EulerLocation->hide();
  {
    // The map painter's Reset gives the map the scale and origin these show.
    const QSignalBlocker quietItems(c_.ItemComboBox);
    const QSignalBlocker quietOrigin(c_.OriginSpinBox);
    c_.ItemComboBox->clear();
    c_.OriginSpinBox->setValue(-180);
  }
  SetQuietly(c_.ScaleBar, 10);
  UpdateCommands();
}

void TMapEditor::UpdateCommands() {
  const bool selected = workspace_.CurrentElement() != nullptr;
  c_.AddNew->setEnabled(!selected);
  c_.RemoveCurrent->setEnabled(selected);
  c_.SelectNodes->setEnabled(NodeElement() != nullptr);
  c_.ItemComboBox->setEnabled(selected);
}

void TMapEditor::PlacePicturesOnCanvas() {
  for (forms::Picture* picture : {c_.HandIcon, c_.EulerLocation}) {
    picture->setParent(painter_.MapCanvas);
    picture->hide();
  }
}

void TMapEditor::LabelNewElements() {
  // The list gains its labels without selecting one.
  const QSignalBlocker quiet(c_.ItemComboBox);
  const int selected = c_.ItemComboBox->currentIndex();
  for (int32_t k = c_.ItemComboBox->count() + 1; k <= workspace_.DisplayedElements.Count(); ++k)
    c_.ItemComboBox->addItem(QString::fromStdString(io::Format("#%5d", k)));
  c_.ItemComboBox->setCurrentIndex(selected);
}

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
    case EditorState::Selected: {
      Element* e = workspace_.CurrentElement();
      if (!e) return;
      if (e->kind == kSpot) {
        // A spot goes where it is pressed, whatever the button.
        e->anchorLat = p.lat;
        e->anchorLon = p.lon;
        model_.SyncPresentDayCopy();
        painter_.DrawElement(e, painter_.kCurrentMode);
      } else if (NodeElement()) {
        EditNodes(button, p, x, y);
      }
      return;
    }
    case EditorState::NodeBox:
    case EditorState::ZoomBox:
      PressPoint = {x, y};
      StretchRubberBand(x, y);
      painter_.RubberBand->show();
      painter_.RubberBand->raise();
      return;
    case EditorState::RotateArmed:
      if (workspace_.CurrentElement()) BeginRotation(p, x, y);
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
  int32_t index = workspace_.DisplayedElements.Count() - 1;
  for (Node<Element>* n = workspace_.DisplayedElements.tail; n; n = n->prev, --index) {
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
  workspace_.SetCurrent(index);
  // Points selected before belong to no element that is selected now.
  SelectedNodes.Clear();
  EditorMode = EditorState::Selected;
  UpdateCommands();
  ShowDisplayOrder(workspace_.CurrentIndex());
  if (properties_) properties_->show();
  model_.ShowElementFRP();
  CurrentNode = workspace_.CurrentElement()->points.Count() - 1;
  // Drawn over its ordinary drawing, a block would keep its fill under the
  // outline that marks the current element: the map is drawn afresh.
  RedrawWithCurrent();
}

void TMapEditor::RedrawWithCurrent() {
  painter_.RedrawMap();
  // A hidden element is edited all the same; the redraw leaves it out.
  Element* e = workspace_.CurrentElement();
  if (e && !e->visible) painter_.DrawElement(e, painter_.kCurrentMode);
}

void TMapEditor::EditNodes(forms::MouseButton button, const GeoPoint& p, float x, float y) {
  // The element's kind may have been chosen since it was selected.
  UpdateCommands();
  const double tolerance = PickTolerance(painter_.ScaleX);
  int32_t found = 0;
  const Node<GeoPoint>* n = workspace_.CurrentElement()->points.head;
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
  Element* e = workspace_.CurrentElement();
  delete e->points.RemoveAt(index);
  if (e->points.Count() == 0) {
    RemoveCurrentElement();
    CloseElementProperties();
    // No commit follows for an element that is gone: the change is marked here.
    project_.MarkModified();
    return;
  }
  if (index == 0) AnchorOnFirstPoint(e);
  if (index <= CurrentNode) CurrentNode = std::max(CurrentNode - 1, 0);
  model_.SyncPresentDayCopy();
  painter_.RedrawMap();
}

void TMapEditor::InsertNode(const GeoPoint& p) {
  Element* e = workspace_.CurrentElement();
  XList<GeoPoint>& points = e->points;
  const int32_t n = points.Count();
  if (n == 0) {
    e->anchorLat = p.lat;
    e->anchorLon = p.lon;
    CurrentNode = 0;
  } else {
    // The new point follows the current one.
    CurrentNode = std::clamp(CurrentNode, -1, n - 1) + 1;
  }
  std::vector<GeoPoint> run;
  // Along the great circle from the old current point; a gap of 0 or less
  // means no fill (ArcFillPoints).
  if (n > 0 && AutoFill && CurrentNode > 0) run = ArcFillPoints(*points.GetAt(CurrentNode - 1), p, Max_Gap);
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
  if (CurrentNode == 0) AnchorOnFirstPoint(e);
  model_.SyncPresentDayCopy();
  painter_.RedrawMap();
}

// ---- move -----------------------------------------------------------------------------

void TMapEditor::RectMouseMove(float x, float y) {
  const GeoPoint p = painter_.CanvasToGeo({x, y});
  ShowPointerPosition(p);
  switch (EditorMode) {
    case EditorState::PointDrag: {
      ShowHand(x, y);
      Element* e = workspace_.CurrentElement();
      GeoPoint* point = e ? e->points.GetAt(CurrentNode) : nullptr;
      if (!point) return;
      const QRectF before = painter_.LayerFootprint(e);
      if (CurrentNode == 0) {
        e->anchorLat = p.lat;
        e->anchorLon = p.lon;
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
      if (workspace_.CurrentElement()) DragRotation(p, x, y);
      return;
    default:
      return;
  }
}

void TMapEditor::BeginDragRedraw() {
  dragShown_.clear();
  dragOverlays_.clear();
  for (const Node<Element>* n = workspace_.DisplayedElements.head; n; n = n->next)
    dragShown_.push_back(n->data ? painter_.LayerFootprint(n->data) : QRectF());
  for (const Node<Element>* n = workspace_.OverlayElements.head; n; n = n->next)
    dragOverlays_.push_back(n->data ? painter_.LayerFootprint(n->data) : QRectF());
  dragScale_ = painter_.ScaleX;
  dragOrigin_ = painter_.OriginLon;
}

void TMapEditor::DragRedraw(const QRectF& before) {
  const int32_t index = workspace_.CurrentIndex();
  const bool cached = index >= 0 && static_cast<size_t>(index) < dragShown_.size() &&
                      dragShown_.size() == static_cast<size_t>(workspace_.DisplayedElements.Count()) &&
                      dragOverlays_.size() == static_cast<size_t>(workspace_.OverlayElements.Count()) &&
                      dragScale_ == painter_.ScaleX && dragOrigin_ == painter_.OriginLon;
  if (!cached) {
    RedrawWithCurrent();
    return;
  }
  Element* e = workspace_.CurrentElement();
  const QRectF after = painter_.LayerFootprint(e);
  dragShown_[index] = after;
  painter_.RedrawLayerRegion(before | after, dragShown_, dragOverlays_);
  if (!e->visible) painter_.DrawElement(e, painter_.kCurrentMode);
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
  const QSize view = painter_.ViewSize();
  const double nx = PanPosition(v.x, PressPoint.x, x, painter_.MapCanvas->width(), view.width());
  const double ny = PanPosition(v.y, PressPoint.y, y, painter_.MapCanvas->height(), view.height());
  painter_.SetViewport(nx, ny);
  EditorMode = EditorState::Idle;
  UpdateCommands();
  painter_.RedrawMap();
}

void TMapEditor::EndNodeBox(float x, float y) {
  ReleasePoint = {x, y};
  const Element* e = workspace_.CurrentElement();
  if (e) {
    int32_t index = 0;
    // A box dragged up or to the left of its press selects nothing.
    for (const Node<GeoPoint>* n = e->points.head; n; n = n->next, ++index) {
      const CanvasPosition at = painter_.GeoToCanvas(*n->data);
      if (PressPoint.x <= at.x && at.x <= ReleasePoint.x && PressPoint.y <= at.y && at.y <= ReleasePoint.y) {
        SelectedNodes.Append(nullptr);
        SelectedNodes.SetTag(index);
      }
    }
  }
  painter_.RubberBand->hide();
  painter_.RedrawMap();
  EditorMode = SettleEditorMode(EditorState::Selected, e != nullptr, NodeElement() != nullptr);
}

void TMapEditor::EndZoomBox(float x, float y) {
  ReleasePoint = {x, y};
  const GeoPoint corner = painter_.CanvasToGeo({PressPoint.x, PressPoint.y});
  painter_.RubberBand->hide();
  double value = 0;
  // A box released at its press x has no width: the scale stays, and the next
  // press and release draw a new box.
  if (!ZoomBoxValue(c_.ScaleBar->Value(), painter_.ViewSize().width(), ReleasePoint.x - PressPoint.x, &value)) return;
  c_.ScaleBar->SetValue(value);
  // The bar's value itself, unrounded (the bar runs ScaleBarChange, which rounds).
  painter_.SetScale(c_.ScaleBar->Value());
  const CanvasPosition at = painter_.GeoToCanvas(corner);
  painter_.SetViewport(at.x, at.y);
  painter_.RedrawMap();
  EditorMode = zoomFromPlacement_ ? EditorState::VelocityPlacement
                                  : SettleEditorMode(PreviousEditorMode, workspace_.CurrentElement() != nullptr,
                                                     NodeElement() != nullptr);
  zoomFromPlacement_ = false;
}

// ---- enter, leave, keys ---------------------------------------------------------------------

void TMapEditor::RectMouseEnter() {
  UpdateCommands();
  ShowDisplayOrder(workspace_.CurrentIndex());
}

void TMapEditor::RectMouseLeave() {
  c_.SBEditLat->clear();
  c_.SBEditLon->clear();
}

void TMapEditor::ShowPointerPosition(const GeoPoint& p) {
  c_.SBEditLat->setText(QString::fromStdString(io::Format("%.4f", p.lat)));
  c_.SBEditLon->setText(QString::fromStdString(io::Format("%.4f", p.lon)));
}

// Keys on the map edit nothing; a box telling each key's code would stand in
// the way of every key press.
void TMapEditor::RectKeyDown(uint16_t) {}

// ---- helpers of the handlers ----------------------------------------------------------------

void TMapEditor::ShowHand(float x, float y) {
  c_.HandIcon->move(static_cast<int>(x - kHandOffset), static_cast<int>(y - kHandOffset));
  c_.HandIcon->show();
  c_.HandIcon->raise();
  painter_.MapCanvas->setCursor(Qt::BlankCursor);
}

void TMapEditor::HideHand() {
  c_.HandIcon->hide();
  painter_.MapCanvas->setCursor(Qt::CrossCursor);
}

void TMapEditor::StretchRubberBand(float x, float y) {
  const QPointF a(PressPoint.x, PressPoint.y), b(x, y);
  painter_.RubberBand->setGeometry(QRectF(a, b).normalized().toRect());
}

void TMapEditor::ShowDisplayOrder(int32_t index) {
  const QSignalBlocker quiet(c_.ItemComboBox);
  c_.ItemComboBox->setCurrentIndex(index);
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
  painter_.SetScale(std::floor(c_.ScaleBar->Value()));
  const CanvasPosition at = painter_.GeoToCanvas(centre);
  painter_.SetViewport(at.x - w / 2, at.y - h / 2);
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
  c_.ScaleBar->SetValue(ZoomOutValue(c_.ScaleBar->Value()));
}

void TMapEditor::OriginSpinBoxChange() {
  painter_.OriginLon = c_.OriginSpinBox->value();
  painter_.RedrawMap();
}

void TMapEditor::OriginRefused(const std::string& typed) {
  int32_t unused = 0;
  std::string problem;
  if (!ReadIntegerField(typed, unused, &problem)) ui::Ui().ErrorBox(problem);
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
  EditorMode = SettleEditorMode(PreviousEditorMode, workspace_.CurrentElement() != nullptr, NodeElement() != nullptr);
}
