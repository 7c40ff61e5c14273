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

}  // namespace
