// Pending rotation edits: the FRP edits OLat, OLon and OVel of the lateral
// tool bar, the edits they record, and how Update Rotation Model writes them
// into the grid (PendingRotationEdit.h).
#include "rudova/model/PendingRotationEdit.h"

#include <QLineEdit>
#include <new>

#include "kinematics/NumberFields.h"
#include "kinematics/RotationModel.h"
#include "kinematics/RotationTree.h"
#include "platform/forms/Grid.h"
#include "platform/io/Numbers.h"
#include "platform/io/TextEncoding.h"
#include "platform/ui/Interaction.h"
#include "rudova/core/RotateToolGeometry.h"
#include "rudova/core/RotationRules.h"
#include "rudova/editor/MapEditor.h"
#include "rudova/map/MapPainter.h"
#include "rudova/model/RotationModelFile.h"
#include "rudova/model/RotationModelView.h"

namespace {

// The FRP boxes as their messages name them.
constexpr const char* kFRPLatitude = "FRP pole latitude";
constexpr const char* kFRPLongitude = "FRP pole longitude";
constexpr const char* kFRPAngle = "FRP angle";

// The FRP box's number. Text that is no number (empty, "nan", "1e999",
// "abc") gets the number message naming the box: false.
bool EditNumber(const QLineEdit* edit, const char* box, double& value) {
  std::string problem;
  if (ReadNumberField(edit->text().toStdString(), NumberRange::Any, value, &problem)) return true;
  ui::Ui().ErrorBox(FieldProblem(box, problem));
  return false;
}

const ModelNode* FindModelNode(const XList<ModelNode>& model, int32_t plate) {
  for (const Node<ModelNode>* n = model.head; n; n = n->next)
    if (n->data->plateId == plate) return n->data;
  return nullptr;
}

bool HasItemAt(const ModelNode& node, double age) {
  for (const Node<ModelItem>* m = node.items.head; m; m = m->next)
    if (m->data->age == age) return true;
  return false;
}

// The first data row of the plate at the age, or 0.
int FindGridRow(const forms::Grid& grid, int32_t plate, double age) {
  for (int r = 1; r < grid.RowCount(); ++r) {
    int32_t pid = 0;
    if (grid.TryCellInt(kPidCol, r, pid) && pid == plate && grid.CellFloat(kAgeCol, r) == age) return r;
  }
  return 0;
}

}  // namespace

PendingRotationEdit* FindPendingEdit(XList<PendingRotationEdit>* edits, int32_t plate, double age) {
  for (Node<PendingRotationEdit>* n = edits->head; n; n = n->next)
    if (n->tag == plate && n->data->age == age) return n->data;
  return nullptr;
}

void TRotationModelView::ShowElementFRP() {
  const Element* e = workspace_.CurrentElement();
  if (!e) return;
  ShowFRP(RelativePlateRotation(&workspace_.RotationTree, e->plateId));
  EnableRotationEdits(true);
}

void TRotationModelView::ShowFRP(const PoleRotation& r) {
  c_.OLat->setText(QString::fromStdString(io::FormatFixed(r.poleLat, 2)));
  c_.OLon->setText(QString::fromStdString(io::FormatFixed(r.poleLon, 2)));
  c_.OVel->setText(QString::fromStdString(io::FormatFixed(r.angle, 2)));
}

void TRotationModelView::EnableRotationEdits(bool on) {
  for (QLineEdit* edit : {c_.OLat, c_.OLon, c_.OVel}) edit->setEnabled(on);
  editor_.EnablePoleEdits(on);
}

void TRotationModelView::ClearFRPEdits() {
  // Set, not cleared: clear() leaves the edit modified, and the box that has
  // the focus then finished its edit on the empty text, told as no number.
  for (QLineEdit* edit : {c_.OLat, c_.OLon, c_.OVel}) edit->setText(QString());
}

