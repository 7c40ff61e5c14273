// The basement-grid reader: a header checked against the file when the grid
// is opened, and cells beyond the file refused whatever their index.
#include <gtest/gtest.h>

#include <cstdint>

#include "ondri/model/FloatGridReader.h"
#include "tests/ondri/model/ModelTestSupport.h"

using namespace modeltest;

namespace {

class FloatGridReaderTest : public ModelTest {};

TEST_F(FloatGridReaderTest, OpenRefusesAHeaderTheFileCannotHold) {
  const std::string path = WriteGrid("ten_by_four.flt", 10, 4, [](int c, int r) { return float(100 * r + c); });
  struct Case {
    int32_t ncols, nrows;
    bool opens;
  } cases[] = {
      {10, 4, true},
      {4, 10, true},  // the same number of cells
      {10, 3, true},  // a file longer than its header is read as far as the header says
      {10, 5, false},
      {0, 4, false},
      {10, -4, false},
      // Valid 32-bit values whose cell offsets overflowed a 64-bit integer.
      {INT32_MAX, INT32_MAX, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ncols) + " x " + std::to_string(c.nrows));
    FloatGridReader grid;
    EXPECT_EQ(grid.Open(path, c.ncols, c.nrows), c.opens);
    EXPECT_EQ(grid.IsOpen(), c.opens);
  }
  FloatGridReader missing;
  EXPECT_FALSE(missing.Open(path + ".gone", 1, 1));
}

TEST_F(FloatGridReaderTest, CellsBeyondTheFileAreRefused) {
  const std::string path = WriteGrid("ten_by_four.flt", 10, 4, [](int c, int r) { return float(100 * r + c); });
  FloatGridReader grid;
  ASSERT_TRUE(grid.Open(path));
  float v = -1;
  ASSERT_TRUE(grid.ReadCell(39, v));
  EXPECT_EQ(v, 309.f);
  // 2^62 + 1 cells times 4 bytes wrapped round to the offset of cell 1.
  for (int64_t cell : {int64_t(40), (int64_t(1) << 62) + 1, INT64_MAX, int64_t(-1)}) {
    v = -1;
    EXPECT_FALSE(grid.ReadCell(cell, v)) << cell;
    EXPECT_EQ(v, -1.f) << cell;
  }

  // An engine handed a header the file cannot hold reads no cell: the
  // profile's point lies in the last row of a 2^31 - 1 square grid.
  GridDescriptor huge = OpenGrid(path, 0, -1e-7, 1e-7, INT32_MAX, INT32_MAX);
  TestEngine engine(100, 100, EquatorHalf(0, -1, 12, 10), EquatorHalf(0, 1, 12, 10), huge);
  double z = 1;
  EXPECT_FALSE(engine.BasementDepthAt(engine.rightHalf, 60, &z));
  EXPECT_EQ(z, 0);
}

}  // namespace
