#pragma once
// Scratch folders of the running test. All of a test program's folders lie in
// one folder of its process in the system's temporary folder, which is removed
// with everything in it when the program ends: a test run leaves nothing
// behind, whatever its tests forget to delete. Each folder is unique to its
// process and test name, so that ctest may run the tests of one binary side by
// side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

// The process's own folder; created on first use, removed at exit.
inline const std::filesystem::path& TestScratchRoot() {
  struct Root {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("suite_tests_" + std::to_string(::getpid()));
    Root() { std::filesystem::create_directories(path); }
    ~Root() {
      std::error_code ignored;  // a test that left a file open must not fail the exit
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Root root;
  return root.path;
}

inline std::filesystem::path TestTempDir(const std::string& prefix) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = prefix;
  if (info) name += std::string("_") + info->test_suite_name() + "_" + info->name();
  std::filesystem::path dir = TestScratchRoot() / name;
  std::filesystem::create_directories(dir);
  return dir;
}
