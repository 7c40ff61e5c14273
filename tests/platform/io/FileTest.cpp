#include <gtest/gtest.h>

#include <string>

#include "platform/io/File.h"
#include "tests/support/TempDir.h"

namespace {

TEST(File, BufferedBytesBlocksAndSeek) {
  const std::string path = (TestTempDir("io_file") / "bytes.bin").string();
  io::File out;
  ASSERT_TRUE(out.Create(path));
  std::string data;
  for (int k = 0; k < 200000; ++k) data.push_back(static_cast<char>(k * 7));
  ASSERT_TRUE(out.Write(data));
  ASSERT_TRUE(out.Close());

  io::File in;
  ASSERT_TRUE(in.OpenRead(path));
  EXPECT_EQ(in.Size(), 200000);
  uint8_t b = 0;
  ASSERT_TRUE(in.ReadByte(b));
  EXPECT_EQ(b, 0);
  std::string block(99999, '\0');
  EXPECT_EQ(in.Read(block.data(), block.size()), block.size());
  EXPECT_EQ(block, data.substr(1, 99999));
  EXPECT_EQ(in.Tell(), 100000);
  ASSERT_TRUE(in.Seek(199999));
  ASSERT_TRUE(in.ReadByte(b));
  EXPECT_EQ(b, static_cast<uint8_t>(data.back()));
  EXPECT_FALSE(in.ReadByte(b));  // the end, not a failure
  EXPECT_FALSE(in.Failed());
  EXPECT_FALSE(in.OpenRead(path + ".missing"));
}

// A read failure must not stick to the file for good: a reader that rewinds
// (the rotation file is re-read for every age) starts afresh.
TEST(File, SeekForgetsAReadFailure) {
  io::File f;
  if (!f.OpenRead("/proc/self/mem")) GTEST_SKIP() << "no /proc here";
  uint8_t b = 0;
  EXPECT_FALSE(f.ReadByte(b));  // address 0 of the process cannot be read
  EXPECT_TRUE(f.Failed());
  f.Seek(0);
  EXPECT_FALSE(f.Failed());
}

TEST(File, WriteFailureIsReportedAtClose) {
  io::File f;
  if (!f.Create("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  std::string big(1 << 20, 'x');
  f.Write(big);
  f.Seek(0);  // does not forget a write failure
  EXPECT_FALSE(f.Close());
}

}  // namespace
