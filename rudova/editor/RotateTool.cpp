// The rotate tool and velocity placement: arming the tool at a typed Euler
// pole, the drag that turns a preview of the current element about it, and
// the release that makes the turn a new finite rotation of the element's
// plate at the map age (a pending edit, rudova/model/PendingRotationEdit.h);
// and the presses that place velocity locations for the velocity field form.
//
// While a rotation runs, the map painter draws into its preview layer
// (TMapPainter::BeginPreview).
#include <QLineEdit>
#include <new>

#include "kinematics/RotationTree.h"
#include "platform/forms/MapCanvas.h"
#include "platform/forms/Picture.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "rudova/core/EditorModes.h"
#include "rudova/core/RotateToolGeometry.h"
#include "rudova/editor/MapEditor.h"
#include "rudova/map/MapPainter.h"
#include "rudova/model/RotationModelView.h"
#include "rudova/tools/VelocityFieldForm.h"

namespace {

constexpr const char* kNoMemory = "Memory allocation error - unable to proceed";
constexpr const char* kNoArrow = "Error while creating new velocity vector - Unable to proceed";

// The pole marker's point lies 40 pixels right of and below its corner.
constexpr int kPoleMarkerOffset = 40;

QString TwoDecimals(double value) { return QString::fromStdString(io::FormatFixed(value, 2)); }

// A pole edit's number at arming: an empty edit is 0 and shows it. A text that
// is no number gets the framework's conversion box: false.
bool ArmingNumber(QLineEdit* edit, double* value) {
  if (edit->text().isEmpty()) {
    *value = 0;
    edit->setText(TwoDecimals(0));
    return true;
  }
  try {
    *value = io::StrToFloat(edit->text().toStdString());
    return true;
  } catch (const io::ConvertError& e) {
    ui::Ui().ErrorBox(e.what());
    return false;
  }
}

PoleRotation AsPole(const FiniteRotation& r) { return {r.poleLat, r.poleLon, r.angle}; }

}  // namespace

// ---- arming and the typed pole -------------------------------------------------------

void TMapEditor::RotateObjectClick() {
  const Element* e = workspace_.CurrentElement();
  if (!e || e->kind == kScalarField) return;
  double lat = 0, lon = 0;
  if (!ArmingNumber(c_.EulerPoleLat, &lat)) return;
  ToolRotation.poleLat = lat;
  if (!ArmingNumber(c_.EulerPoleLon, &lon)) return;
  ToolRotation.poleLon = lon;
  // A pole the typing check refused still stands in the edits: it is refused
  // again here rather than turned about.
  if (const char* refused = PoleRangeError(lat, &lon)) {
    ToolRotation.poleLat = ToolRotation.poleLon = 0;
    ui::Ui().BeepMessage(refused);
    return;
  }
  ToolRotation.angle = 0;
  c_.EulerPoleAng->setText(TwoDecimals(0));
  const CanvasPosition marker = painter_.GeoToCanvas({lat, lon});
  c_.EulerLocation->move(static_cast<int>(marker.x) - kPoleMarkerOffset,
                         static_cast<int>(marker.y) - kPoleMarkerOffset);
  c_.EulerLocation->show();
  c_.EulerLocation->raise();
  EditorMode = EditorState::RotateArmed;
}

void TMapEditor::ShowToolAtMapAge() {
  // A drag under way shows its own turn; otherwise the turn shown was made at
  // the age before, and at this one the tool has turned nothing yet.
  if (EditorMode == EditorState::Rotating || c_.EulerPoleAng->text().isEmpty()) return;
  ToolRotation.angle = 0;
  c_.EulerPoleAng->setText(TwoDecimals(0));
}

void TMapEditor::EnablePoleEdits(bool on) {
  for (QLineEdit* edit : {c_.EulerPoleLat, c_.EulerPoleLon, c_.EulerPoleAng}) edit->setEnabled(on);
}

