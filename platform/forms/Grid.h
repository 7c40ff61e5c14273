#pragma once
// Grid: a table of text cells addressed (column, row) with row 0 as the header
// row, as Rudova's forms use it. Row 0 is shown as the column headers and never
// scrolls away; rows 1.. are the data rows. RowCount counts the header row, so
// an empty grid has RowCount 1.
#include <QPointer>
#include <QTableWidget>
#include <cstdint>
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
  // Inserts one empty data row so that it becomes row `row` (1 .. RowCount;
  // RowCount appends). Out of range: nothing happens.
  void InsertRow(int row);
  // Removes data row `row` (>= 1) when OnCanDeleteRow allows it; false when it
  // was refused or out of range.
  bool DeleteRow(int row);

  // Empty text for cells outside the grid.
  std::string Cell(int col, int row) const;
  void SetCell(int col, int row, const std::string& text);
  // A cell as a number (decimal point): 0 for an empty text, "-", and any
  // text that is no number.
  double CellFloat(int col, int row) const;
  // Writes the number in the general format ("%g": 15 significant digits).
  void SetCellFloat(int col, int row, double value);
  // A cell checked as a number: the whole text, blanks and TABs around it
  // apart, is one decimal number (a float) or one decimal integer (i32).
  // False, with `value` untouched, for an empty text and anything else.
  bool TryCellFloat(int col, int row, double& value) const;
  bool TryCellInt(int col, int row, int32_t& value) const;
  // True when every cell of the data row holds nothing but blanks and TABs.
  bool IsBlankRow(int row) const;

  int ColumnWidth(int col) const;
  void SetColumnWidth(int col, int width);
  // Widens every column that is narrower than its header's or a cell's text;
  // none is narrowed.
  void WidenColumnsToText();

  // Text export: every row below the header, one line each, as UTF-16 LE
  // with a byte-order mark. Each cell's text is followed by w - n + 1 blanks,
  // n being its length and w the longest text of its column (header row
  // included, lengths in UTF-16 units); every line ends with CR LF. Written
  // atomically: false when the file could not be written, and an existing
  // file is then left as it was. With skipBlankRows, a row whose cells hold
  // nothing but blanks and TABs gets no line and counts for no width.
  bool ExportText(const std::string& path, bool skipBlankRows = false) const;
  // The same text as UTF-8, without the byte-order mark.
  std::string ExportedText(bool skipBlankRows = false) const;

  // Takes the text of a cell still being edited into its cell and closes the
  // editor, as Enter does; nothing when no cell is being edited. What the
  // cell then holds is what Cell and the exports give.
  void CommitEdit();

  // Batched changes: nothing is repainted until the outermost EndUpdate.
  void BeginUpdate();
  void EndUpdate();

  // Asked before a row is deleted; `allowed` starts true.
  std::function<void(int row, bool& allowed)> OnCanDeleteRow;
  // Told once the text typed into a cell's editor has been taken into the
  // cell (Enter, leaving the cell, CommitEdit); never for text set by SetCell.
  std::function<void(int col, int row)> OnCellEditDone;

  // Row keys, off by default: Insert puts an empty row in place of the
  // current one (appends one when no row is current), Ctrl+Delete deletes
  // the current row (OnCanDeleteRow may refuse), Down on the last row appends
  // an empty row unless that last row is empty already.
  void SetRowKeys(bool on) { rowKeys_ = on; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class EditorTracker;
  QPointer<QWidget> editor_;  // the cell editor last opened, while it lives
  int updateDepth_ = 0;
  bool rowKeys_ = false;
};

}  // namespace forms
