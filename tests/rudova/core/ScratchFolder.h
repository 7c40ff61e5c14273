#pragma once
// A scratch folder of the running test for the files it writes; removed when
// the test ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempDir.h"

class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = TestTempDir("rudova_core"); }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Writes the bytes to a file of the folder; returns its path.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};
