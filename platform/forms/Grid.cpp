#include "platform/forms/Grid.h"

#include <QHeaderView>

namespace forms {

Grid::Grid(QWidget* parent) : QTableWidget(parent) {
  verticalHeader()->setVisible(false);
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void Grid::SetColCount(int n) { setColumnCount(n < 0 ? 0 : n); }

void Grid::SetRowCount(int n) { setRowCount(n < 1 ? 0 : n - 1); }

void Grid::AddRow() { insertRow(rowCount()); }

bool Grid::DeleteRow(int row) {
  if (row < 1 || row >= RowCount()) return false;
  bool allowed = true;
  if (OnCanDeleteRow) OnCanDeleteRow(row, allowed);
  if (!allowed) return false;
  removeRow(row - 1);
  return true;
}

std::string Grid::Cell(int col, int row) const {
  if (col < 0 || col >= columnCount() || row < 0 || row >= RowCount()) return {};
  const QTableWidgetItem* item = row == 0 ? horizontalHeaderItem(col) : this->item(row - 1, col);
  return item ? item->text().toStdString() : std::string();
}

void Grid::SetCell(int col, int row, const std::string& text) {
  if (col < 0 || col >= columnCount() || row < 0 || row >= RowCount()) return;
  const QString t = QString::fromStdString(text);
  if (row == 0) {
    QTableWidgetItem* h = horizontalHeaderItem(col);
    if (h)
      h->setText(t);
    else
      setHorizontalHeaderItem(col, new QTableWidgetItem(t));
    return;
  }
  QTableWidgetItem* cell = item(row - 1, col);
  if (cell)
    cell->setText(t);
  else
    setItem(row - 1, col, new QTableWidgetItem(t));
}

int Grid::ColumnWidth(int col) const { return columnWidth(col); }

void Grid::SetColumnWidth(int col, int width) { setColumnWidth(col, width); }

void Grid::BeginUpdate() {
  if (updateDepth_++ == 0) setUpdatesEnabled(false);
}

void Grid::EndUpdate() {
  if (updateDepth_ > 0 && --updateDepth_ == 0) setUpdatesEnabled(true);
}

}  // namespace forms
