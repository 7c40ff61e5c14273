#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QPushButton>
#include <QTest>

#include "platform/forms/Picture.h"
#include "platform/ui/Interaction.h"
#include "rudova/MapWorkspace.h"
#include "rudova/tools/ObjectProperties.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class ScalarField : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestTempDir("rudova_grid");
    form_ = new TObjectProperties(nullptr);
    // 255 255 255 above 1000, blue above -1000.
    std::ofstream(dir_ / "t.col", std::ios::binary) << "255 255 255 1000\r\n0 0 255 -1000\r\n";
    ASSERT_TRUE(form_->LoadColorTable((dir_ / "t.col").string()));
    // The element is the current one of the workspace the form is handed.
    work_.DisplayedElements.Append(&element_);
    work_.SetCurrent(0);
    form_->UseWorkspace(&work_);
  }
  void TearDown() override {
    work_.ClearCurrent();
    work_.DisplayedElements.RemoveAt(0);  // the test's own element stays its own
    delete form_;
  }

  std::string Grid(const std::string& name, const std::string& header, const std::vector<float>& cells,
                   int extraBytes = 0) {
    std::ofstream(dir_ / (name + ".hdr"), std::ios::binary) << header;
    std::string bytes(cells.size() * 4, '\0');
    std::memcpy(bytes.data(), cells.data(), bytes.size());  // the test host is little-endian
    if (extraBytes < 0) bytes.resize(bytes.size() + extraBytes);
    if (extraBytes > 0) bytes.append(extraBytes, '\x7f');
    const fs::path flt = dir_ / (name + ".flt");
    std::ofstream(flt, std::ios::binary) << bytes;
    return flt.string();
  }

  static std::string Header(const char* xll, const char* ncols = "3", const char* cellsize = "0.5") {
    return std::string("ncols ") + ncols + "\r\nnrows 2\r\nxllcorner " + xll + "\r\nyllcorner 20\r\ncellsize " +
           cellsize + "\r\nNODATA_value -9999\r\n";
  }

  fs::path dir_;
  TObjectProperties* form_ = nullptr;
  Element element_;
  MapWorkspace work_;
};

const std::vector<float> kCells = {2000, 500, -9999, -2000, 1000, -1000};

TEST_F(ScalarField, ThreeByTwoGridIsAnchoredAndColoured) {
  ASSERT_TRUE(form_->LoadScalarField(Grid("g32", Header("10"), kCells)));
  EXPECT_EQ(element_.anchorLat, 21.0);
  EXPECT_EQ(element_.anchorLon, 10.0);
  EXPECT_EQ(element_.width, 1.5f);
  EXPECT_EQ(element_.height, 1.0f);
  const QImage& image = form_->FldImage->Bitmap();
  ASSERT_EQ(image.size(), QSize(3, 2));
  // The first three values make the top row, west to east.
  EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(1, 0), 0xFF0000FFu);
  EXPECT_EQ(image.pixel(2, 0), 0u);  // NODATA: transparent
  EXPECT_EQ(image.pixel(0, 1), 0u);  // below every threshold
  EXPECT_EQ(image.pixel(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(2, 1), 0xFF0000FFu);
}

TEST_F(ScalarField, LongerGridFileLoadsAndZeroIsANumber) {
  ASSERT_TRUE(form_->LoadScalarField(Grid("long", Header("0"), kCells, 7)));
  EXPECT_EQ(element_.anchorLon, 0.0);
}

