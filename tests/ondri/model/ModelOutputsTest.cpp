// The modelling window's text outputs: the crossing-points file and the table
// of measured and model anomalies, their CR LF lines and write failures.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "ondri/model/ModelEngine.h"
#include "ondri/model/ModelOutputs.h"
#include "platform/io/File.h"
#include "tests/ondri/model/ModelTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

using namespace modeltest;

namespace {

class ModelOutputsTest : public ModelTest {
 protected:
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
    ModelTest::TearDown();
  }
  std::string PathOf(const std::string& name) {
    if (dir_.empty()) dir_ = TestTempDir("model_outputs");
    return (dir_ / name).string();
  }
  static std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(io::ReadWholeFile(path, bytes));
    return bytes;
  }

 private:
  std::filesystem::path dir_;
};

void AddBoundary(List<Boundary>& list, const char* name, double distance, double age) {
  auto* b = new Boundary{};
  CopyChronName(b->chronName, name);
  b->distance = distance;
  b->age = age;
  list.Append(b);
}

TEST_F(ModelOutputsTest, CrossingPointsRightSideFirstWithCrLf) {
  // The right half runs north along longitude 10, the left one west along the equator.
  ModelEngine e(100, 100, EquatorHalf(0, -1, 12, 10), MeridianHalf(10, 0, +1, 12, 10), GridDescriptor{});
  AddBoundary(e.rightBoundaries, "C1n", 0, 0);
  AddBoundary(e.rightBoundaries, "C1r", 12.5, 0.78);
  AddBoundary(e.rightBoundaries, "C2An.1n", 30, 1.8);
  AddBoundary(e.leftBoundaries, "C1n", 0, 0);
  AddBoundary(e.leftBoundaries, "C1r", 10, 0.78);
  const std::string want =
      "         C1n\t  0.00\t   0.000\t  10.0000\t  0.0000\r\n"
      "         C1r\t  0.78\t  12.500\t  10.0000\t  0.1124\r\n"
      "     C2An.1n\t  1.80\t  30.000\t  10.0000\t  0.2698\r\n"
      "         C1n\t  0.00\t   0.000\t   0.0000\t  0.0000\r\n"
      "         C1r\t  0.78\t  10.000\t  -0.0899\t -0.0000\r\n";
  EXPECT_EQ(e.CrossingPointsText(), want);

  // An existing file is replaced.
  const std::string path = PathOf("crossings.txt");
  ASSERT_TRUE(io::WriteFileAtomically(path, "old contents that are longer than nothing\r\n"));
  std::string error;
  ASSERT_TRUE(e.WriteCrossingPoints(path, &error));
  EXPECT_EQ(Read(path), want);

  // A model without boundaries (construction stopped before it) writes an empty file.
  e.DiscardModel();
  ASSERT_TRUE(e.WriteCrossingPoints(path, &error));
  EXPECT_EQ(Read(path), "");
}

TEST_F(ModelOutputsTest, AnomalyTablePairsTheCurvesByPosition) {
  List<ProfilePoint> observed, model;
  observed.Append(new ProfilePoint{-2.5, 12.26});
  model.Append(new ProfilePoint{-3, -0.04});
  model.Append(new ProfilePoint{-2, 7.51});
  EXPECT_EQ(ProfileTableText(observed, model),
            "--- Observed Data - Model Profile ---\r\n"
            "    -2.500   12.3    -3.000   -0.0\r\n"
            "                     -2.000    7.5\r\n");
  observed.Append(new ProfilePoint{1.5, -3.26});
  observed.Append(new ProfilePoint{2.5, 4});
  EXPECT_EQ(ProfileTableText(observed, model),
            "--- Observed Data - Model Profile ---\r\n"
            "    -2.500   12.3    -3.000   -0.0\r\n"
            "     1.500   -3.3    -2.000    7.5\r\n"
            "     2.500    4.0\r\n");
  observed.Clear();
  model.Clear();
}

TEST_F(ModelOutputsTest, AFileThatCannotBeWrittenIsReportedAndLeftAsItWas) {
  List<ProfilePoint> observed, model;
  model.Append(new ProfilePoint{0, 1});
  std::string error;
  const std::string missing = PathOf("no such folder") + "/table.txt";
  EXPECT_FALSE(WriteProfileTable(missing, observed, model, &error));
  EXPECT_EQ(error, "table.txt: " + io::SystemReason(ENOENT));
  EXPECT_FALSE(std::filesystem::exists(missing));

  // Written, but it cannot take the name (a folder holds it): reported, and
  // nothing is left beside it.
  const std::string folder = PathOf("taken");
  std::filesystem::create_directories(folder);
  error.clear();
  EXPECT_FALSE(WriteModelText(folder, "table\r\n", &error));
  EXPECT_EQ(error, "taken: " + io::SystemReason(EISDIR));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PathOf("")), {}), 1);

  // The disk fills while the table is written: reported, and the table saved
  // before under that name stays as it was.
  const std::string table = PathOf("table.txt");
  ASSERT_TRUE(WriteProfileTable(table, observed, model, &error));
  const std::string before = Read(table);
  for (int k = 1; k < 2000; ++k) model.Append(new ProfilePoint{k * 0.1, 1});
  error.clear();
  {
    const FileSizeLimit limit(4096);
    EXPECT_FALSE(WriteProfileTable(table, observed, model, &error));
  }
  EXPECT_EQ(error, "table.txt: " + io::SystemReason(EFBIG));
  EXPECT_EQ(Read(table), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PathOf("")), {}), 2);
  model.Clear();
}

}  // namespace
