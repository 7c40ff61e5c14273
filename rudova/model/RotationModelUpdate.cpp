// Edit > Update Rotation Model: the grid RotationGrid, the editable copy of
// the rotation model, becomes RotationModel again; then the tree and the tree
// view at the map age and the map follow it.
#include <QTreeWidget>
#include <memory>
#include <new>
#include <vector>

#include "kinematics/RotationModel.h"
#include "kinematics/RotationTree.h"
#include "platform/forms/Grid.h"
#include "platform/io/Numbers.h"
#include "platform/io/TextEncoding.h"
#include "platform/ui/Interaction.h"
#include "rudova/core/RotationRules.h"
#include "rudova/map/MapPainter.h"
#include "rudova/model/RotationModelFile.h"
#include "rudova/model/RotationModelView.h"
#include "rudova/project/ProjectCommands.h"

namespace {

enum class GridRead { Ok, BadCell, NoMemory };

// Reads the grid's rows into `model` (empty), one node for each run of rows
// of one plate, as the file loader does with lines, and the row of each
// rotation into `rows`. Rows of blanks alone are no rotation and are passed
// over. Plate cells must hold an integer; number cells a number, or nothing
// for 0. A cell that does not gives BadCell with the message naming it in
// `error`; the rows read so far stay in `model` for the caller to free.
GridRead ReadRotationGrid(const forms::Grid& grid, XList<ModelNode>* model, std::vector<int64_t>* rows,
                          std::string* error) {
  auto bad = [&](int col, int row) {
    *error = io::Format("Bad value '%s' in row %d, column %s of the rotation model - Unable to proceed",
                        io::ShownText(grid.Cell(col, row)).c_str(), row, grid.Cell(col, 0).c_str());
    return GridRead::BadCell;
  };
  auto number = [&](int col, int row, double& value) {
    value = 0;
    const std::string text = grid.Cell(col, row);
    return text.find_first_not_of(" \t") == std::string::npos || grid.TryCellFloat(col, row, value);
  };

  ModelNode* node = nullptr;
  for (int r = 1; r < grid.RowCount(); ++r) {
    if (grid.IsBlankRow(r)) continue;
    int32_t pid = 0;
    if (!grid.TryCellInt(kPidCol, r, pid)) return bad(kPidCol, r);
    std::unique_ptr<ModelItem> item(new (std::nothrow) ModelItem);
    if (!item) return GridRead::NoMemory;
    if (!number(kAgeCol, r, item->age)) return bad(kAgeCol, r);
    if (!number(kLatCol, r, item->lat)) return bad(kLatCol, r);
    if (!number(kLonCol, r, item->lon)) return bad(kLonCol, r);
    if (!number(kAngCol, r, item->angle)) return bad(kAngCol, r);
    if (!grid.TryCellInt(kRefCol, r, item->fixedPlateId)) return bad(kRefCol, r);
    item->comment = grid.Cell(kCommentCol, r);

    if (!node || node->plateId != pid) {
      node = new (std::nothrow) ModelNode(pid);
      if (!AppendOwned(*model, node)) return GridRead::NoMemory;
    }
    if (!AppendOwned(node->items, item.release())) return GridRead::NoMemory;
    rows->push_back(r);
  }
  return GridRead::Ok;
}

}  // namespace

bool TRotationModelView::UpdateRotationModel() {
  ApplyPendingRotationEdits();
  // A grid of one empty row (a new project's) holds no model to apply.
  if (grid_->RowCount() == 2 && grid_->IsBlankRow(1)) {
    MarkRotationGridApplied();
    return true;
  }

  // The grid's model replaces RotationModel only once it is read, valid and
  // built into a tree: a refused update leaves the model, the tree (with its
  // pending edits) and the view as they were.
  XList<ModelNode> model;
  RotationPlaces places{"row", " of the rotation model", {}};
  std::string error;
  switch (ReadRotationGrid(*grid_, &model, &places.numbers, &error)) {
    case GridRead::Ok:
      break;
    case GridRead::BadCell:
      ClearRotationModel(&model);
      ui::Ui().BeepMessage(error);
      return false;
    case GridRead::NoMemory:
      ClearRotationModel(&model);
      ui::Ui().Message(kRotationTreeError, "", ui::Icon::None);
      return false;
  }
  const ModelRefusal refusal = AdoptModel(&model, &places, &error);
  ClearRotationModel(&model);  // the model replaced, or the one refused
  switch (refusal) {
    case ModelRefusal::None:
      break;
    case ModelRefusal::NoMemory:
      ui::Ui().Message(kRotationTreeError, "", ui::Icon::None);
      return false;
    case ModelRefusal::Invalid:
    case ModelRefusal::NoTree:
      ui::Ui().BeepMessage(error);
      return false;
  }
  MarkRotationGridApplied();

  if (!ReconstructAll()) {
    ui::Ui().Message(kReconstructionFailed, "", ui::Icon::None);
    return false;
  }
  painter_.RedrawMap();
  project_.MarkModified();
  return true;
}

TRotationModelView::ModelRefusal TRotationModelView::AdoptModel(XList<ModelNode>* model,
                                                                const RotationPlaces* places, std::string* error) {
  QTreeWidgetItem* root = NewTreeRoot();
  if (!root) {
    if (error) *error = kRotationTreeError;
    return ModelRefusal::NoMemory;
  }
  workspace_.RotationModel.Swap(*model);  // `model` holds the previous one from here
  if (!ValidateRotationModel(error, places)) {
    workspace_.RotationModel.Swap(*model);
    delete root;
    return ModelRefusal::Invalid;
  }
  // A model without rotations has no tree: every element stays where it is.
  if (!workspace_.BuildTree(error)) {
    workspace_.RotationModel.Swap(*model);
    delete root;
    std::string previous;
    workspace_.BuildTree(&previous);  // the previous model's tree again
    return ModelRefusal::NoTree;
  }
  treeView_->clear();
  TreeRoot = root;
  treeView_->addTopLevelItem(TreeRoot);
  FillWholeRotationTreeView();
  return ModelRefusal::None;
}

void TRotationModelView::UpdateModelClick() { UpdateRotationModel(); }

int TRotationModelView::RotationGridRowCount() const { return grid_->RowCount(); }

void TRotationModelView::FinishGridEdit() { grid_->CommitEdit(); }

bool TRotationModelView::HasUnappliedRotationEdits() const {
  return PendingEdits.Count() > 0 || grid_->ExportedText(true) != appliedGridText_;
}

bool TRotationModelView::HasRotationEditsToSave() const {
  return PendingEdits.Count() > 0 || grid_->ExportedText(true) != keptGridText_;
}

void TRotationModelView::MarkRotationGridApplied() { appliedGridText_ = keptGridText_ = grid_->ExportedText(true); }

void TRotationModelView::ClearRotationGrid() {
  grid_->SetRowCount(1);  // no cell of the rows before stays
  grid_->SetRowCount(2);
  MarkRotationGridApplied();
}

void TRotationModelView::RotationGridCellEditDone(int col, int row) {
  if (col != kCommentCol) return;
  const std::string comment = grid_->Cell(col, row);
  if (comment.find_first_not_of(" \t") == std::string::npos || comment[0] == '!') return;
  grid_->SetCell(col, row, "!" + comment);
}

void TRotationModelView::RotationGridCanDeleteRow(int, bool& allowed) {
  // The grid keeps its header row and at least one row below it.
  allowed = grid_->RowCount() != 2;
}
