#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "kinematics/TextLines.h"
#include "rudova/core/ColorTable.h"
#include "tests/support/TempDir.h"

namespace {

std::string WriteTemp(const std::string& name, const std::string& bytes) {
  const auto path = TestTempDir("rudova_ct") / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

TEST(ColorTable, ReadsLinesUpToTheFirstEmptyLine) {
  const struct {
    const char* name;
    const char* text;
    ColorFileResult result;
    int count;
  } cases[] = {
      {"empty", "", ColorFileResult::Ok, 0},
      {"first_empty", "\r\n255 0 0 10\r\n", ColorFileResult::Ok, 0},
      {"two", "255 255 255 1000\r\n0 0 255 -1000\r\n", ColorFileResult::Ok, 2},
      {"no_final_cr", "1 2 3 4", ColorFileResult::Ok, 1},
      {"blanks_tabs", " \t1\t 2  3 \t4 comment\r\n", ColorFileResult::Ok, 1},
      {"lf_only", "1 2 3 4\n5 6 7 8\n", ColorFileResult::Ok, 2},
      {"three_fields", "1 2 3 4\r\n10 20 30\r\n5 6 7 8\r\n", ColorFileResult::Corrupt, 0},
      {"three_after_empty", "1 2 3 4\r\n\r\n10 20 30\r\n", ColorFileResult::Ok, 1},
      {"blank_only_line", "1 2 3 4\r\n  \t\r\n", ColorFileResult::Corrupt, 0},
  };
  for (const auto& c : cases) {
    ColorTable t;
    EXPECT_EQ(LoadColorFile(WriteTemp(c.name, c.text), &t), c.result) << c.name;
    EXPECT_EQ(t.count, c.count) << c.name;
    if (c.result != ColorFileResult::Ok) {
      EXPECT_EQ(t.values, nullptr) << c.name;
    }
    FreeColorTable(&t);
  }
}

// A colour table with CR alone at its line ends, a UTF-8 byte order mark or
// a long comment after a threshold reads as its twin with CR LF (the byte
// after every CR was dropped, the mark refused the first red, the comment's
// tail was read as an entry). A line longer than any table holds is refused
// with its line.
TEST(ColorTable, EveryLineEndAByteOrderMarkAndLongLinesReadAsCrLf) {
  const std::string twin = "255 255 255 1000\r\n0 128 255 -10.5\r\n10 20 30 -1000\r\n";
  auto entries = [](const ColorTable& t) {
    std::vector<std::string> out;
    for (int32_t k = 0; k < t.count; ++k)
      out.push_back(std::to_string(t.red[k]) + " " + std::to_string(t.green[k]) + " " + std::to_string(t.blue[k]) +
                    " " + std::to_string(t.values[k]));
    return out;
  };
  std::string cr = twin, noted = twin;
  for (size_t at = 0; (at = cr.find("\r\n", at)) != std::string::npos; ++at) cr.erase(at + 1, 1);
  noted.insert(noted.find("\r\n"), " " + std::string(2000, 'c') + " 1 2 3 4");
  ColorTable expected;
  ASSERT_EQ(LoadColorFile(WriteTemp("twin", twin), &expected), ColorFileResult::Ok);
  ASSERT_EQ(expected.count, 3);
  for (const std::string& text : {cr, "\xEF\xBB\xBF" + twin, "\xEF\xBB\xBF" + cr, noted}) {
    ColorTable t;
    std::string error;
    EXPECT_EQ(LoadColorFile(WriteTemp("variant", text), &t, &error), ColorFileResult::Ok) << error;
    EXPECT_EQ(entries(t), entries(expected));
    FreeColorTable(&t);
  }
  FreeColorTable(&expected);

  ColorTable t;
  std::string error;
  const std::string tooLong = twin + std::string(kLongestTextLine + 1, '1') + "\r\n";
  EXPECT_EQ(LoadColorFile(WriteTemp("long", tooLong), &t, &error), ColorFileResult::Corrupt);
  EXPECT_EQ(error, "line 4 is longer than " + std::to_string(kLongestTextLine) + " characters");
  EXPECT_EQ(t.count, 0);
}

TEST(ColorTable, ComponentsRunFrom0To255) {
  ColorTable t;
  ASSERT_EQ(LoadColorFile(WriteTemp("fields", "255 0 128 12.5 comment\r\n"), &t), ColorFileResult::Ok);
  ASSERT_EQ(t.count, 1);
  EXPECT_EQ(t.red[0], 255);
  EXPECT_EQ(t.green[0], 0);
  EXPECT_EQ(t.blue[0], 128);
  EXPECT_EQ(t.values[0], 12.5f);
  FreeColorTable(&t);
}

// Every field is one finite decimal number. A component written as a word
// used to read as 0, a threshold followed by letters as its leading number,
// and "nan" or "inf" as a threshold no cell or every cell passes. Each now
// makes the file corrupt, named by its line and field, and a table loaded
// before is not kept half-replaced.
TEST(ColorTable, AFieldThatIsNoNumberMakesTheFileCorrupt) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"R G B Value\r\n255 255 255 4500\r\n", "line 1, red: 'R' is not a valid integer value"},
      {"255 255 255 4500\r\n0 x 0 0\r\n", "line 2, green: 'x' is not a valid integer value"},
      {"1 2 255.5 0\r\n", "line 1, blue: '255.5' is not a valid integer value"},
      {"1 2 3 nan\r\n", "line 1, threshold: 'nan' is not a valid floating point value"},
      {"1 2 3 -inf\r\n", "line 1, threshold: '-inf' is not a valid floating point value"},
      {"1 2 3 1e999\r\n", "line 1, threshold: '1e999' is not a valid floating point value"},
      {"1 2 3 12.5abc\r\n", "line 1, threshold: '12.5abc' is not a valid floating point value"},
      {"1 2 3 4\r\n10 20 30\r\n", "line 2, threshold: no number"},
      // A component beyond a byte used to be kept modulo 256: 300 became 44,
      // -1 became 255, another colour than the one written.
      {"255 255 255 4500\r\n300 0 0 0\r\n", "line 2, red: '300' is out of range (0 to 255)"},
      {"0 256 0 0\r\n", "line 1, green: '256' is out of range (0 to 255)"},
      {"0 0 -1 0\r\n", "line 1, blue: '-1' is out of range (0 to 255)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ColorTable t;
    ASSERT_EQ(LoadColorFile(WriteTemp("before", "9 9 9 9\r\n"), &t), ColorFileResult::Ok);
    std::string error;
    EXPECT_EQ(LoadColorFile(WriteTemp("bad", c.text), &t, &error), ColorFileResult::Corrupt);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(t.count, 0);
    EXPECT_EQ(t.values, nullptr);
  }
}