TEST_F(ScalarField, BadGridsAreRefusedAndLeaveTheElementAlone) {
  const std::string full = Header("10");
  const struct {
    const char* name;
    std::string header;
    int extraBytes;
  } cases[] = {
      {"short", full, -1},  // one byte short of ncols x nrows x 4
      {"no_xll", "ncols 3\r\nnrows 2\r\nyllcorner 20\r\ncellsize 0.5\r\nNODATA_value -9999\r\n", 0},
      {"text_xll", Header("ten"), 0},
      {"text_ncols", Header("10", "3x"), 0},
      {"zero_ncols", Header("10", "0"), 0},
      {"negative_ncols", Header("10", "-3"), 0},
      {"zero_cellsize", Header("10", "3", "0"), 0},
      {"huge", Header("10", "2000000000"), 0},  // overflows 32 bits of bytes
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(form_->LoadScalarField(Grid(c.name, c.header, kCells, c.extraBytes))) << c.name;
    EXPECT_EQ(element_.anchorLat, 999) << c.name;
    EXPECT_EQ(element_.width, 10.0f) << c.name;
  }
  EXPECT_FALSE(form_->LoadScalarField((dir_ / "absent.flt").string()));
}

// The largest the process has been (VmPeak, kB): address space taken, even
// where no page of it was touched.
long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key)
    if (key == "VmPeak:" && status >> value) return value;
  return -1;
}

TEST_F(ScalarField, AHeaderLargerThanItsFileTakesNoMemory) {
  // 20000 x 20000 cells (1.6 GB, as the header allows) over a file of six:
  // the image and the cell buffer were both allocated before the read found
  // the file short.
  const std::string header =
      "ncols 20000\r\nnrows 20000\r\nxllcorner 10\r\nyllcorner 20\r\ncellsize 0.001\r\nNODATA_value -9999\r\n";
  const std::string path = Grid("oversized", header, kCells);
  const long before = PeakKilobytes();
  ASSERT_GT(before, 0);
  EXPECT_FALSE(form_->LoadScalarField(path));
  EXPECT_LT(PeakKilobytes() - before, 1000000);
  EXPECT_EQ(element_.anchorLat, 999);
}

TEST_F(ScalarField, EmptyTableLeavesEveryCellTransparent) {
  FreeColorTable(&work_.DefaultColorTable);
  form_->CopyDefaultColorTable();
  ASSERT_TRUE(form_->LoadScalarField(Grid("clear", Header("10"), kCells)));
  const QImage& image = form_->FldImage->Bitmap();
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.pixel(x, y), 0u);
}

// A colour table ends at its first empty line (a file may carry notes after
// it), and the entries after it used to be dropped without a word: the
// grid came out with their values transparent. "Change Color Table..." now
// takes the table up to that line and says what was not read.
TEST_F(ScalarField, ChangeColorTableTellsTheLinesAfterTheEmptyLineThatEndsIt) {
  ui::ScopedScript ui;
  const uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;
  const struct {
    std::string text;
    std::vector<std::string> messages;
    uint32_t at2000, atMinus2000;  // the colours of the cells 2000 and -2000
  } rows[] = {
      {"255 0 0 1000\r\n\r\n0 0 255 -3000\r\n",
       {"The data end at the empty line 2 - Lines after it that were not read: 1"}, red, 0},
      {"\r\n255 0 0 1000\r\n0 0 255 -3000\r\n",
       {"The data end at the empty line 1 - Lines after it that were not read: 2"}, 0, 0},
      {"255 0 0 1000\r0 0 255 -3000\r\r! after the table\r\r0 0 0 0\r",
       {"The data end at the empty line 3 - Lines after it that were not read: 2"}, red, blue},
      {"255 0 0 1000\n0 0 255 -3000\n\n \t\n\n", {}, red, blue},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    ui.script.Reset();
    std::ofstream(dir_ / "c.col", std::ios::binary) << r.text;
    ui.script.files.push_back({true, (dir_ / "c.col").string(), 1});
    QTest::mouseClick(form_->SetColorTable, Qt::LeftButton);
    EXPECT_EQ(ui.script.Messages(), r.messages);
    EXPECT_EQ(ui.script.beeps, r.messages.empty() ? 0 : 1);
    ASSERT_TRUE(form_->LoadScalarField(Grid("g", Header("10"), kCells)));
    EXPECT_EQ(form_->FldImage->Bitmap().pixel(0, 0), r.at2000);
    EXPECT_EQ(form_->FldImage->Bitmap().pixel(0, 1), r.atMinus2000);
  }
}

}  // namespace
