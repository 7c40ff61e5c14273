// The Edit menu's Object and Selection commands and the display order: adding
// and removing elements, starting a node selection, and the node clipboard
// (copy, cut, delete and paste of the selected points of the current
// lineament or block).
//
// DisplayedElements and PresentDayElements change together at the same index,
// and ItemComboBox holds one label "#%5d" per position, so that its index is
// always the workspace's CurrentIndex.
#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>
#include <new>

#include "platform/forms/Picture.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "rudova/core/EditorModes.h"
#include "rudova/core/NodeClipboard.h"
#include "rudova/editor/MapEditor.h"
#include "rudova/map/MapPainter.h"
#include "rudova/model/RotationModelView.h"
#include "rudova/project/ProjectCommands.h"
#include "rudova/tools/ArcOptions.h"
#include "rudova/tools/ObjectProperties.h"

namespace {

constexpr const char* kNoMemory = "Memory allocation error - unable to proceed";
constexpr const char* kCannotCreate = "Error while creating new object - Unable to proceed";

QString PositionLabel(int32_t position) { return QString::fromStdString(io::Format("#%5d", position)); }

}  // namespace

Element* TMapEditor::NodeElement() const {
  Element* e = workspace_.CurrentElement();
  return e && HasPoints(e->kind) ? e : nullptr;
}

void TMapEditor::CloseElementProperties() {
  if (properties_ && properties_->isVisible()) properties_->close();
}

// ---- elements ---------------------------------------------------------------------------

void TMapEditor::RemoveCurrentElement() {
  if (!workspace_.CurrentElement()) return;
  const int32_t index = workspace_.CurrentIndex();
  workspace_.ClearCurrent();
  DisposeElement(workspace_.DisplayedElements.RemoveAt(index));
  DisposeElement(workspace_.PresentDayElements.RemoveAt(index));
  // The selected points and the rotation edits were the removed element's.
  SelectedNodes.Clear();
  model_.EnableRotationEdits(false);
  {
    const QSignalBlocker quiet(c_.ItemComboBox);
    c_.ItemComboBox->removeItem(workspace_.DisplayedElements.Count());
  }
  ShowDisplayOrder(-1);
  EditorMode = EditorState::Idle;
  UpdateCommands();
  painter_.RedrawMap();
}

void TMapEditor::AddNewClick() {
  auto* element = new (std::nothrow) Element;
  if (!AppendOwned(workspace_.DisplayedElements, element)) {
    ui::Ui().BeepMessage(kCannotCreate);
    return;
  }
  const int32_t index = workspace_.DisplayedElements.Count() - 1;
  if (!AppendOwned(workspace_.PresentDayElements, new (std::nothrow) Element)) {
    delete workspace_.DisplayedElements.RemoveAt(index);
    ui::Ui().BeepMessage(kCannotCreate);
    return;
  }
  workspace_.SetCurrent(index);
  CurrentNode = -1;
  SelectedNodes.Clear();
  EditorMode = EditorState::Selected;
  UpdateCommands();
  {
    const QSignalBlocker quiet(c_.ItemComboBox);
    c_.ItemComboBox->addItem(PositionLabel(index + 1));
  }
  ShowDisplayOrder(index);
  // The element is placed by its first press on the map; nothing to draw yet.
  if (properties_) properties_->show();
}

void TMapEditor::RemoveCurrentClick() {
  if (!workspace_.CurrentElement()) return;
  RemoveCurrentElement();
  CloseElementProperties();
  // No commit follows for an element that is gone: the change is marked here.
  project_.MarkModified();
}

void TMapEditor::RemoveAllClick() {
  if (workspace_.DisplayedElements.Count() == 0) return;
  if (ui::Ui().AskYesNo("Current data set will be destroyed - Are you sure?", "", ui::Icon::Information) !=
      ui::Answer::Yes)
    return;
  if (painter_.DrawLayer) painter_.DrawLayer->ClearBitmap(0);
  workspace_.ClearCurrent();
  DisposeElements(&workspace_.DisplayedElements);
  model_.EnableRotationEdits(false);
  EditorMode = EditorState::Idle;
  UpdateCommands();
  DisposeElements(&workspace_.PresentDayElements);
  painter_.RedrawMap();
  CloseElementProperties();
  {
    const QSignalBlocker quiet(c_.ItemComboBox);
    c_.ItemComboBox->clear();
  }
  project_.MarkModified();
}

