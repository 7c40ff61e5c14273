// Scalar-field grids without a window: the header and the colouring of the
// cells into ARGB values.
#include "rudova/core/ScalarField.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/io/File.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Checks, on small files written to a scratch folder, that a grid's header is read and its cells
// become ARGB pixels. SetUp loads the colour table the rendering tests share, and Grid writes a
// header and cell file pair and returns the path that the tests hand to ReadGridHeader and then,
// opened, to RenderGridArgb.
class GridRendering : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestTempDir("rudova_grid_argb");
    // White from 1000 up, blue from -1000 up.
    std::ofstream(dir_ / "t.col", std::ios::binary) << "255 255 255 1000\r\n0 0 255 -1000\r\n";
    // The temporary stream above closes at the end of its statement, so the colour file is
    // complete on disk before it is loaded.
    ASSERT_EQ(LoadColorFile((dir_ / "t.col").string(), &table_), ColorFileResult::Ok);
  }
  void TearDown() override { FreeColorTable(&table_); }

  // A grid file of the cells (the test host is little-endian) with its header.
  std::string Grid(const std::string& name, const std::string& header, const std::vector<float>& cells,
                   size_t keepBytes = SIZE_MAX) {
    // The header must share the cell file's stem: ReadGridHeader gets only the .flt path.
    std::ofstream(dir_ / (name + ".hdr"), std::ios::binary) << header;
    std::string bytes(cells.size() * 4, '\0');
    std::memcpy(bytes.data(), cells.data(), bytes.size());
    // The default SIZE_MAX is never below the size, so the file stays whole unless a test asks for
    // a cut.
    if (keepBytes < bytes.size()) bytes.resize(keepBytes);
    std::ofstream(dir_ / (name + ".flt"), std::ios::binary) << bytes;
    return (dir_ / (name + ".flt")).string();
  }

  fs::path dir_;
  ColorTable table_;
};

const char* kHeader = "ncols 3\r\nnrows 2\r\nxllcorner 10\r\nyllcorner 20\r\ncellsize 0.5\r\nNODATA_value -9999\r\n";
// Two rows of three. 1000 and -1000 sit exactly on the thresholds and must take their colours; 500
// falls between them and takes the lower one's blue.
const std::vector<float> kCells = {2000, 500, -9999, -2000, 1000, -1000};

TEST_F(GridRendering, CellsAreColouredRowByRowFromTheTop) {
  const std::string path = Grid("g", kHeader, kCells);
  GridHeader h;
  ASSERT_TRUE(ReadGridHeader(path, &h));
  EXPECT_EQ(h.ncols, 3);
  EXPECT_EQ(h.nrows, 2);
  EXPECT_EQ(h.xllcorner, 10);
  EXPECT_EQ(h.yllcorner, 20);
  EXPECT_EQ(h.cellsize, 0.5);
  EXPECT_EQ(h.nodata, -9999);

  io::File grid;
  ASSERT_TRUE(grid.OpenRead(path));
  std::vector<uint32_t> argb;
  ASSERT_TRUE(RenderGridArgb(grid, h, table_, &argb));
  // NODATA and values below every threshold stay transparent.
  EXPECT_EQ(argb, (std::vector<uint32_t>{0xFFFFFFFF, 0xFF0000FF, 0, 0, 0xFFFFFFFF, 0xFF0000FF}));
}

TEST_F(GridRendering, AShortFileLeavesThePixelsAlone) {
  // Six cells make 24 bytes; keeping 23 cuts into the last cell only.
  const std::string path = Grid("short", kHeader, kCells, kCells.size() * 4 - 1);
  GridHeader h;
  ASSERT_TRUE(ReadGridHeader(path, &h));
  io::File grid;
  ASSERT_TRUE(grid.OpenRead(path));
  // A marker value shows whether a failed rendering touched the output.
  std::vector<uint32_t> argb = {7};
  EXPECT_FALSE(RenderGridArgb(grid, h, table_, &argb));
  EXPECT_EQ(argb, std::vector<uint32_t>{7});
}

TEST_F(GridRendering, HeadersThatDescribeNoGridAreRefused) {
  const struct {
    const char* name;
    const char* header;
  } cases[] = {
      {"no_nodata", "ncols 3\r\nnrows 2\r\nxllcorner 10\r\nyllcorner 20\r\ncellsize 0.5\r\n"},
      {"text_ncols", "ncols 3x\r\nnrows 2\r\nxllcorner 10\r\nyllcorner 20\r\ncellsize 0.5\r\nNODATA_value 0\r\n"},
      {"negative_nrows", "ncols 3\r\nnrows -2\r\nxllcorner 10\r\nyllcorner 20\r\ncellsize 0.5\r\nNODATA_value 0\r\n"},
      {"nan_cellsize", "ncols 3\r\nnrows 2\r\nxllcorner 10\r\nyllcorner 20\r\ncellsize nan\r\nNODATA_value 0\r\n"},
      {"huge", "ncols 40000\r\nnrows 40000\r\nxllcorner 10\r\nyllcorner 20\r\ncellsize 1\r\nNODATA_value 0\r\n"},
  };
  for (const auto& c : cases) {
    GridHeader h;
    // No header below gives 5 columns, so a refused header that still wrote its ncols would show.
    h.ncols = 5;
    EXPECT_FALSE(ReadGridHeader(Grid(c.name, c.header, kCells), &h)) << c.name;
    EXPECT_EQ(h.ncols, 5) << c.name;
  }
  GridHeader h;
  EXPECT_FALSE(ReadGridHeader((dir_ / "absent.flt").string(), &h));
}

}  // namespace
