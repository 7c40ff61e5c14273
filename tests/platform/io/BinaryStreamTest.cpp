/*
 * Checks the byte layout that BinaryWriter puts into a file and that BinaryReader gets the same
 * values back from it. Both work on an open io::File and keep an Ok state, which a failed read
 * clears. Fields carry no tags, so they must be read in the order they were written.
 */
#include "platform/io/BinaryStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/io/File.h"
#include "tests/support/TempDir.h"

namespace {

std::string TempPath(const char* name) {
  return (TestTempDir("binary") / name).string();
}

TEST(BinaryStream, LittleEndianBytesAndRoundTrip) {
  std::string path = TempPath("roundtrip.bin");
  {
    io::File f;
    ASSERT_TRUE(f.Create(path));
    io::BinaryWriter w(f);
    w.WriteBytes("RUDOVA", 6);
    w.WriteI32(-2);
    w.WriteU32(0x01020304u);
    w.WriteF32(10.0f);
    w.WriteF64(-45.25);
    w.WriteUtf16String("P\xC3\xA9");
    w.WriteUtf16String("");
    ASSERT_TRUE(w.Ok());
    ASSERT_TRUE(f.Close());
  }
  std::string bytes;
  ASSERT_TRUE(io::ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes.substr(0, 14), std::string("RUDOVA\xFE\xFF\xFF\xFF\x04\x03\x02\x01", 14));
  // 10.0f is 0x41200000, stored lowest byte first; the explicit length keeps the zero bytes in the
  // expected string.
  EXPECT_EQ(bytes.substr(14, 4), std::string("\x00\x00\x20\x41", 4));  // 10.0f
  // The fields before take 6 + 4 + 4 + 4 + 8 = 26 bytes. A string is a 32-bit count of UTF-16
  // units, here 2, then the units; an empty one is just a zero count.
  EXPECT_EQ(bytes.substr(26), std::string("\x02\0\0\0P\0\xE9\0\0\0\0\0", 12));

  io::File f;
  ASSERT_TRUE(f.OpenRead(path));
  io::BinaryReader r(f);
  char sig[6];
  int32_t i = 0;
  uint32_t u = 0;
  float x = 0;
  double d = 0;
  // s2 starts non-empty to show that reading an empty string clears the target.
  std::string s1, s2 = "old";
  ASSERT_TRUE(r.ReadBytes(sig, 6) && r.ReadI32(i) && r.ReadU32(u) && r.ReadF32(x) && r.ReadF64(d) &&
              r.ReadUtf16String(s1) && r.ReadUtf16String(s2));
  EXPECT_EQ(std::string(sig, 6), "RUDOVA");
  EXPECT_EQ(i, -2);
  EXPECT_EQ(u, 0x01020304u);
  EXPECT_EQ(x, 10.0f);
  EXPECT_EQ(d, -45.25);
  EXPECT_EQ(s1, "P\xC3\xA9");
  EXPECT_EQ(s2, "");
  // At the end: a failed read leaves the target and the stream failed.
  EXPECT_FALSE(r.ReadI32(i));
  EXPECT_EQ(i, -2);
  EXPECT_FALSE(r.Ok());
  std::remove(path.c_str());
}

TEST(BinaryStream, CountsThatCannotBeTrustedFail) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"negative", std::string("\xFF\xFF\xFF\xFF" "ab", 6)},
      {"past the end", std::string("\x10\0\0\0" "a\0", 6)},
      {"huge", std::string("\xFF\xFF\xFF\x7F", 4)},
  };
  for (const auto& c : cases) {
    std::string path = TempPath("count.bin");
    ASSERT_TRUE(io::WriteFileAtomically(path, c.bytes));
    io::File f;
    ASSERT_TRUE(f.OpenRead(path));
    io::BinaryReader r(f);
    std::string s = "kept";
    // The counts are -1, 16 units with only two bytes left, and 2147483647 units with none; each
    // must fail before the target is touched.
    EXPECT_FALSE(r.ReadUtf16String(s)) << c.name;
    EXPECT_EQ(s, "kept") << c.name;
    EXPECT_FALSE(r.Ok()) << c.name;
    std::remove(path.c_str());
  }
}

}  // namespace
