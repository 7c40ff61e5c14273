#pragma once
// The sample project with the files it names, copied into data/ of a
// scratch folder, which is the current folder: as the README opens it. For
// tests of what commands write beside the project.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ondri/app/project/LayerWin.h"
#include "platform/io/File.h"
#include "tests/ondri/app/ShellFixture.h"
#include "tests/ondri/app/e2e/SampleProject.h"
#include "tests/support/TempDir.h"

class SampleCopy : public Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    std::filesystem::remove_all(scratch);
    sample::CopySampleData(data);
    here = std::make_unique<sample::ScopedCurrentFolder>(data);
    StartupFolder = data.string() + "/";
  }
  void TearDown() override {
    Shell::TearDown();
    here.reset();
    std::filesystem::remove_all(scratch);
  }
  // File > Open Project, the sample by its full path: it opens without a word.
  LayerWin* Open() {
    seam.script.files = {{true, (data / sample::kProject).string(), 1}};
    frame->ExecuteCommand(kCmOpenProject);
    Pump();
    LayerWin* win = client->ProjectWindow();
    EXPECT_TRUE(win && !win->LoadFailed && seam.script.Messages().empty())
        << ::testing::PrintToString(seam.script.Messages());
    seam.script.Reset();
    return win;
  }
  // Every file below the scratch folder, hidden ones too, with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch)) {
      if (!entry.is_regular_file()) continue;
      std::string bytes;
      EXPECT_TRUE(io::ReadWholeFile(entry.path().string(), bytes)) << entry.path();
      files[std::filesystem::relative(entry.path(), scratch).string()] = bytes;
    }
    return files;
  }
  std::vector<std::string> Messages() const { return seam.script.Messages(); }

  const std::filesystem::path scratch = TestTempDir("ondri_sample");
  const std::filesystem::path data = scratch / "data";
  std::unique_ptr<sample::ScopedCurrentFolder> here;
};