void TMapEditor::EulerPoleTyping() {
  // Runs once a value is complete (Enter, or the edit left), so that the
  // keystrokes of "95" never set a pole of 9. A text that is no number sets
  // nothing; an empty edit keeps its value.
  double lat = ToolRotation.poleLat, lon = ToolRotation.poleLon;
  if (!c_.EulerPoleLat->text().isEmpty() && !io::TryStrToFloat(c_.EulerPoleLat->text().toStdString(), lat)) return;
  if (!c_.EulerPoleLon->text().isEmpty() && !io::TryStrToFloat(c_.EulerPoleLon->text().toStdString(), lon)) return;
  if (const char* refused = PoleRangeError(lat, &lon)) {
    ToolRotation.poleLat = ToolRotation.poleLon = 0;
    ui::Ui().BeepMessage(refused);
    return;
  }
  ToolRotation.poleLat = lat;
  ToolRotation.poleLon = lon;
}

// ---- the drag ------------------------------------------------------------------------------

void TMapEditor::PreparePreviewElement() {
  Element& preview = PreviewElement;
  const Element* e = workspace_.CurrentElement();
  if (preview.image) {
    preview.image->Release();
    preview.image = nullptr;
  }
  preview.points.Clear();
  preview.anchorLat = e->anchorLat;
  preview.anchorLon = e->anchorLon;
  preview.kind = e->kind;
  preview.symbolSize = e->symbolSize;
  preview.penWidth = e->penWidth;
  preview.penType = e->penType;
  preview.penColor = e->penColor;
  preview.symbolShape = e->symbolShape;
  preview.plateId = e->plateId;
  preview.width = e->width;
  preview.height = e->height;
  preview.fillColor = 0;  // a turned block shows its outline over the map
  preview.visible = 1;
  if (e->image) {
    preview.image = new (std::nothrow) forms::Picture(painter_.MapCanvas);
    if (!preview.image) return;  // a spot's preview then shows no symbol
    preview.image->SetBitmap(e->image->Bitmap());
    preview.image->SetHitTest(false);
    const int size = e->symbolSize > 0 ? e->symbolSize : 0;
    painter_.MapCanvas->PlaceItem(preview.image, 0, 0, size, size);
  }
}

void TMapEditor::BeginRotation(const GeoPoint& p, float x, float y) {
  ShowHand(x, y);
  RotateStart = p;
  const ToolCircle circle = StartToolCircle(GeoPoint(ToolRotation.poleLat, ToolRotation.poleLon), p);
  StartRadius = circle.startRadius;
  CircleCentre[0] = circle.centre.x;
  CircleCentre[1] = circle.centre.y;
  CircleCentre[2] = circle.centre.z;
  StartArm[0] = circle.arm.x;
  StartArm[1] = circle.arm.y;
  StartArm[2] = circle.arm.z;
  PreparePreviewElement();

  painter_.BeginPreview();
  c_.HandIcon->raise();

  // The plate's rotation relative to its fixed plate (what the FRP edits
  // show) and F, the fixed plate's total rotation; zero for what the tree
  // does not hold (the anchor plate, a plate without rotations).
  const int32_t plate = workspace_.CurrentElement()->plateId;
  const PoleRotation own = RelativePlateRotation(&workspace_.RotationTree, plate);
  PlateRotation = FiniteRotation();
  PlateRotation.poleLat = own.poleLat;
  PlateRotation.poleLon = own.poleLon;
  PlateRotation.angle = own.angle;
  rotationFixedTotal_ = FixedPlateTotalRotation(&workspace_.RotationTree, plate);
  // A release without a move leaves the plate where it is.
  rotatedPlate_ = AsPole(PlateRotation);
  EditorMode = EditorState::Rotating;
}

