#pragma once
// One QApplication for the whole test program; Qt runs offscreen in tests.
// Include it from one source file of each test binary that needs widgets;
// the environment is registered once however many files include it.
// What Qt keeps for the user (the file dialog's history and settings, caches)
// goes below the program's scratch root, never into the user's home folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/support/TempDir.h"

class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
      setenv(name, (TestScratchRoot() / name).c_str(), 1);
    // Qt's runtime folder would otherwise be made in /tmp.
    if (!std::getenv("XDG_RUNTIME_DIR")) {
      const std::filesystem::path runtime = TestScratchRoot() / "runtime";
      std::filesystem::create_directories(runtime);
      std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
      setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  QApplication* app_ = nullptr;
};

inline ::testing::Environment* const kQtApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);
