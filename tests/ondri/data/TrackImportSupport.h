/*
 * Each test runs between two clearings of the global track lists, which outlive the fixture
 * object, so data imported by one test cannot change the counts another checks.
 */
#pragma once
// Shared set-up of the ship-track import tests: a scratch folder, the scripted
// ui, empty process-wide lists, and files written and read back whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"
#include "platform/io/File.h"
#include "platform/ui/Interaction.h"
#include "tests/support/TempDir.h"

class TrackImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearProjectLists();
    dir_ = TestTempDir("ondri_trackimport");
    // Files already in the folder go first, so a test finds only what it wrote itself.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    ClearProjectLists();
    std::filesystem::remove_all(dir_);
  }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  std::string WriteTemp(const std::string& name, const std::string& bytes) const {
    std::string path = PathOf(name);
    io::File f;
    // EXPECT, not ASSERT: a fatal assertion returns no value and cannot compile in a function
    // returning a string.
    EXPECT_TRUE(f.Create(path));
    EXPECT_TRUE(f.Write(bytes));
    EXPECT_TRUE(f.Close());
    return path;
  }

  static std::string ReadAll(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(io::ReadWholeFile(path, bytes)) << path;
    return bytes;
  }

  static std::string Fixture(const std::string& name) {
    return std::string(SUITE_FIXTURES) + "/trackline/" + name;
  }

  // The index counts from 0 and must be below TrackDataList.Count(), as the pointer is
  // dereferenced unchecked.
  ShipTrackDatum& Datum(int i) { return *TrackDataList.GetAt(i); }

  ui::ScopedScript ui_;
  LayerData layer_{"", true};
  std::filesystem::path dir_;
};