void TMapEditor::DragRotation(const GeoPoint& p, float x, float y) {
  ShowHand(x, y);
  const GeoPoint pole(ToolRotation.poleLat, ToolRotation.poleLon);
  ToolCircle circle;
  circle.startRadius = StartRadius;
  circle.centre = {CircleCentre[0], CircleCentre[1], CircleCentre[2]};
  circle.arm = {StartArm[0], StartArm[1], StartArm[2]};
  double angle = 0;
  if (!SweptAngle(pole, circle, p, &angle)) return;
  ToolRotation.angle = angle;
  c_.EulerPoleAng->setText(TwoDecimals(angle));

  rotatedPlate_ = TurnedPlateRotation(AsPole(PlateRotation), rotationFixedTotal_, AsPole(ToolRotation));
  model_.ShowFRP(rotatedPlate_);

  // The preview is the current element's geometry, as the map shows it now,
  // turned by the tool.
  const RotationMatrix tool(ToolRotation);
  Element& preview = PreviewElement;
  const Element* e = workspace_.CurrentElement();
  if (e->kind == kSpot) {
    GeoPoint anchor(e->anchorLat, e->anchorLon);
    tool.Apply(&anchor);
    preview.anchorLat = anchor.lat;
    preview.anchorLon = anchor.lon;
  } else if (HasPoints(e->kind)) {
    preview.points.Clear();
    for (const Node<GeoPoint>* n = e->points.head; n; n = n->next) {
      GeoPoint* turned = new (std::nothrow) GeoPoint(*n->data);
      if (turned) preview.points.Append(turned);
      if (!turned || preview.points.status != ContainerStatus::Ok) {
        delete turned;
        ui::Ui().Message(kNoMemory, "", ui::Icon::None);
        return;
      }
      tool.Apply(turned);
    }
    AnchorOnFirstPoint(&preview);
  }
  painter_.PreviewLayer->ClearBitmap(0);
  painter_.DrawElement(&preview, painter_.kOrdinaryMode);
}

void TMapEditor::EndRotation() {
  HideHand();
  c_.EulerLocation->hide();
  EditorMode = EditorState::Selected;
  if (PreviewElement.image) {
    PreviewElement.image->Release();
    PreviewElement.image = nullptr;
  }
  PreviewElement.points.Clear();
  painter_.EndPreview();

  model_.StoreEditedRotation(rotatedPlate_);
  if (!model_.ReconstructAll()) {
    // The rotation stays stored.
    ui::Ui().Message(kReconstructionFailed, "", ui::Icon::None);
    return;
  }
  painter_.RedrawMap();
}

// ---- velocity placement -----------------------------------------------------------------

void TMapEditor::PlaceVelocityLocation(const GeoPoint& p) {
  auto* arrow = new (std::nothrow) Element;
  if (!arrow) {
    ui::Ui().BeepMessage(kNoArrow);
    return;
  }
  arrow->image = new (std::nothrow) forms::Picture(painter_.MapCanvas);
  if (!arrow->image) {
    delete arrow;
    ui::Ui().BeepMessage(kNoArrow);
    return;
  }
  arrow->image->hide();
  arrow->image->SetBitmap(c_.VectorImage->Bitmap());
  arrow->anchorLat = p.lat;
  arrow->anchorLon = p.lon;
  // The arrow's width is set before the form sizes the arrow from it.
  arrow->kind = kSpot;
  arrow->symbolShape = 4;
  arrow->width = static_cast<float>(c_.VectorImage->Bitmap().width());
  // A refused location (the form has said why) would belong to no list and
  // leave its arrow on the map where nothing can reach it: it goes.
  if (!velocityField_ || !velocityField_->AddLocation(arrow)) {
    DisposeElement(arrow);
    return;
  }
  arrow->image->SetHitTest(false);
  painter_.MapCanvas->PlaceItem(arrow->image, 0, 0, arrow->width, arrow->height);
  arrow->symbolSize = 0;
  painter_.DrawSpot(arrow, painter_.kOrdinaryMode);
}
