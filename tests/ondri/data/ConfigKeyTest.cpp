#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kinematics/TextLines.h"
#include "ondri/data/LayerData.h"
#include "platform/ui/Interaction.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

fs::path TempFolder(const std::string& name) {
  fs::path p = TestTempDir("ondri_keys_" + name);
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

struct KeyCase {
  const char* line;
  bool wholeRest;
  const char* key;
  const char* value;
};

TEST(ConfigKeyParse, SplitsKeyAndValue) {
  const KeyCase cases[] = {
      {"Velocity = 40", true, "Velocity", "40"},
      {"Velocity=40", true, "Velocity", "40"},
      {"   Velocity     40", true, "Velocity", "40"},
      {"\tVelocity\t=\t40", true, "Velocity", "40"},
      {"Project_Folder = C:\\my data\\", true, "Project_Folder", "C:\\my data\\"},
      {"Aeromag = true ", true, "Aeromag", "true "},  // the trailing blank stays
      {"ncols 360 further words", false, "ncols", "360"},
      {"ncols 360 further words", true, "ncols", "360 further words"},
      {"Orphan", true, "Orphan", ""},
      {"=40", true, "", "40"},
      {"   ", true, "", ""},
  };
  for (const KeyCase& c : cases) {
    ondri::ConfigKey* k = ondri::ParseConfigLine(c.line, c.wholeRest);
    ASSERT_NE(k, nullptr);
    EXPECT_STREQ(k->key, c.key) << c.line;
    EXPECT_STREQ(k->value, c.value) << c.line;
    delete k;
  }
}

TEST(KeyValueFile, ReadsToFirstEmptyLineAndLooksUpFirstExactKey) {
  ui::ScopedScript ui;
  fs::path dir = TempFolder("kv");
  fs::path file = dir / "p.lyr";
  // A lone LF also ends a line; the data end at the first empty line.
  WriteBytes(file, "Velocity = 40\r\nVelocity=50\r\nName  a b \nAeromag=true\r\n\r\nAfter = 1\r\n");
  LayerData layer(file.string(), false);
  List<ondri::ConfigKey> keys;
  ASSERT_TRUE(layer.ReadKeyValueFile(keys));
  EXPECT_EQ(keys.count, 4);
  EXPECT_STREQ(layer.FindConfigValue("Velocity", keys), "40");
  EXPECT_STREQ(layer.FindConfigValue("Name", keys), "a b ");
  EXPECT_EQ(layer.FindConfigValue("velocity", keys), nullptr);
  EXPECT_EQ(layer.FindConfigValue("After", keys), nullptr);
  keys.Clear();
  EXPECT_EQ(layer.FindConfigValue("Velocity", keys), nullptr);  // empty list

  // No final line end: the last line still counts. An empty first line: no keys, true.
  WriteBytes(file, "A = 1\r\nB = 2");
  ASSERT_TRUE(layer.ReadKeyValueFile(keys));
  EXPECT_STREQ(layer.FindConfigValue("B", keys), "2");
  keys.Clear();
  WriteBytes(file, "\r\nA = 1\r\n");
  ASSERT_TRUE(layer.ReadKeyValueFile(keys));
  EXPECT_EQ(keys.count, 0);
  EXPECT_TRUE(ui.script.shown.empty());

  LayerData missing((dir / "none.lyr").string(), false);
  EXPECT_FALSE(missing.ReadKeyValueFile(keys));
  ASSERT_EQ(ui.script.shown.size(), 1u);
  EXPECT_EQ(ui.script.shown[0].text, "Error: Unable to read file " + (dir / "none.lyr").string());
  EXPECT_EQ(ui.script.shown[0].caption, "Ondri");
  fs::remove_all(dir);
}

// A long value (a path deep in folders) is read whole: it used to be cut at
// 1023 bytes and its tail read as a key of its own. A line longer than any
// key file holds is refused with its line.
TEST(KeyValueFile, LongLineIsReadWholeOrRefusedWithItsLine) {
  ui::ScopedScript ui;
  fs::path dir = TempFolder("long");
  std::string longValue(1100, 'x');
  WriteBytes(dir / "p.lyr", "K " + longValue + "\r\nL = 1\r\n");
  LayerData layer((dir / "p.lyr").string(), false);
  List<ondri::ConfigKey> keys;
  ASSERT_TRUE(layer.ReadKeyValueFile(keys));
  ASSERT_EQ(keys.count, 2);
  EXPECT_EQ(keys.First()->value, longValue);
  EXPECT_STREQ(layer.FindConfigValue("L", keys), "1");
  keys.Clear();

  WriteBytes(dir / "p.lyr", "K = 1\r\nL " + std::string(kLongestTextLine, 'x') + "\r\n");
  EXPECT_FALSE(layer.ReadKeyValueFile(keys));
  EXPECT_EQ(ui.script.Messages(),
            std::vector<std::string>{"Error: Unable to read file " + (dir / "p.lyr").string() + "\nline 2 is longer than " +
                                     std::to_string(kLongestTextLine) + " characters"});
  keys.Clear();
  fs::remove_all(dir);
}

// A project file or a header put through an editor that writes a UTF-8 byte
// order mark, or CR alone at the line ends, lost its first key to the mark
// or every key's first letter ("elocity"). Each reads as its twin with CR LF.
TEST(KeyValueFile, AByteOrderMarkAndEveryLineEndReadAsCrLf) {
  ui::ScopedScript ui;
  fs::path dir = TempFolder("ends");
  const std::string twin = "Velocity = 40\r\nProject_Folder = /data/my maps\r\nncols 360 columns\r\n";
  std::string cr = twin;
  for (size_t at = 0; (at = cr.find("\r\n", at)) != std::string::npos; ++at) cr.erase(at + 1, 1);
  for (const std::string& text : {twin, "\xEF\xBB\xBF" + twin, cr, "\xEF\xBB\xBF" + cr}) {
    WriteBytes(dir / "p.lyr", text);
    WriteBytes(dir / "grid.hdr", text);
    LayerData layer((dir / "p.lyr").string(), false);
    List<ondri::ConfigKey> keys;
    ASSERT_TRUE(layer.ReadKeyValueFile(keys));
    ASSERT_EQ(keys.count, 3);
    EXPECT_STREQ(layer.FindConfigValue("Velocity", keys), "40");
    EXPECT_STREQ(layer.FindConfigValue("Project_Folder", keys), "/data/my maps");
    keys.Clear();
    std::string grid = (dir / "grid.flt").string();
    ASSERT_TRUE(layer.ReadHdrFile(grid, keys));
    EXPECT_STREQ(layer.FindConfigValue("Velocity", keys), "40");
    EXPECT_STREQ(layer.FindConfigValue("ncols", keys), "360");
    keys.Clear();
  }
  EXPECT_EQ(ui.script.Messages(), std::vector<std::string>{});
  fs::remove_all(dir);
}

TEST(HdrFile, HeaderBesideTheDataFile) {
  ui::ScopedScript ui;
  fs::path dir = TempFolder("hdr");
  fs::path dotted = dir / "maps.v2";
  fs::create_directories(dotted);
  WriteBytes(dotted / "pacific.hdr", "ncols 360 columns\r\nnrows\t180\r\ncellsize 1\r\n");
  WriteBytes(dotted / "plain.hdr", "ncols 4\r\n");
  LayerData layer("", true);
  List<ondri::ConfigKey> keys;

  std::string path = (dotted / "pacific.flt").string();
  ASSERT_TRUE(layer.ReadHdrFile(path, keys));
  EXPECT_EQ(path, (dotted / "pacific.hdr").string());
  EXPECT_STREQ(layer.FindConfigValue("ncols", keys), "360");
  EXPECT_STREQ(layer.FindConfigValue("nrows", keys), "180");
  keys.Clear();

  // No extension in the file name: ".hdr" is appended, the folder's dot untouched.
  path = (dotted / "plain").string();
  ASSERT_TRUE(layer.ReadHdrFile(path, keys));
  EXPECT_EQ(path, (dotted / "plain.hdr").string());
  keys.Clear();

  path = (dotted / "absent.bmp").string();
  EXPECT_FALSE(layer.ReadHdrFile(path, keys));
  ASSERT_EQ(ui.script.shown.size(), 1u);
  EXPECT_EQ(ui.script.shown[0].text,
            "Error: Header file " + (dotted / "absent.hdr").string() + " cannot be found");
  EXPECT_EQ(ui.script.shown[0].caption, "Ondri");
  EXPECT_EQ(keys.count, 0);
  fs::remove_all(dir);
}

}  // namespace
