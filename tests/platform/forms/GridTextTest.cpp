/*
 * Checks forms::Grid as a store of cell text: where inserted rows land, how text turns into
 * numbers and back, and how rows are written out as padded lines. Cells are addressed column
 * first, then row, and each test sizes its grid before writing to it. Row 0 is the header, which
 * the export leaves out.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/forms/Grid.h"

namespace {

TEST(GridText, RowInsertionPlacesTheNewRow) {
  forms::Grid grid;
  grid.SetColCount(1);
  grid.SetRowCount(1);
  grid.InsertRow(1);
  grid.SetCell(0, 1, "b");
  grid.InsertRow(1);
  grid.SetCell(0, 1, "a");
  grid.InsertRow(3);  // at the end
  grid.SetCell(0, 3, "c");
  grid.InsertRow(0);  // the header row stays first
  // Row 9 lies past the end, so like row 0 it adds nothing: the count stays 4, the header and
  // three rows.
  grid.InsertRow(9);
  ASSERT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Cell(0, 1) + grid.Cell(0, 2) + grid.Cell(0, 3), "abc");
}

TEST(GridText, CellsAsNumbers) {
  forms::Grid grid;
  grid.SetColCount(1);
  grid.SetRowCount(2);
  // Text that is no number reads as 0, so CellFloat cannot tell an empty cell from a zero;
  // TryCellFloat can.
  const struct {
    const char* text;
    double value;
  } cases[] = {{"", 0}, {"-", 0}, {"abc", 0}, {"1,5", 0}, {"1.5", 1.5}, {" -2.74 ", -2.74}, {"1E-6", 1e-6}};
  for (const auto& c : cases) {
    grid.SetCell(0, 1, c.text);
    EXPECT_EQ(grid.CellFloat(0, 1), c.value) << c.text;
  }
  grid.SetCellFloat(0, 1, 80.7);
  EXPECT_EQ(grid.Cell(0, 1), "80.7");
  grid.SetCellFloat(0, 1, 0.000001);
  EXPECT_EQ(grid.Cell(0, 1), "1E-6");
  grid.SetCellFloat(0, 1, -0.0);
  EXPECT_EQ(grid.Cell(0, 1), "0");
}

TEST(GridText, CheckedNumberCells) {
  forms::Grid grid;
  grid.SetColCount(1);
  grid.SetRowCount(2);
  // Leading zeros stay decimal, and 3000000000 exceeds the int32_t maximum of 2147483647, so only
  // the float read takes it.
  struct Case {
    const char* text;
    bool isFloat;
    double f;
    bool isInt;
    int32_t i;
  } cases[] = {
      {"10.5", true, 10.5, false, 0},   {" -2.74\t", true, -2.74, false, 0}, {"0701", true, 701, true, 701},
      {"-001", true, -1, true, -1},     {"1E-6", true, 1e-6, false, 0},       {"", false, 0, false, 0},
      {"-", false, 0, false, 0},        {"abc", false, 0, false, 0},          {"12,5", false, 0, false, 0},
      {"3000000000", true, 3e9, false, 0},
  };
  for (const Case& c : cases) {
    grid.SetCell(0, 1, c.text);
    double f = 99;
    int32_t i = 99;
    EXPECT_EQ(grid.TryCellFloat(0, 1, f), c.isFloat) << c.text;
    EXPECT_EQ(f, c.isFloat ? c.f : 99) << c.text;  // untouched when refused
    EXPECT_EQ(grid.TryCellInt(0, 1, i), c.isInt) << c.text;
    EXPECT_EQ(i, c.isInt ? c.i : 99) << c.text;
  }
  int32_t outside = 0;
  EXPECT_FALSE(grid.TryCellInt(0, 5, outside));  // no such row: no number
}

TEST(GridText, ExportPadsEachColumnToItsLongestTextPlusOne) {
  forms::Grid grid;
  grid.SetColCount(2);
  grid.SetRowCount(3);
  grid.SetCell(0, 0, "Id");
  grid.SetCell(1, 0, "Note");
  grid.SetCell(0, 1, "12345");
  grid.SetCell(1, 1, "80\xC2\xB0N");  // four characters, five UTF-8 bytes
  grid.SetCell(0, 2, "7");             // row 2, column 1 left empty
  // Column 0 is 5 + 1 wide and column 1 is 4 + 1, so "7" is followed by 5 + 5 blanks.
  EXPECT_EQ(grid.ExportedText(),
            "12345 80\xC2\xB0N \r\n"
            "7          \r\n");
}

TEST(GridText, ExportCanLeaveOutRowsOfBlanks) {
  forms::Grid grid;
  grid.SetColCount(2);
  grid.SetRowCount(5);
  grid.SetCell(0, 0, "Id");
  grid.SetCell(1, 0, "N");
  grid.SetCell(0, 1, "7");
  grid.SetCell(1, 2, " \t   ");  // blanks only: no line, and no width either
  grid.SetCell(1, 3, "x");       // one cell is enough for a line
  // row 4 is never written to
  EXPECT_EQ(grid.ExportedText(true), "7    \r\n   x \r\n");
  // Now the five blanks count, making column 1 six wide; the header "Id" still makes column 0
  // three, so each line has nine characters.
  EXPECT_EQ(grid.ExportedText(), "7        \r\n    \t    \r\n   x     \r\n         \r\n");
}

}  // namespace
