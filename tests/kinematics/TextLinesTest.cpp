#include "kinematics/TextLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/io/File.h"
#include "tests/support/TempDir.h"

namespace {

// Reads `count` lines from a file holding `bytes`. In place: each line is
// first taken where it lies in the read-ahead buffer, and read with
// ReadTextLine only when it cannot be; `inPlace` then counts the lines taken
// so. Both ways must give the same lines.
std::vector<std::string> ReadLines(const std::string& bytes, size_t count, uint32_t limit = 1024,
                                   size_t* inPlace = nullptr) {
  std::string path = (TestTempDir("text_lines") / "lines.txt").string();
  EXPECT_TRUE(io::WriteFileAtomically(path, bytes));
  io::File f;
  EXPECT_TRUE(f.OpenRead(path));
  std::vector<std::string> lines;
  std::vector<char> buf(limit, 'Z');
  for (size_t k = 0; k < count; ++k) {
    const char* line;
    uint32_t length;
    if (inPlace && TakeTextLineInPlace(f, line, length, limit)) {
      ++*inPlace;
      lines.emplace_back(line, length);
      continue;
    }
    EXPECT_TRUE(ReadTextLine(f, buf.data(), limit));
    lines.emplace_back(buf.data());
  }
  std::remove(path.c_str());
  return lines;
}

TEST(ReadTextLine, LineEnds) {
  const std::string a1023(1023, 'a');
  const std::string b1500(1500, 'b');
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b", "", ""}},
      {"last line without a line end", "abc", {"abc", "", ""}},
      {"the byte after a CR is consumed whatever it is", "a\rXb\r\n", {"a", "b", ""}},
      {"CR at the end of the file", "a\r", {"a", ""}},
      // Files written on Linux end lines with LF alone.
      {"lone LF", "a\nb\n", {"a", "b", ""}},
      {"empty line ends the data; the reader goes on only when asked", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"empty file", "", {"", ""}},
      // The rest of a long line continues as the next read, and no byte is
      // lost at the cut.
      {"1500-byte line", b1500 + "\r\nz", {b1500.substr(0, 1023), b1500.substr(1023), "z", ""}},
      // A line that exactly fills the buffer gives no extra empty line.
      {"1023-byte line then CR LF", a1023 + "\r\nz\r\n", {a1023, "z", ""}},
      {"1023-byte line then LF", a1023 + "\nz", {a1023, "z", ""}},
      {"1022-byte line then CR LF", a1023.substr(1) + "\r\nz\r\n", {a1023.substr(1), "z", ""}},
      // A NUL ends the text of a line for the callers, who read it as a
      // string. (The first line fills the read-ahead; the second lies in it.)
      {"NUL inside a line", std::string("x\r\na\0b\r\nc\r\n", 11), {"x", "a", "c", ""}},
      // Other control bytes (TABs between fields) belong to the line.
      {"TABs and control bytes", "x\r\n" + std::string(20, 'a') + "\t\x01\x0c\x0b" + std::string(20, 'b') + "\r\nc\n",
       {"x", std::string(20, 'a') + "\t\x01\x0c\x0b" + std::string(20, 'b'), "c", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadLines(c.bytes, c.lines.size()), c.lines) << c.name;
    size_t inPlace = 0;
    EXPECT_EQ(ReadLines(c.bytes, c.lines.size(), 1024, &inPlace), c.lines) << c.name << ", in place";
  }
}

// The file is read ahead in blocks of 64 KiB: lines, their CR LF and their
// cut at the buffer's room fall across the blocks' seams at every offset.
TEST(ReadTextLine, LinesAcrossTheReadAheadBlocks) {
  std::string bytes;
  std::vector<std::string> expected;
  for (int k = 0; bytes.size() < 3 * 65536; ++k) {
    std::string line(size_t(1 + (k * 37) % 1300), char('a' + k % 26));
    bytes += line + (k % 3 ? "\r\n" : "\n");
    for (size_t at = 0; at < line.size(); at += 1023) expected.push_back(line.substr(at, 1023));
  }
  EXPECT_EQ(ReadLines(bytes, expected.size()), expected);
  size_t inPlace = 0;
  EXPECT_EQ(ReadLines(bytes, expected.size(), 1024, &inPlace), expected);
  EXPECT_GT(inPlace, expected.size() / 2);  // most lines lie whole in the buffer
}

TEST(ReadTextLine, SmallBufferKeepsEveryByte) {
  EXPECT_EQ(ReadLines("abcdefg\r\nh", 5, 4), (std::vector<std::string>{"abc", "def", "g", "h", ""}));
  EXPECT_EQ(ReadLines("abc\r\nd", 3, 4), (std::vector<std::string>{"abc", "d", ""}));
  size_t inPlace = 0;
  EXPECT_EQ(ReadLines("abcdefg\r\nh\r\nab\r\n", 5, 4, &inPlace),
            (std::vector<std::string>{"abc", "def", "g", "h", "ab"}));
  EXPECT_EQ(inPlace, 3u);  // "g", "h" and "ab": shorter than a full piece of three
}

}  // namespace
