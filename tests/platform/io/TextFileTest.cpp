#include "platform/io/TextFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/io/File.h"
#include "tests/support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

TEST(TextFile, SplitsAtEveryLineEnd) {
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}}, {"a\r\nb", {"a", "b"}},       {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\r\nb", {"a", "", "b"}}, {"", {}},                    {"\r\n", {""}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR are two line ends
  };
  for (const auto& c : cases) EXPECT_EQ(io::SplitTextLines(c.text), c.lines) << c.text;
}

TEST(TextFile, LoadsUtf16WithByteOrderMark) {
  std::string path = (TestTempDir("text_file") / "model.rot").string();
  std::string bytes = io::EncodeText("0101 0 90 0 0 0000 !\r\n0101 10.9 80.7 22.9 -2.74 0701 !\xC3\xA9\r\n",
                                     io::TextEncoding::Utf16LE, true);
  ASSERT_TRUE(io::WriteFileAtomically(path, bytes));
  Lines lines{"old"};
  io::TextEncoding found = io::TextEncoding::Windows1252;
  ASSERT_TRUE(io::LoadTextLines(path, lines, &found));
  EXPECT_EQ(found, io::TextEncoding::Utf16LE);
  EXPECT_EQ(lines, (Lines{"0101 0 90 0 0 0000 !", "0101 10.9 80.7 22.9 -2.74 0701 !\xC3\xA9"}));
  std::remove(path.c_str());

  EXPECT_FALSE(io::LoadTextLines(path, lines));
  EXPECT_EQ(lines.size(), 2u);  // unchanged
}

// A NUL is no text, as for every text file read line by line: one inside a
// line refuses the file, naming its line; NULs alone after the last line end
// pad the file. A NUL in a comment used to be read, and written back.
TEST(TextFile, ANulRefusesItsLineAndNulsAfterTheLastLineEndArePadding) {
  const std::string nuls(6, '\0');
  const std::string utf16 = io::EncodeText("a\r\nb\r\n", io::TextEncoding::Utf16LE, true);
  struct Case {
    const char* what;
    std::string bytes;
    int64_t nulLine;  // 0: read
    Lines lines;
  } cases[] = {
      {"padding", "a\r\nb\n" + nuls, 0, {"a", "b"}},
      {"padding after an empty line", "a\r\n\r\n" + nuls, 0, {"a", ""}},
      {"UTF-16 padded", utf16 + nuls, 0, {"a", "b"}},
      {"inside the second line", "a\r\nb" + nuls + "c\r\n", 2, {}},
      {"UTF-16, inside the first line", io::EncodeText(std::string("a\0b\r\n", 5), io::TextEncoding::Utf16LE, true), 1,
       {}},
      {"after the last line, no line end before", "a\r\nb" + nuls, 2, {}},
      {"NULs alone", nuls, 1, {}},
  };
  const std::string path = (TestTempDir("text_file") / "nul.rot").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(io::WriteFileAtomically(path, c.bytes));
    Lines lines{"old"};
    int64_t nulLine = -1;
    EXPECT_EQ(io::LoadTextLines(path, lines, nullptr, &nulLine), c.nulLine == 0);
    EXPECT_EQ(nulLine, c.nulLine);
    EXPECT_EQ(lines, c.nulLine == 0 ? c.lines : Lines{"old"});
  }
  std::remove(path.c_str());
}

}  // namespace
