#pragma once
// What a save cut off by a kill or a power cut leaves behind. Every step of a
// save that changes the disk (a temporary made or synced, a file linked,
// moved, renamed or removed, a line of its journal) is first seen by the
// write hook of platform/io: CutSaves takes the folder's files as they stand
// there, which is what a kill at that step would leave.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/io/File.h"

// Every file of a folder, name and bytes.
using FolderState = std::map<std::string, std::string>;

inline FolderState ReadFolder(const std::filesystem::path& dir) {
  FolderState files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::string bytes;
    EXPECT_TRUE(io::ReadWholeFile(entry.path().string(), bytes)) << entry.path();
    files[entry.path().filename().string()] = bytes;
  }
  return files;
}

// Empties the folder and writes `files` into it.
inline void LayFolder(const std::filesystem::path& dir, const FolderState& files) {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
  for (const auto& [name, bytes] : files) ASSERT_TRUE(io::WriteFileAtomically((dir / name).string(), bytes)) << name;
}

// The names of `files` that the user did not make: a save's leftovers.
inline std::vector<std::string> HiddenNames(const FolderState& files) {
  std::vector<std::string> hidden;
  for (const auto& [name, bytes] : files)
    if (!name.empty() && name.front() == '.') hidden.push_back(name);
  return hidden;
}

class CutSaves {
 public:
  // With `noLinks`, every link the save makes fails as on a file system
  // without hard links (FAT, many network shares).
  explicit CutSaves(std::filesystem::path dir, bool noLinks = false) : dir_(std::move(dir)) {
    io::SetWriteFaultHook([this, noLinks](const std::string&, io::WriteStep step) {
      states_.push_back(ReadFolder(dir_));
      return noLinks && step == io::WriteStep::Link ? EPERM : 0;
    });
  }
  ~CutSaves() { io::SetWriteFaultHook(nullptr); }
  CutSaves(const CutSaves&) = delete;
  CutSaves& operator=(const CutSaves&) = delete;

  // The folder before each step, in order.
  const std::vector<FolderState>& States() const { return states_; }

 private:
  std::filesystem::path dir_;
  std::vector<FolderState> states_;
};