TEST(ColorTable, AMissingFileLeavesTheTableAsItWas) {
  ColorTable t;
  ASSERT_EQ(LoadColorFile(WriteTemp("keep", "1 2 3 4\r\n"), &t), ColorFileResult::Ok);
  EXPECT_EQ(LoadColorFile("/nonexistent/none.col", &t), ColorFileResult::CannotOpen);
  EXPECT_EQ(t.count, 1);
  FreeColorTable(&t);
  EXPECT_EQ(t.count, 0);
  EXPECT_EQ(t.red, nullptr);
}

TEST(ColorTable, FirstEntryNotAboveTheValueGivesTheColour) {
  ColorTable down, up;
  ASSERT_EQ(LoadColorFile(WriteTemp("down", "255 255 255 1000\r\n0 0 255 -1000\r\n"), &down), ColorFileResult::Ok);
  ASSERT_EQ(LoadColorFile(WriteTemp("up", "0 0 255 -1000\r\n255 255 255 1000\r\n"), &up), ColorFileResult::Ok);
  const uint32_t white = 0xFFFFFFFF, blue = 0xFF0000FF;
  EXPECT_EQ(LookupColor(down, 500), blue);
  EXPECT_EQ(LookupColor(down, 2000), white);
  EXPECT_EQ(LookupColor(down, 1000), white);
  EXPECT_EQ(LookupColor(down, -2000), 0u);
  EXPECT_EQ(LookupColor(down, std::numeric_limits<float>::quiet_NaN()), 0u);
  EXPECT_EQ(LookupColor(up, 500), blue);
  EXPECT_EQ(LookupColor(up, 2000), blue);
  EXPECT_EQ(LookupColor(ColorTable(), 5), 0u);

  ColorTable copy;
  ASSERT_TRUE(CopyColorTable(down, &copy));
  EXPECT_NE(copy.values, down.values);
  EXPECT_EQ(LookupColor(copy, 500), blue);
  FreeColorTable(&copy);
  FreeColorTable(&down);
  FreeColorTable(&up);
}

TEST(ColorTable, TheDefaultTableLoads) {
  ColorTable t;
  ASSERT_EQ(LoadColorFile(std::string(SUITE_DATA) + "/Topography.col", &t), ColorFileResult::Ok);
  EXPECT_GT(t.count, 10);
  EXPECT_EQ(LookupColor(t, 8000), 0xFFFFFFFFu);  // snow on the peaks
  const uint32_t deep = LookupColor(t, -9000);
  EXPECT_GT(deep & 0xFF, (deep >> 16) & 0xFF);  // deep water is blue
  FreeColorTable(&t);
}

}  // namespace
