#include <gtest/gtest.h>

#include <filesystem>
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

// A save goes to a temporary beside the target and replaces the target only
// when every write and the close succeeded; otherwise the earlier file stays
// whole and no temporary is left beside it.
TEST(PendingFile, ReplacesTheTargetOnlyWhenComplete) {
  const std::filesystem::path dir = TestTempDir("io_pending");
  const std::string target = (dir / "project.txt").string();
  ASSERT_TRUE(io::WriteFileAtomically(target, "old"));
  std::string bytes;

  {
    io::PendingFile failed(target);
    ASSERT_TRUE(failed.Create());
    failed.File().Write(std::string("half"));
    EXPECT_FALSE(failed.Commit(false));  // the caller's writes failed
  }
  {
    io::PendingFile abandoned(target);
    ASSERT_TRUE(abandoned.Create());
    abandoned.File().Write(std::string("half"));
  }
  ASSERT_TRUE(io::ReadWholeFile(target, bytes));
  EXPECT_EQ(bytes, "old");
  EXPECT_FALSE(std::filesystem::exists(target + ".tmp~"));

  io::PendingFile done(target);
  ASSERT_TRUE(done.Create());
  EXPECT_TRUE(done.Commit(done.File().Write(std::string("new"))));
  ASSERT_TRUE(io::ReadWholeFile(target, bytes));
  EXPECT_EQ(bytes, "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

  // A temporary that cannot be created fails before anything is written.
  std::filesystem::create_directory(target + ".tmp~");
  io::PendingFile blocked(target);
  EXPECT_FALSE(blocked.Create());
  EXPECT_FALSE(blocked.Commit());
  ASSERT_TRUE(io::ReadWholeFile(target, bytes));
  EXPECT_EQ(bytes, "new");
}

}  // namespace
