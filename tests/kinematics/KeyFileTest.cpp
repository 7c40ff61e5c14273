/*
 * Checks the reading of key and value lines, both from the .hdr file beside a grid or image and
 * from key files. A line is split into a ConfigKey, the keys are collected in a list in file
 * order, and values are then looked up by name as text or as range-checked numbers. The file tests
 * write real files into a temporary folder whose own name contains a dot, because the header path
 * is derived by replacing an extension.
 */
#include "kinematics/KeyFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/io/File.h"
#include "tests/support/TempDir.h"

namespace {

using rudova::ConfigKey;
using rudova::KeyLineKind;

// The key ends at the first blank, tab or equals sign, and the whole run of separators after it is
// skipped, so "a==b" gives "b". A header value then stops at the next blank, which cuts "C:\My
// Maps\proj" to "C:\My"; a key file value runs to the end of the line, trailing blanks included. A
// line without a key or value still gives an object with empty strings. The single byte B0 comes
// out as the two UTF-8 bytes C2 B0.
TEST(ConfigKeyLine, HeaderKeepsFirstWordKeyFileKeepsRest) {
  struct Case {
    const char* line;
    const char* key;
    const char* headerValue;
    const char* keyFileValue;
  } cases[] = {
      {"  ncols   = 360  more text", "ncols", "360", "360  more text"},
      {"Folder = C:\\My Maps\\proj  ", "Folder", "C:\\My", "C:\\My Maps\\proj  "},
      {"xllcorner\t-180.0", "xllcorner", "-180.0", "-180.0"},
      {"a==b", "a", "b", "b"},
      {"lonely", "lonely", "", ""},
      {"   ", "", "", ""},
      {"= 5", "", "5", "5"},
      {"Color_Table = Topo\xB0.col", "Color_Table", "Topo\xC2\xB0.col", "Topo\xC2\xB0.col"},  // 8-bit text
  };
  for (const auto& c : cases) {
    std::unique_ptr<ConfigKey> h(rudova::ParseConfigKey(c.line, KeyLineKind::HeaderFile));
    std::unique_ptr<ConfigKey> k(rudova::ParseConfigKey(c.line, KeyLineKind::KeyFile));
    ASSERT_TRUE(h && k);
    EXPECT_EQ(h->key, c.key) << c.line;
    EXPECT_EQ(k->key, c.key) << c.line;
    EXPECT_EQ(h->value, c.headerValue) << c.line;
    EXPECT_EQ(k->value, c.keyFileValue) << c.line;
  }
}

class HeaderFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = TestTempDir("keyfile");
    dir_ = root_ / "maps.v2";
    std::filesystem::create_directories(dir_);
  }
  // Runs also after a failed ASSERT, so the keys and the folder do not outlive a broken test.
  void TearDown() override {
    keys_.Clear();
    std::filesystem::remove_all(root_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path root_;
  std::filesystem::path dir_;
  List<ConfigKey> keys_;
};

TEST_F(HeaderFileTest, HeaderBesideADottedFolder) {
  // The name is replaced within the file name: "maps.v2/grid" must not turn
  // into "maps.hdr".
  EXPECT_EQ(rudova::HeaderFilePath(Path("grid")), Path("grid.hdr"));
  // Backslashes count as folder separators on every platform, and an existing extension is
  // replaced, not added to.
  EXPECT_EQ(rudova::HeaderFilePath("C:\\maps.v2\\photo.tiff"), "C:\\maps.v2\\photo.hdr");
  // The lines mix blanks, a tab and an equals sign as separators, repeat one key and place another
  // after an empty line, so one file covers all these rules.
  ASSERT_TRUE(io::WriteFileAtomically(Path("grid.hdr"),
                                      "ncols 360\r\nnrows\t180\r\ncellsize = 1\r\nNODATA_value -9999\r\n"
                                      "ncols 999\r\n\r\nxllcorner -180\r\n"));
  // A decoy: a path cut at the dot of the folder name would lead to this file, and the lookups
  // below would fail.
  ASSERT_TRUE(io::WriteFileAtomically((root_ / "maps.hdr").string(), "wrong 1\r\n"));

  ASSERT_TRUE(rudova::ReadHeaderFile(Path("grid"), keys_));
  // Both ncols lines are in the list; duplicates are kept, and a lookup stops at the first.
  EXPECT_EQ(keys_.Count(), 5);  // nothing after the first empty line
  EXPECT_EQ(rudova::LookupConfigValue("ncols", keys_), "360");  // the first of duplicates
  EXPECT_EQ(rudova::LookupConfigValue("nrows", keys_), "180");
  EXPECT_EQ(rudova::LookupConfigValue("NODATA_value", keys_), "-9999");
  // A missing key reads as "0", the same text as a real zero. Where the difference matters,
  // FindConfigKey tells them apart by returning null.
  EXPECT_EQ(rudova::LookupConfigValue("NCOLS", keys_), "0");      // case-sensitive
  EXPECT_EQ(rudova::LookupConfigValue("xllcorner", keys_), "0");  // after the empty line
  EXPECT_EQ(rudova::FindConfigKey("xllcorner", keys_), nullptr);
  EXPECT_NE(rudova::FindConfigKey("cellsize", keys_), nullptr);
}

// A header value is one finite number, named by its line (its place in the
// list) and key when it is not; a missing key is refused without a word.
TEST_F(HeaderFileTest, NumbersOfAHeader) {
  ASSERT_TRUE(io::WriteFileAtomically(Path("grid.hdr"), "ncols 360\r\nxllcorner   -180.0  \r\nyllcorner 90.5\r\n"
                                                        "cellsize nan\r\nnrows 1.5\r\n"));
  // The path given is that of the data file; its .flt extension is swapped for .hdr before
  // opening.
  ASSERT_TRUE(rudova::ReadHeaderFile(Path("grid.flt"), keys_));
  int32_t n = 0;
  double v = 0;
  std::string error;
  EXPECT_TRUE(rudova::ConfigInteger("ncols", keys_, n, &error));
  EXPECT_EQ(n, 360);
  EXPECT_TRUE(rudova::ConfigNumber("xllcorner", keys_, NumberRange::Longitude, v, &error));
  EXPECT_EQ(v, -180);
  EXPECT_EQ(error, "");
  EXPECT_FALSE(rudova::ConfigNumber("yllcorner", keys_, NumberRange::Latitude, v, &error));
  // The line number is the key's position in the list. The two agree because reading ends at the
  // first empty line, so no line is skipped before a key.
  EXPECT_EQ(error, "line 3, yllcorner: '90.5' is out of range (-90 to 90)");
  EXPECT_FALSE(rudova::ConfigNumber("cellsize", keys_, NumberRange::Any, v, &error));
  EXPECT_EQ(error, "line 4, cellsize: 'nan' is not a valid floating point value");
  EXPECT_FALSE(rudova::ConfigInteger("nrows", keys_, n, &error));
  EXPECT_EQ(error, "line 5, nrows: '1.5' is not a valid integer value");
  // A missing key writes no message, so the text of the previous failure has to be cleared first
  // for the check below to mean anything.
  error.clear();
  EXPECT_FALSE(rudova::ConfigNumber("NODATA_value", keys_, NumberRange::Any, v, &error));
  EXPECT_EQ(error, "");
}

// A header that does not exist gives false and adds nothing to the list.
TEST_F(HeaderFileTest, MissingHeaderFails) {
  EXPECT_FALSE(rudova::ReadHeaderFile(Path("photo.tiff"), keys_));
  EXPECT_EQ(keys_.Count(), 0);
}

// Here the caller opens the file and passes it in, with the line kind chosen explicitly. The
// folder value keeps its inner blank, which the header rule would have cut at "/home/u/My".
TEST_F(HeaderFileTest, KeyFileLinesKeepTheirValues) {
  std::string path = Path("Atlantic.txt");
  ASSERT_TRUE(io::WriteFileAtomically(path, "Version = 1\r\nTime_Step = 0.5\r\nFolder = /home/u/My Maps\r\n"));
  io::File f;
  ASSERT_TRUE(f.OpenRead(path));
  ASSERT_TRUE(rudova::ReadConfigKeyLines(f, keys_, KeyLineKind::KeyFile));
  EXPECT_EQ(keys_.Count(), 3);
  EXPECT_EQ(rudova::LookupConfigValue("Folder", keys_), "/home/u/My Maps");
  EXPECT_EQ(rudova::LookupConfigValue("Max_Gap", keys_), "0");
}

}  // namespace
