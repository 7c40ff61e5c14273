/*
 * Wraps a table widget in a grid whose row 0 is the header line, so grid row r is table row r - 1.
 * Cell access, row changes and key handling convert between the two numberings. The delegate
 * records the editor it opens in editor_, which lets CommitEdit finish an edit from code. Export
 * reads the texts of all cells first, then measures the columns and pads each text to its column's
 * width.
 */
#include "platform/forms/Grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/TextEncoding.h"

namespace forms {

// The grid's delegate, which notes the editor it opens (the view tells no
// one which editor is open) and tells when an editor's text reached its cell.
class Grid::EditorTracker : public QStyledItemDelegate {
 public:
  explicit EditorTracker(Grid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The pointer is not cleared here when the editor closes, which is why CommitEdit also asks
    // whether the view is still editing.
    grid_->editor_ = editor;
    return editor;
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    // The text is stored before the callback runs, so a handler that reads the cell sees the new
    // value. It gets the column and the grid row, header counted.
    QStyledItemDelegate::setModelData(editor, model, index);
    if (grid_->OnCellEditDone) grid_->OnCellEditDone(index.column(), index.row() + 1);
  }

 private:
  Grid* grid_;
};

Grid::Grid(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new EditorTracker(this));
  verticalHeader()->setVisible(false);
  // A selected cell's header would turn bold and no longer fit its column.
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void Grid::SetColCount(int n) { setColumnCount(n < 0 ? 0 : n); }

// The count includes the header: 4 makes three table rows, and 1 or less makes none.
void Grid::SetRowCount(int n) { setRowCount(n < 1 ? 0 : n - 1); }

void Grid::AddRow() { insertRow(rowCount()); }

void Grid::InsertRow(int row) {
  // RowCount() itself is allowed and appends: with three table rows, grid row 4 becomes table
  // index 3.
  if (row < 1 || row > RowCount()) return;
  insertRow(row - 1);
}

bool Grid::DeleteRow(int row) {
  if (row < 1 || row >= RowCount()) return false;
  bool allowed = true;
  // The handler can veto the deletion by clearing allowed; without a handler the row goes.
  if (OnCanDeleteRow) OnCanDeleteRow(row, allowed);
  if (!allowed) return false;
  removeRow(row - 1);
  return true;
}

// A position outside the grid and a cell that has no item yet both read as empty text.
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

double Grid::CellFloat(int col, int row) const {
  double value = 0;
  // Text that is no number gives 0 and cannot be told from a real 0; TryCellFloat reports the
  // difference.
  return io::TryStrToFloat(Cell(col, row), value) ? value : 0.0;
}

void Grid::SetCellFloat(int col, int row, double value) { SetCell(col, row, io::FormatGeneral(value)); }

bool Grid::TryCellFloat(int col, int row, double& value) const { return io::TryStrToFloat(Cell(col, row), value); }

bool Grid::TryCellInt(int col, int row, int32_t& value) const { return io::TryStrToInt(Cell(col, row), value); }

namespace {

bool IsBlank(const QString& text) {
  for (QChar ch : text)
    if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t')) return false;
  return true;
}

}  // namespace

bool Grid::IsBlankRow(int row) const {
  // The header and rows outside the grid are not blank rows. Within a row, a cell without an item
  // counts as blank.
  if (row < 1 || row >= RowCount()) return false;
  for (int c = 0; c < columnCount(); ++c) {
    const QTableWidgetItem* it = item(row - 1, c);
    if (it && !IsBlank(it->text())) return false;
  }
  return true;
}

void Grid::CommitEdit() {
  if (state() != QAbstractItemView::EditingState || !editor_) return;
  QWidget* editor = editor_;
  // The text must be committed before the editor closes, since closing alone would drop it. NoHint
  // keeps the view from opening another editor.
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void Grid::keyPressEvent(QKeyEvent* event) {
  const int row = currentRow() + 1;  // grid row; 0 when none is current
  const int col = currentColumn() < 0 ? 0 : currentColumn();
  if (rowKeys_ && event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Insert) {
    // Without a current row the new one is appended; otherwise it goes above the current one,
    // which moves down. Table index at - 1 is the new row in both cases.
    const int at = row >= 1 ? row : RowCount();
    InsertRow(at);
    setCurrentCell(at - 1, col);
    return;
  }
  if (rowKeys_ && event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_Delete) {
    if (row >= 1) DeleteRow(row);
    return;
  }
  // Down on the last row adds another only if that row holds text, so holding the key does not
  // pile up empty rows.
  if (rowKeys_ && event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Down && row >= 1 &&
      row == RowCount() - 1 && !IsBlankRow(row)) {
    AddRow();
    // The old grid row number is the table index of the new row: leaving grid row 3, table index
    // 2, leads to index 3.
    setCurrentCell(row, col);
    return;
  }
  QTableWidget::keyPressEvent(event);
}

std::string Grid::ExportedText(bool skipBlankRows) const {
  const int cols = columnCount();
  const int rows = RowCount();
  std::vector<QString> texts(static_cast<size_t>(cols) * rows);
  std::vector<bool> written(rows, true);
  for (int r = 0; r < rows; ++r) {
    bool blank = true;
    for (int c = 0; c < cols; ++c) {
      const QTableWidgetItem* it = r == 0 ? horizontalHeaderItem(c) : item(r - 1, c);
      QString& t = texts[static_cast<size_t>(r) * cols + c];
      if (it) t = it->text();
      blank = blank && IsBlank(t);
    }
    // The header is never dropped here, even when blank, so its captions take part in the column
    // widths.
    if (r > 0 && skipBlankRows && blank) written[r] = false;
  }
  std::vector<qsizetype> widths(cols, 0);
  for (int r = 0; r < rows; ++r) {
    if (!written[r]) continue;
    for (int c = 0; c < cols; ++c) {
      const qsizetype n = texts[static_cast<size_t>(r) * cols + c].size();
      if (n > widths[c]) widths[c] = n;
    }
  }
  QString out;
  // Writing starts at 1, so the header shapes the widths but is not exported itself.
  for (int r = 1; r < rows; ++r) {
    if (!written[r]) continue;
    for (int c = 0; c < cols; ++c) {
      const QString& t = texts[static_cast<size_t>(r) * cols + c];
      out += t;
      // Every text is padded to its column's width plus one space: "ab" in a column of width 5 is
      // followed by four spaces. This holds for the last column too.
      out += QString(widths[c] - t.size() + 1, QLatin1Char(' '));
    }
    out += QStringLiteral("\r\n");
  }
  return out.toStdString();
}

bool Grid::ExportText(const std::string& path, bool skipBlankRows) const {
  return io::WriteFileAtomically(path,
                                 io::EncodeText(ExportedText(skipBlankRows), io::TextEncoding::Utf16LE, true));
}

int Grid::ColumnWidth(int col) const { return columnWidth(col); }

void Grid::SetColumnWidth(int col, int width) { setColumnWidth(col, width); }

void Grid::WidenColumnsToText() {
  for (int c = 0; c < columnCount(); ++c) {
    // The larger of the widest cell and the header caption is needed; a column that is already
    // wider keeps its width.
    const int needed = std::max(sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c));
    if (columnWidth(c) < needed) setColumnWidth(c, needed);
  }
}

void Grid::BeginUpdate() {
  // Calls may be nested: repainting stops at the first BeginUpdate and resumes at the matching
  // last EndUpdate. An EndUpdate without a partner is ignored and cannot drive the depth below
  // zero.
  if (updateDepth_++ == 0) setUpdatesEnabled(false);
}

void Grid::EndUpdate() {
  if (updateDepth_ > 0 && --updateDepth_ == 0) setUpdatesEnabled(true);
}

}  // namespace forms
