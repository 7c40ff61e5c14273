#pragma once
// A file of the running test's own, written with given bytes and opened for
// reading; removed when the test ends.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/io/File.h"
#include "tests/support/TempDir.h"

class ScratchFile {
 public:
  explicit ScratchFile(std::string name) : name_(std::move(name)) {}
  ~ScratchFile() {
    file.Close();
    if (!path.empty()) std::filesystem::remove(path);
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  io::File& Open(const std::string& bytes) {
    file.Close();
    path = (TestTempDir("scratch") / name_).string();
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_TRUE(file.OpenRead(path));
    return file;
  }

  std::string path;
  io::File file;

 private:
  std::string name_;
};
