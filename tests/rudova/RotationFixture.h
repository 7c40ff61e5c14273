#pragma once
// Rudova's forms started as the program starts them, a scripted UI, and a
// scratch folder for rotation-model files written by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ui/Interaction.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/Program.h"

class RotationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    previous_ = fs::current_path();
    fs::current_path(SUITE_DATA);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() / (std::string("rudova6_") + info->test_suite_name() + "_" + info->name());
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
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string PathOf(const std::string& name) { return (folder_ / name).string(); }

  ui::ScopedScript ui_;
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};
