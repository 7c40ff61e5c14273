/*
 * Narrows the list widget's itemChanged signal, which also reports text and other data, to real
 * changes of a check mark. Each item carries a copy of its last seen mark, and a signal counts
 * only when the two differ. Code that changes lines raises quiet_ around the change, which
 * silences OnChangeCheck but still lets the copy be updated, so the next click is compared with
 * the right state.
 */
#include "platform/forms/CheckListBox.h"

namespace forms {

namespace {

// The check state a line had when its change was last seen: itemChanged
// reports any change of a line, and only a check mark's is wanted.
constexpr int kShownCheckRole = Qt::UserRole + 1;

}  // namespace

CheckListBox::CheckListBox(QWidget* parent) : QListWidget(parent) {
  setAlternatingRowColors(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    const bool checked = item->checkState() == Qt::Checked;
    if (item->data(kShownCheckRole).toBool() == checked) return;
    // Storing the copy raises itemChanged again; that nested call finds both marks equal and
    // returns, which ends the recursion.
    item->setData(kShownCheckRole, checked);
    if (!quiet_ && OnChangeCheck) OnChangeCheck(row(item));
  });
}

void CheckListBox::AddLine(const std::string& text, bool checked) {
  quiet_ = true;
  auto* item = new QListWidgetItem(QString::fromStdString(text));
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  // A missing copy reads as false, so without this line the first text change of a checked line
  // would pass for a change of its mark.
  item->setData(kShownCheckRole, checked);
  addItem(item);
  quiet_ = false;
}

void CheckListBox::RemoveLine(int line) {
  quiet_ = true;
  delete takeItem(line);
  quiet_ = false;
}

void CheckListBox::MoveLine(int from, int to) {
  if (from < 0 || from >= count() || to < 0 || to >= count() || from == to) return;
  quiet_ = true;
  QListWidgetItem* item = takeItem(from);
  insertItem(to, item);
  quiet_ = false;
}

std::string CheckListBox::LineText(int line) const {
  const QListWidgetItem* i = item(line);
  return i ? i->text().toStdString() : std::string();
}

void CheckListBox::SetLineText(int line, const std::string& text) {
  if (QListWidgetItem* i = item(line)) {
    quiet_ = true;
    i->setText(QString::fromStdString(text));
    quiet_ = false;
  }
}

bool CheckListBox::Checked(int line) const {
  const QListWidgetItem* i = item(line);
  return i && i->checkState() == Qt::Checked;
}

void CheckListBox::SetChecked(int line, bool checked) {
  if (QListWidgetItem* i = item(line)) {
    quiet_ = true;
    i->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    quiet_ = false;
  }
}

int CheckListBox::Selected() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.front());
}

void CheckListBox::Select(int line) {
  if (line < 0 || line >= count()) {
    clearSelection();
    setCurrentRow(-1);
    return;
  }
  setCurrentRow(line, QItemSelectionModel::ClearAndSelect);
}

}  // namespace forms
