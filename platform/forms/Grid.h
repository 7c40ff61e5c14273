#pragma once
// Grid: a table of text cells addressed (column, row) with row 0 as the header
// row, as Rudova's forms use it. Row 0 is shown as the column headers and never
// scrolls away; rows 1.. are the data rows. RowCount counts the header row, so
// an empty grid has RowCount 1.
#include <QTableWidget>
#include <functional>
#include <string>

namespace forms {

class Grid : public QTableWidget {
  Q_OBJECT
 public:
  explicit Grid(QWidget* parent = nullptr);

  int ColCount() const { return columnCount(); }
  void SetColCount(int n);
  int RowCount() const { return rowCount() + 1; }
  // At least 1 (the header row stays).
  void SetRowCount(int n);
  // Appends one empty data row at the end.
  void AddRow();
  // Removes data row `row` (>= 1) when OnCanDeleteRow allows it; false when it
  // was refused or out of range.
  bool DeleteRow(int row);

  // Empty text for cells outside the grid.
  std::string Cell(int col, int row) const;
  void SetCell(int col, int row, const std::string& text);

  int ColumnWidth(int col) const;
  void SetColumnWidth(int col, int width);

  // Batched changes: nothing is repainted until the outermost EndUpdate.
  void BeginUpdate();
  void EndUpdate();

  // Asked before a row is deleted; `allowed` starts true.
  std::function<void(int row, bool& allowed)> OnCanDeleteRow;

 private:
  int updateDepth_ = 0;
};

}  // namespace forms
