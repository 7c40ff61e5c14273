#include "kinematics/TextLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/io/File.h"
#include "tests/support/TempDir.h"

namespace {

std::string WriteTemp(const std::string& bytes) {
  std::string path = (TestTempDir("text_lines") / "lines.txt").string();
  EXPECT_TRUE(io::WriteFileAtomically(path, bytes));
  return path;
}

// Reads `count` lines from a file holding `bytes`. In place: each line is
// first taken where it lies in the read-ahead buffer, and read with Next only
// when it cannot be; `inPlace` then counts the lines taken so. Both ways must
// give the same lines.
std::vector<std::string> ReadLines(const std::string& bytes, size_t count, size_t* inPlace = nullptr) {
  const std::string path = WriteTemp(bytes);
  io::File f;
  EXPECT_TRUE(f.OpenRead(path));
  TextLineReader reader(f);
  std::vector<std::string> lines;
  for (size_t k = 0; k < count; ++k) {
    std::string_view line;
    if (inPlace && reader.TakeInPlace(line)) {
      ++*inPlace;
      lines.emplace_back(line);
    } else {
      EXPECT_TRUE(reader.Next());
      lines.emplace_back(reader.Line());
    }
    EXPECT_EQ(reader.Number(), static_cast<int64_t>(k + 1));
  }
  std::remove(path.c_str());
  return lines;
}

TEST(TextLineReader, LineEnds) {
  const std::string b1500(1500, 'b');
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b", "", ""}},
      {"last line without a line end", "abc", {"abc", "", ""}},
      // Old Mac files end lines with CR alone: the byte after a CR belongs to
      // the next line unless it is an LF (it used to be dropped: "-87.2"
      // read as "87.2").
      {"lone CR", "a\r-87.2\rb\r", {"a", "-87.2", "b", ""}},
      {"CR before an empty line", "a\r\rb\r\n", {"a", "", "b", ""}},
      {"CR at the end of the file", "a\r", {"a", ""}},
      {"lone LF", "a\nb\n", {"a", "b", ""}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b", ""}},
      {"empty line ends the data; the reader goes on only when asked", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"empty file", "", {"", ""}},
      // A long line is one line, whatever its length (it used to come back
      // in pieces of 1023 bytes, its tail read as lines of their own).
      {"1500-byte line", b1500 + "\r\nz", {b1500, "z", ""}},
      // A UTF-8 byte order mark is no text of the first line; elsewhere it
      // stays as it is.
      {"byte order mark", "\xEF\xBB\xBF" "15 20\r\n\xEF\xBB\xBFx\r\n", {"15 20", "\xEF\xBB\xBFx", ""}},
      {"byte order mark alone", "\xEF\xBB\xBF", {"", ""}},
      {"the start of a mark is text", "\xEF\xBBx\r\n", {"\xEF\xBBx", ""}},
      // NUL bytes alone after the last line end pad the file: it ends there.
      {"NUL padding at the end", "a\r\nb\n" + std::string(700, '\0'), {"a", "b", "", ""}},
      // Other control bytes (TABs between fields) belong to the line.
      {"TABs and control bytes", "x\r\n" + std::string(20, 'a') + "\t\x01\x0c\x0b" + std::string(20, 'b') + "\r\nc\n",
       {"x", std::string(20, 'a') + "\t\x01\x0c\x0b" + std::string(20, 'b'), "c", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadLines(c.bytes, c.lines.size()), c.lines) << c.name;
    size_t inPlace = 0;
    EXPECT_EQ(ReadLines(c.bytes, c.lines.size(), &inPlace), c.lines) << c.name << ", in place";
  }
}

// The file is read ahead in blocks of 64 KiB: lines and their line ends fall
// across the blocks' seams at every offset, a CR alone as the last byte of a
// block among them.
TEST(TextLineReader, LinesAcrossTheReadAheadBlocks) {
  const char* const ends[] = {"\r\n", "\n", "\r"};
  for (const char* end : ends) {
    std::string bytes;
    std::vector<std::string> expected;
    for (int k = 0; bytes.size() < 3 * 65536; ++k) {
      std::string line(size_t(1 + (k * 37) % 1300), char('a' + k % 26));
      bytes += line + (k % 3 ? end : "\r\n");
      expected.push_back(line);
    }
    EXPECT_EQ(ReadLines(bytes, expected.size()), expected);
    size_t inPlace = 0;
    EXPECT_EQ(ReadLines(bytes, expected.size(), &inPlace), expected);
    EXPECT_GT(inPlace, expected.size() / 2);  // most lines lie whole in the buffer
  }
}

// A CR as the last byte read ahead: whether an LF follows is in the next
// block, so the line is read, not taken in place, and the LF is taken along
// only when it is there.
TEST(TextLineReader, CrAtTheEndOfTheReadAhead) {
  const size_t block = 65536;
  const std::string first(block - 1, 'a');
  for (const std::string& next : {std::string("\n-87.2\r"), std::string("-87.2\r")}) {
    size_t inPlace = 0;
    EXPECT_EQ(ReadLines(first + "\r" + next + "z", 3, &inPlace), (std::vector<std::string>{first, "-87.2", "z"}));
  }
}

// A NUL byte is no text of any format: the file is refused at the line that
// holds it (a binary file whose first byte is NUL used to read as an empty
// list, its data "ending at the empty line 1").
TEST(TextLineReader, ALineHoldingANulByteRefusesTheFile) {
  std::string allBytes;
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
  const struct {
    const char* name;
    std::string bytes;
    int64_t line;  // the line refused
  } cases[] = {
      {"bytes 0 to 255", allBytes, 1},
      {"NUL inside the second line", std::string("x\r\na\0b\r\nc\r\n", 11), 2},
      {"NULs alone, no line end before them", std::string(16, '\0'), 1},
      {"NUL line between text lines", "a\n" + std::string(4, '\0') + "\nb\n", 2},
  };
  for (const auto& c : cases) {
    const std::string path = WriteTemp(c.bytes);
    for (bool inPlaceFirst : {false, true}) {
      io::File f;
      ASSERT_TRUE(f.OpenRead(path));
      TextLineReader reader(f);
      std::string fault;
      bool refused = false;
      for (int64_t k = 0; k < c.line && !refused; ++k) {
        std::string_view line;
        if (inPlaceFirst && reader.TakeInPlace(line)) continue;
        refused = !reader.Next(&fault);
      }
      EXPECT_TRUE(refused) << c.name;
      EXPECT_EQ(fault, "line " + std::to_string(c.line) + " holds a NUL byte: the file is not text") << c.name;
    }
  }
}

// A line longer than any format holds is refused with its number, and never
// read as lines of its own; the lines after it read as they are.
TEST(TextLineReader, LineTooLongIsRefusedWithItsNumber) {
  const std::string path = WriteTemp("a\r\n" + std::string(kLongestTextLine + 1, '7') + "\r\nb\r\n" +
                                     std::string(kLongestTextLine, '8') + "\n");
  io::File f;
  ASSERT_TRUE(f.OpenRead(path));
  TextLineReader reader(f);
  std::string fault;
  ASSERT_TRUE(reader.Next(&fault));
  EXPECT_EQ(reader.Line(), "a");
  EXPECT_FALSE(reader.Next(&fault));
  EXPECT_EQ(fault, "line 2 is longer than " + std::to_string(kLongestTextLine) + " characters");
  EXPECT_FALSE(f.Failed());
  ASSERT_TRUE(reader.Next(&fault));
  EXPECT_EQ(reader.Line(), "b");
  ASSERT_TRUE(reader.Next(&fault));  // the longest line is taken whole
  EXPECT_EQ(reader.Line().size(), kLongestTextLine);
  EXPECT_EQ(reader.Number(), 4);
}

// What follows the empty line that ended the data: the lines holding more
// than blanks and TABs, however they end.
TEST(TextLineReader, CountsTheLinesAfterTheEndOfTheData) {
  struct Case {
    const char* name;
    std::string bytes;
    int64_t emptyLine, count;
  } cases[] = {
      {"notes after the data", "1 2\r\n\r\nnote\r\n3 4\r\n", 2, 2},
      {"CR alone", "1 2\r\r3 4\r5 6", 2, 2},
      {"blank lines are no text", "1 2\n\n \t\n\n7\n", 2, 1},
      {"nothing after the empty line", "1 2\r\n\r\n\r\n", 2, 0},
      {"end of the file", "1 2\r\n", 2, 0},
  };
  for (const Case& c : cases) {
    const std::string path = WriteTemp(c.bytes);
    io::File f;
    ASSERT_TRUE(f.OpenRead(path));
    TextLineReader reader(f);
    while (reader.Next() && !reader.Line().empty()) {
    }
    UnreadLines unread;
    ASSERT_TRUE(reader.CountUnread(unread)) << c.name;
    EXPECT_EQ(unread.emptyLine, c.emptyLine) << c.name;
    EXPECT_EQ(unread.count, c.count) << c.name;
  }
}

}  // namespace
