#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <Qt>
#include <string>
#include <vector>

#include "platform/forms/ColorComboBox.h"
#include "platform/forms/Grid.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TrackBar.h"

namespace {

TEST(TrackBar, KeepsFractionalValuesAndClampsToItsRange) {
  forms::TrackBar bar;
  bar.SetRange(10, 10000);
  int changes = 0;
  bar.OnChange = [&] { ++changes; };
  bar.SetValue(12.5);
  EXPECT_DOUBLE_EQ(bar.Value(), 12.5);
  bar.SetValue(12.5);  // unchanged: no event
  EXPECT_EQ(changes, 1);
  bar.SetValue(20000);
  EXPECT_DOUBLE_EQ(bar.Value(), 10000);
  bar.SetValue(3);
  EXPECT_DOUBLE_EQ(bar.Value(), 10);
  EXPECT_EQ(changes, 3);
}

TEST(ColorComboBox, ShowsAnyColourWithoutChangingIt) {
  forms::ColorComboBox box;
  EXPECT_EQ(box.Color(), 0xFF000000u);
  EXPECT_EQ(box.currentText().toStdString(), "Black");
  int changes = 0;
  box.OnChange = [&] { ++changes; };
  box.SetColor(0xFFFF0000u);
  EXPECT_EQ(box.currentText().toStdString(), "Red");
  // A colour of no name, translucent too, is added as an item of its own.
  const int named = box.count();
  box.SetColor(0x80123456u);
  EXPECT_EQ(box.Color(), 0x80123456u);
  EXPECT_EQ(box.currentText().toStdString(), "#80123456");
  box.SetColor(0x80123456u);
  EXPECT_EQ(box.count(), named + 1);
  EXPECT_EQ(changes, 2);
}

TEST(Grid, RowZeroIsTheHeaderRow) {
  forms::Grid grid;
  grid.SetColCount(3);
  grid.SetRowCount(2);
  grid.SetCell(0, 0, "Pid");
  grid.SetCell(1, 1, "10.5");
  grid.SetColumnWidth(2, 300);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Cell(0, 0), "Pid");
  EXPECT_EQ(grid.Cell(1, 1), "10.5");
  EXPECT_EQ(grid.Cell(2, 1), "");
  EXPECT_EQ(grid.Cell(5, 9), "");  // outside: empty, no crash
  EXPECT_EQ(grid.ColumnWidth(2), 300);
  grid.AddRow();
  EXPECT_EQ(grid.RowCount(), 3);
}

TEST(Grid, DeletingARowAsksFirst) {
  forms::Grid grid;
  grid.SetColCount(1);
  grid.SetRowCount(3);
  grid.SetCell(0, 2, "last");
  grid.OnCanDeleteRow = [&](int, bool& allowed) { allowed = grid.RowCount() != 2; };
  EXPECT_FALSE(grid.DeleteRow(0));  // the header row stays
  EXPECT_TRUE(grid.DeleteRow(1));
  EXPECT_EQ(grid.Cell(0, 1), "last");
  EXPECT_FALSE(grid.DeleteRow(1));  // refused: one data row must remain
  EXPECT_EQ(grid.RowCount(), 2);
}

// The data rows' first cells, top to bottom.
std::vector<std::string> FirstColumn(const forms::Grid& grid) {
  std::vector<std::string> out;
  for (int r = 1; r < grid.RowCount(); ++r) out.push_back(grid.Cell(0, r));
  return out;
}

TEST(Grid, RowKeysInsertDeleteAndAppendRows) {
  using Rows = std::vector<std::string>;
  forms::Grid grid;
  grid.SetColCount(2);
  grid.SetRowCount(3);
  grid.SetCell(0, 1, "a");
  grid.SetCell(0, 2, "b");
  int asked = 0;
  grid.OnCanDeleteRow = [&](int, bool& allowed) {
    ++asked;
    allowed = grid.RowCount() != 2;
  };

  grid.setCurrentCell(1, 1);  // row 2, "b"
  QTest::keyClick(&grid, Qt::Key_Insert);
  QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(FirstColumn(grid), (Rows{"a", "b"}));  // off by default: neither key changes rows
  EXPECT_EQ(asked, 0);

  grid.SetRowKeys(true);
  QTest::keyClick(&grid, Qt::Key_Insert);
  EXPECT_EQ(FirstColumn(grid), (Rows{"a", "", "b"}));
  EXPECT_EQ(grid.currentRow() + 1, 2);  // on the new row, same column
  EXPECT_EQ(grid.currentColumn(), 1);
  QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(FirstColumn(grid), (Rows{"a", "b"}));
  EXPECT_EQ(asked, 1);

  grid.setCurrentCell(1, 0);
  QTest::keyClick(&grid, Qt::Key_Down);  // past the last row: a new one
  EXPECT_EQ(FirstColumn(grid), (Rows{"a", "b", ""}));
  EXPECT_EQ(grid.currentRow() + 1, 3);
  QTest::keyClick(&grid, Qt::Key_Down);  // the last row is empty: no second one
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_TRUE(grid.IsBlankRow(3));
  EXPECT_FALSE(grid.IsBlankRow(1));

  // Delete down to one data row; the last one is refused by the event.
  QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
  grid.setCurrentCell(0, 0);
  QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(FirstColumn(grid), (Rows{"b"}));
  QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(FirstColumn(grid), (Rows{"b"}));
  EXPECT_EQ(asked, 4);
}

// A value typed into a cell is the grid's once the edit is committed, as
// Enter would; before that the cell still reads as it was.
TEST(Grid, CommitEditTakesTheOpenEditorsText) {
  forms::Grid grid;
  grid.SetColCount(2);
  grid.SetRowCount(2);
  grid.SetCell(1, 1, "40");
  grid.CommitEdit();  // no editor open: nothing
  EXPECT_EQ(grid.Cell(1, 1), "40");

  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  const QRect cell = grid.visualRect(grid.model()->index(0, 1));
  // A double click: the first click, then the second as Qt sends it.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
  const auto editors = grid.viewport()->findChildren<QLineEdit*>();
  ASSERT_EQ(editors.size(), 1);
  QPointer<QLineEdit> editor = editors[0];
  editor->selectAll();
  QTest::keyClicks(editor, "-26");
  EXPECT_EQ(grid.Cell(1, 1), "40");
  grid.CommitEdit();
  EXPECT_EQ(grid.Cell(1, 1), "-26");
  EXPECT_TRUE(!editor || !editor->isVisible());  // closed
  EXPECT_NE(grid.ExportedText().find("-26"), std::string::npos);
}

TEST(KeyCodes, QtKeysMapToTheFormsKeyCodes) {
  const struct {
    int qt;
    uint16_t code;
  } cases[] = {{Qt::Key_Delete, 46}, {Qt::Key_Insert, 45}, {Qt::Key_A, 65},      {Qt::Key_Z, 90},
               {Qt::Key_0, 48},      {Qt::Key_F1, 112},    {Qt::Key_F12, 123},    {Qt::Key_Return, 13},
               {Qt::Key_Enter, 13},  {Qt::Key_Escape, 27}, {Qt::Key_Left, 37},    {Qt::Key_Down, 40},
               {Qt::Key_Backspace, 8}, {Qt::Key_Space, 32}, {Qt::Key_unknown, 0}};
  for (const auto& c : cases) EXPECT_EQ(forms::KeyCodeFromQt(c.qt), c.code) << c.qt;
}

}  // namespace