void TRotationModelView::FRPTyping() {
  // Runs once a value is complete (Enter, or the edit left): the keystrokes
  // of "95" never store a rotation of 9. Whatever is refused below is told,
  // and nothing is stored.
  const Element* e = workspace_.CurrentElement();
  if (!e) return;
  PoleRotation typed;
  if (!EditNumber(c_.OLat, kFRPLatitude, typed.poleLat) || !EditNumber(c_.OLon, kFRPLongitude, typed.poleLon) ||
      !EditNumber(c_.OVel, kFRPAngle, typed.angle))
    return;
  // 190 passes as -170; what is stored is the value as typed.
  double lon = typed.poleLon;
  if (const char* refused = PoleRangeError(typed.poleLat, &lon)) {
    ui::Ui().BeepMessage(refused);
    return;
  }
  // A rotation the model's rule refuses (an angle of 500) is refused here:
  // stored, it would move the plate and then fail every update and save. The
  // latitude has passed the stricter check above; the longitude passed it
  // taken round once (400 as 40), which the model does not do.
  if (!ValidateRotationPole(e->plateId, typed.poleLat, typed.poleLon, typed.angle)) {
    const bool angle = !(typed.angle > -180 && typed.angle < 180);
    const QLineEdit* box = angle ? c_.OVel : c_.OLon;
    ui::Ui().BeepMessage(
        WithDetail(angle ? "Bad FRP angle value - Unable to proceed" : "Bad FRP pole longitude value - Unable to proceed",
                   FieldProblem(angle ? kFRPAngle : kFRPLongitude,
                                "'" + io::ShownText(box->text().toStdString()) + "' is out of range " +
                                    (angle ? "(-180 to 180, both excluded)" : "(-180 to 360, 360 excluded)"))));
    return;
  }
  StoreEditedRotation(typed);
  if (!ReconstructAll()) {
    ui::Ui().Message(kReconstructionFailed, "", ui::Icon::None);
    return;
  }
  painter_.RedrawMap();
}

void TRotationModelView::StoreEditedRotation(const PoleRotation& rotation) {
  const double t = workspace_.Age();
  const Element* e = workspace_.CurrentElement();
  if (t == 0 || !e) return;
  const PendingRotationEdit typed{t, rotation.poleLat, rotation.poleLon, rotation.angle};

  const int32_t plate = e->plateId;
  PendingRotationEdit* edit = FindPendingEdit(&PendingEdits, plate, t);
  if (!edit) {
    edit = new (std::nothrow) PendingRotationEdit;
    if (!AppendOwned(PendingEdits, edit)) {
      ui::Ui().Message("Unable to update rotation model", "", ui::Icon::None);
      return;
    }
    PendingEdits.SetTag(plate);  // Append left the cursor on the new node
  }
  *edit = typed;

  // The tree moves the plate at once; the model waits for Update Rotation Model.
  if (FiniteRotation* node = FindPlateInTree(&workspace_.RotationTree, plate)) {
    node->poleLat = typed.lat;
    node->poleLon = typed.lon;
    node->angle = typed.angle;
  }
}

void TRotationModelView::ApplyPendingRotationEdits() {
  for (Node<PendingRotationEdit>* n = PendingEdits.head; n; n = n->next) {
    const PendingRotationEdit& e = *n->data;
    const int32_t plate = n->tag;
    const ModelNode* node = FindModelNode(workspace_.RotationModel, plate);
    if (!node) {
      const std::string discarded = io::Format(
          "Current rotation model does not include an entry for plate %d - Any change will be discarded", plate);
      ui::Ui().Message(discarded, "", ui::Icon::None);
      continue;
    }
    if (!HasItemAt(*node, e.age)) {
      const std::string discarded = io::Format(
          "Current rotation model does not include an entry for plate %d at age %.1f Ma - Any change will be "
          "discarded",
          plate, e.age);
      ui::Ui().Message(discarded, "", ui::Icon::None);
      continue;
    }
    grid_->BeginUpdate();
    const int row = FindGridRow(*grid_, plate, e.age);
    if (row > 0) {
      grid_->SetCellFloat(kLatCol, row, e.lat);
      grid_->SetCellFloat(kLonCol, row, e.lon);
      grid_->SetCellFloat(kAngCol, row, e.angle);
      grid_->WidenColumnsToText();  // "%g" writes up to 15 digits
    }
    grid_->EndUpdate();
    // The row was changed or deleted in the grid since the model was built:
    // the edit has nowhere to go, and the user must know it is lost.
    if (row == 0) {
      const std::string discarded = io::Format(
          "Rotation model grid does not include a row for plate %d at age %.1f Ma - Any change will be "
          "discarded",
          plate, e.age);
      ui::Ui().Message(discarded, "", ui::Icon::None);
    }
  }
  // Each edit is in the grid now or was reported as discarded. Kept, it would
  // be written again over the grid at the next attempt, after a failed update
  // (a bad pole, a bad cell) that the user has put right in the grid.
  PendingEdits.Clear();
}
