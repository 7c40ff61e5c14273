/*
 * Checks the reading and writing of two text formats through LayerData: the time scale, one chron
 * a line, and the velocity model, one line of parameters per chron. The helpers put bytes into a
 * temporary file and hand it to the reader, whose results land in the global lists TimeScaleList
 * and VelocityModelList, while the returned bool only tells success. A line that cannot be
 * accepted refuses the whole file and leaves the list empty. The default model is built from the
 * chrons already read and from GlobalParameters, so both must be set before it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ondri/data/LayerData.h"
#include "platform/io/File.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

fs::path TempFile(const std::string& name, const std::string& bytes) {
  fs::path p = TestTempDir("ondri_ts") / name;
  // Binary mode keeps the CR LF pairs as given. The stream is a temporary that closes at the end
  // of the statement, so the bytes are in the file before a caller opens it.
  std::ofstream(p, std::ios::binary) << bytes;
  return p;
}

class TimeScaleFiles : public ::testing::Test {
 protected:
  // The lists and parameters are global and would otherwise carry over from one test to the next.
  void SetUp() override {
    ClearProjectLists();
    ResetGlobalParameters();
  }
  void TearDown() override { ClearProjectLists(); }

  bool ReadScale(const std::string& bytes) {
    io::File f;
    EXPECT_TRUE(f.OpenRead(TempFile("scale.txt", bytes).string()));
    return w.ReadTimeScale(f);
  }
  bool ReadModel(const std::string& bytes) {
    io::File f;
    EXPECT_TRUE(f.OpenRead(TempFile("md.txt", bytes).string()));
    return w.ReadVelocityModelFile(f);
  }
  std::string WriteModel() {
    fs::path p = TempFile("mdout.txt", "");
    io::File f;
    EXPECT_TRUE(f.Create(p.string()));
    EXPECT_TRUE(w.WriteVelocityModelFile(f));
    // Closed before it is read back, so that nothing written is still held in a buffer.
    f.Close();
    std::string bytes;
    io::ReadWholeFile(p.string(), bytes);
    return bytes;
  }

  LayerData w{"", true};
};

// The two vectors run in parallel, one entry per chron. Both are empty for a refused file, and
// also for an accepted one whose first line is empty.
struct ScaleCase {
  const char* what;
  std::string bytes;
  bool ok;
  std::vector<std::string> names;  // read on success
  std::vector<int> polarities;
};

TEST_F(TimeScaleFiles, ReadsChronsOrRejectsTheWholeFile) {
  // The last letter kept of a name sets the polarity, n giving 0 and r giving 1 in either case:
  // C1r.1n is 0 despite its inner r. Polarities must alternate, so in the four-chron case C2An
  // after C2n refuses the file and the three good lines are dropped with it.
  const ScaleCase cases[] = {
      {"alternating chrons", "0.000 0.780 C1n\r\n0.780 0.990 C1r.1r\r\n0.990 1.070 C1r.1n\r\n", true,
       {"C1n", "C1r.1r", "C1r.1n"}, {0, 1, 0}},
      {"LF line ends, several blanks, capitals", "  0   0.78   C1N\n0.78 0.99 C1R\n", true,
       {"C1N", "C1R"}, {0, 1}},
      {"data end at the first empty line", "0 1 C1n\r\n\r\n1 2 C1n\r\n", true, {"C1n"}, {0}},
      {"ages are not compared", "5 1 C3n\r\n", true, {"C3n"}, {0}},
      // A name of 14 characters keeps 11, and its 11th sets the polarity.
      {"long name cut to 11", "0 1 C2An.1r.xyNabc\r\n", true, {"C2An.1r.xyN"}, {0}},
      {"first line empty", "\r\n0 1 C1n\r\n", true, {}, {}},
      {"two normal chrons in a row", "0 0.78 C1n\r\n0.78 0.99 C1r\r\n0.99 1.07 C2n\r\n1.07 1.2 C2An\r\n",
       false, {}, {}},
      {"only two numbers", "0 0.78 C1n\r\n0.78 0.99\r\n", false, {}, {}},
      {"two numbers and trailing blanks", "0.78 0.99   \r\n", false, {}, {}},
      {"name ending in a digit", "0 0.78 C1n\r\n0.78 0.99 C1r.1\r\n", false, {}, {}},
      {"TAB separators", "0.000\t0.780\tC1n\r\n", false, {}, {}},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case counts only its own chrons, so those of the case before must go.
    TimeScaleList.Clear();
    EXPECT_EQ(ReadScale(c.bytes), c.ok);
    // Fatal on a mismatch, because the loop below uses the expected size to index the list.
    ASSERT_EQ(TimeScaleList.Count(), static_cast<int>(c.names.size()));
    for (size_t i = 0; i < c.names.size(); ++i) {
      TimeScaleChron* t = TimeScaleList.GetAt(static_cast<int>(i));
      EXPECT_EQ(std::string(t->name), c.names[i]);
      EXPECT_EQ(t->polarity, c.polarities[i]);
    }
  }
}

TEST_F(TimeScaleFiles, KeepsAgesOfEachChron) {
  ASSERT_TRUE(ReadScale("0.000 0.780 C1n\r\n0.780 0.990 C1r.1r\r\n"));
  TimeScaleChron* t = TimeScaleList.GetAt(1);
  EXPECT_DOUBLE_EQ(double{t->youngAge}, 0.78);
  EXPECT_DOUBLE_EQ(double{t->oldAge}, 0.99);
}

TEST_F(TimeScaleFiles, DefaultModelGivesTheAxialMagnetizationToTheFirstChron) {
  GlobalParameters.Velocity = 55;
  GlobalParameters.Asymmetry = 3;
  GlobalParameters.Obliquity = 80;
  GlobalParameters.Magnetization = 4;
  GlobalParameters.Axial_Magnetization = 12;
  ASSERT_TRUE(ReadScale("0.000 0.780 C1n\r\n0.780 0.990 C1r.1r\r\n0.990 1.070 C1r.1n\r\n"));
  w.BuildDefaultVelocityModel();
  ASSERT_EQ(VelocityModelList.Count(), 3);
  // Only the first chron takes the axial value 12; the others take the general 4.
  const double magnetization[] = {12, 4, 4};
  for (int i = 0; i < 3; ++i) {
    ChronParams* m = VelocityModelList.GetAt(i);
    EXPECT_STREQ(m->name, TimeScaleList.GetAt(i)->name);
    EXPECT_EQ(double{m->velocity}, 55);
    EXPECT_EQ(double{m->asymmetry}, 3);
    EXPECT_EQ(double{m->obliquity}, 80);
    EXPECT_EQ(double{m->magnetization}, magnetization[i]);
    EXPECT_EQ(m->followsDefaults, 1);
    EXPECT_EQ(int32_t{m->ridgeJump}, 0);
  }

  VelocityModelList.Clear();
  TimeScaleList.Clear();
  // An empty first line is a valid scale without chrons, so there is no first chron to receive the
  // axial value and the model stays empty.
  ASSERT_TRUE(ReadScale("\r\n"));
  w.BuildDefaultVelocityModel();
  EXPECT_EQ(VelocityModelList.Count(), 0);
}

TEST_F(TimeScaleFiles, ModelLinesKeepMagnetizationAndObliquityDecimals) {
  ChronParams m{};
  std::snprintf(m.name, sizeof m.name, "%s", "C2An");
  m.velocity = 40;
  m.asymmetry = 0;
  m.magnetization = 5.4;
  m.followsDefaults = 1;
  m.ridgeJump = -2;
  m.obliquity = 87.5;
  // The list gets a heap copy, since m ends with the test while the list is global.
  VelocityModelList.Append(new ChronParams(m));
  // Whole-number magnetization and obliquity used to lose what the user entered.
  EXPECT_EQ(WriteModel(), "        C2An\t40.00\t  0.00\t 5.40\t1\t-2\t87.50\r\n");

  VelocityModelList.Clear();
  // Reads back the very line expected above, so writer and reader must agree on the column order:
  // name, velocity, asymmetry, magnetization, flag, ridge jump, obliquity. Two decimals are enough
  // for 5.4 and 87.5 to return as the same doubles.
  ASSERT_TRUE(ReadModel("        C2An\t40.00\t  0.00\t 5.40\t1\t-2\t87.50\r\n"));
  ASSERT_EQ(VelocityModelList.Count(), 1);
  ChronParams* r = VelocityModelList.First();
  EXPECT_STREQ(r->name, "C2An");
  EXPECT_EQ(double{r->velocity}, 40);
  EXPECT_EQ(double{r->magnetization}, 5.4);
  EXPECT_EQ(r->followsDefaults, 1);
  EXPECT_EQ(int32_t{r->ridgeJump}, -2);
  EXPECT_EQ(double{r->obliquity}, 87.5);
}

// The version decides whether a line has to carry a seventh field. The last obliquity is compared
// only when lines are expected.
struct ModelCase {
  const char* what;
  int version;
  std::string bytes;
  bool ok;
  int count;
  double lastObliquity;
};

TEST_F(TimeScaleFiles, ReadsModelLinesByVersion) {
  // In the Version 1 case the second line does hold a seventh number, 12, yet the result is 90:
  // the field is ignored and the default stands. In the flag 2 case the first line is good but is
  // not kept.
  const ModelCase cases[] = {
      {"old line as written, whole numbers", 3, "C1n\t40.00\t0.00\t15\t1\t0\t90\r\nC1r 30 1 5 0 0 75\r\n",
       true, 2, 75},
      {"before Version 2 there is no obliquity", 1, "C1n\t40.00\t0.00\t15\t1\t0\r\nC1r 30 1 5 0 0 12\r\n",
       true, 2, 90},
      {"obliquity missing in Version 3", 3, "C1n\t40.00\t0.00\t15\t1\t0\r\n", false, 0, 0},
      {"flag 2", 3, "C1n 40 0 15 1 0 90\r\nC1r 40 0 5 2 0 90\r\n", false, 0, 0},
      {"line ends before the flag", 3, "C1n 40 0 15\r\n", false, 0, 0},
      {"empty first line", 3, "\r\nC1n 40 0 15 1 0 90\r\n", true, 0, 0},
  };
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.what);
    VelocityModelList.Clear();
    // Set before reading, because the reader takes the line layout from it.
    w.Version = c.version;
    EXPECT_EQ(ReadModel(c.bytes), c.ok);
    ASSERT_EQ(VelocityModelList.Count(), c.count);
    if (c.count > 0) {
      EXPECT_EQ(double{VelocityModelList.Last()->obliquity}, c.lastObliquity);
    }
  }
}

// The time scale shipped with the programs reads cleanly.
TEST_F(TimeScaleFiles, ShippedScaleReads) {
  io::File f;
  ASSERT_TRUE(f.OpenRead(std::string(SUITE_DATA) + "/GTS2012.txt"));
  ASSERT_TRUE(w.ReadTimeScale(f));
  // Fatal, so that First() below is not used on an empty list.
  ASSERT_GT(TimeScaleList.Count(), 200);
  EXPECT_STREQ(TimeScaleList.First()->name, "C1n");
  EXPECT_DOUBLE_EQ(double{TimeScaleList.First()->oldAge}, 0.781);
}

}  // namespace
