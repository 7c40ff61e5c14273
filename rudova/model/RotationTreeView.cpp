// The tree view of the "Rotation Model" tab: RotationTree at the map age, one
// item per plate below its fixed plate's item, under the root item
// "000 - Finite Rotations" (the anchor plate).
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <algorithm>
#include <new>

#include "kinematics/RotationTree.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "rudova/model/RotationModelView.h"

QTreeWidgetItem* TRotationModelView::NewTreeRoot() {
  return new (std::nothrow) QTreeWidgetItem(QStringList{"000 - Finite Rotations"});
}

void TRotationModelView::FillRotationTreeView(QTreeWidgetItem* parent) {
  const FiniteRotation* data = workspace_.RotationTree.Current();
  if (!data || !parent) return;  // the tree's root (anchor plate) or no node
  // A zero angle reads 0.00, not -0.00.
  const std::string text = io::Format("%d (", data->movingPlateId) + io::FormatFixed(data->poleLat, 2) + "," +
                           io::FormatFixed(data->poleLon, 2) + "," + io::FormatFixed(data->angle, 2) + ")";
  auto* item = new (std::nothrow) QTreeWidgetItem(QStringList{QString::fromStdString(text)});
  if (!item) return;
  parent->addChild(item);
  workspace_.RotationTree.Descend();
  while (workspace_.RotationTree.status == ContainerStatus::Ok) {
    FillRotationTreeView(item);
    workspace_.RotationTree.NextSibling();
  }
  workspace_.RotationTree.Ascend();
}

void TRotationModelView::FillWholeRotationTreeView() {
  if (!TreeRoot) return;
  workspace_.RotationTree.Reset();
  if (workspace_.RotationTree.status != ContainerStatus::Ok) return;
  workspace_.RotationTree.Descend();
  while (workspace_.RotationTree.status == ContainerStatus::Ok) {
    FillRotationTreeView(TreeRoot);
    workspace_.RotationTree.NextSibling();
  }
  // Every plate's rotation at the age in view, without unfolding by hand.
  treeView_->expandAll();
  treeView_->resizeColumnToContents(0);
  treeTextWidth_ = treeView_->columnWidth(0);
  // A pane the user widened beyond its share stays so while the ages go by.
  FitRotationTreeView(false);
}

void TRotationModelView::FitRotationTreeView(bool mayNarrow) {
  QTreeWidget* view = treeView_;
  QSplitter* panes = c_.RotationSplitter;
  const int wanted = treeTextWidth_ + 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
  const int width = panes->width() - panes->handleWidth();
  if (width <= 0) return;  // not laid out yet: its first resize fits it
  // The grid keeps two thirds of the tab whatever the tree holds.
  const int share = width / 3;
  const int tree = std::min(wanted, share);
  view->setMinimumWidth(tree);
  const QList<int> sizes = panes->sizes();
  if (sizes.size() != 2) return;
  // Widened to its widest item as far as that goes; narrowed back to its
  // share when the tab was resized.
  const int shown = mayNarrow ? std::clamp(sizes[0], tree, share) : std::max(sizes[0], tree);
  if (shown != sizes[0]) panes->setSizes({shown, width - shown});
}

void TRotationModelView::RebuildRotationTreeView() {
  std::string error;
  const bool built = workspace_.BuildTree(&error);
  ShowRotationTreeView(built, error);
}

void TRotationModelView::ShowRotationTreeView(bool built, const std::string& error) {
  if (!FillRotationTreeViewQuietly(built)) {
    ui::Ui().Message(kRotationTreeError, "", ui::Icon::None);
    return;
  }
  // A project without a rotation model has no tree to build, and nothing is
  // wrong with it: its elements stay where they are at every age.
  if (!built && workspace_.RotationModel.Count() != 0) ui::Ui().BeepMessage(error);
}

bool TRotationModelView::FillRotationTreeViewQuietly(bool built) {
  treeView_->clear();
  TreeRoot = NewTreeRoot();
  if (!TreeRoot) return false;
  treeView_->addTopLevelItem(TreeRoot);
  if (built && workspace_.RotationModel.Count() != 0) FillWholeRotationTreeView();
  return true;
}