void TMapEditor::SelectNodesClick() {
  if (!NodeElement()) return;
  SelectedNodes.Clear();
  painter_.RedrawMap();
  EditorMode = EditorState::NodeBox;
}

void TMapEditor::PopulateClick() {
  if (!arcOptions_) return;
  arcOptions_->SetSettings(AutoFill != 0, Max_Gap);
  arcOptions_->exec();
}

// Runs on the user's choice only: the editor sets the index with the
// handler held back (ShowDisplayOrder).
namespace {

// Node `from` of `list` moved so that it stands at index `to`.
void MoveToIndex(XList<Element>& list, int32_t from, int32_t to) {
  Node<Element>* n = list.Seek(from);
  Node<Element>* at = to > from ? list.Seek(to + 1) : list.Seek(to);  // null: the tail
  list.MoveBefore(n, at);
}

}  // namespace

void TMapEditor::ItemComboBoxChange() {
  if (!c_.ItemComboBox->isEnabled() || !workspace_.CurrentElement()) return;
  const int32_t v = c_.ItemComboBox->currentIndex();
  if (v < 0 || v >= workspace_.DisplayedElements.Count()) return;
  const int32_t index = workspace_.CurrentIndex();
  if (v != index) {
    // Later in the list is drawn over the others and wins a press. The pair
    // is relinked in place: nothing is allocated, so running out of memory
    // cannot drop it from one list and leave the lists out of step.
    MoveToIndex(workspace_.DisplayedElements, index, v);
    MoveToIndex(workspace_.PresentDayElements, index, v);
    workspace_.SetCurrent(v);
    painter_.RedrawMap();
  }
  project_.MarkModified();
}

// ---- node clipboard -------------------------------------------------------------------------

void TMapEditor::CopySelClick() {
  Element* e = NodeElement();
  if (!e) return;
  NodeClipboard.Clear();
  if (!CopySelectedPoints(e->points, SelectedNodes, &NodeClipboard)) ui::Ui().BeepMessage(kNoMemory);
  SelectedNodes.Clear();
  painter_.RedrawMap();
}

int32_t TMapEditor::TakeSelection(Element* e, XList<GeoPoint>* taken) {
  NodeClipboard.Clear();
  const int32_t lowest = TakeSelectedPoints(e->points, SelectedNodes, taken);
  SelectedNodes.Clear();
  if (e->points.Count() == 0) {
    RemoveCurrentElement();
    CloseElementProperties();
  } else if (lowest >= 0) {
    CurrentNode = std::max(lowest - 1, 0);
    // Taken at the head: the anchor, where a lone point is drawn, moves along.
    AnchorOnFirstPoint(e);
    model_.SyncPresentDayCopy();
  }
  painter_.RedrawMap();
  return lowest;
}

void TMapEditor::CutSelClick() {
  Element* e = NodeElement();
  if (!e) return;
  TakeSelection(e, &NodeClipboard);
  project_.MarkModified();
}

void TMapEditor::DeleteSelClick() {
  Element* e = NodeElement();
  if (!e) return;
  // Points gone are a change to save, whether or not a commit follows.
  if (TakeSelection(e, nullptr) >= 0) project_.MarkModified();
}

void TMapEditor::PasteSelClick() {
  Element* e = NodeElement();
  if (!e) return;
  const int32_t before = e->points.Count();
  if (!PastePoints(e->points, NodeClipboard, &CurrentNode)) ui::Ui().BeepMessage(kNoMemory);
  // Pasted at the head: the anchor, where a lone point is drawn, moves along.
  AnchorOnFirstPoint(e);
  model_.SyncPresentDayCopy();
  painter_.RedrawMap();
  if (e->points.Count() != before) project_.MarkModified();
}
