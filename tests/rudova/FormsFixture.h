#pragma once
// Rudova's forms started as the program starts them (from data/, where the
// default colour table lies), a scripted UI, and a scratch folder of the test
// for the files it writes and reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ui/Interaction.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/Program.h"
#include "tests/rudova/SavedProject.h"
#include "tests/support/TempDir.h"

class FormsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    previous_ = fs::current_path();
    fs::current_path(SUITE_DATA);
    folder_ = TestTempDir("rudova");
    // Empty even if a process of the same id left it behind.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ASSERT_TRUE(CreateForms());
  }
  void TearDown() override {
    DestroyForms();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  // Writes the bytes to a file of the scratch folder; returns its path.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  std::string SavedProject() { return ::SavedProject(folder_); }

  ui::ScopedScript ui_;
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};
