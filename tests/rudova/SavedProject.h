#pragma once
// The project as a save would write it, for tests that show a refused command
// left the project as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/model/RotationModelView.h"
#include "rudova/project/ProjectCommands.h"

// The name and bytes of each file a save writes (key file, element archive,
// pictures, rotation model), written below `scratch` to a folder of their own
// and removed again.
inline std::string SavedProject(const std::filesystem::path& scratch) {
  namespace fs = std::filesystem;
  const fs::path dir = scratch / "saved_project";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string key = (dir / "Saved.txt").string();
  EXPECT_TRUE(MainWin->Project().WriteProject(key));
  EXPECT_TRUE(MainWin->ModelView().SaveRotationModel(key));
  std::vector<fs::path> files(fs::directory_iterator(dir), {});
  std::sort(files.begin(), files.end());
  std::string all;
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    all += f.filename().string() + '\0' + std::string(std::istreambuf_iterator<char>(in), {}) + '\0';
  }
  fs::remove_all(dir);
  return all;
}
