/*
 * Exercises the checks made before a save may write over a file, for one chosen name and for a
 * whole project saved under a new name together with its reference field. A path that plays a role
 * in the open project is refused with an error, another existing file costs a yes/no question, and
 * a free name passes without a word. The tests work on real files in a scratch directory and on
 * scripted answers, so they check the returned value and the messages shown. Part of the project's
 * state lives in globals, which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/ProjectNames.h"
#include "ondri/data/SaveTarget.h"
#include "ondri/data/StringTable.h"
#include "platform/ui/Interaction.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class SaveTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    // Leftovers go first: whether a question is asked depends on which files exist, so a stale
    // new.txt would change the outcome.
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "p.txt") << "project";
    std::ofstream(dir / "other.txt") << "other";
    // A second path to the project file, which comparing names as text would not recognise.
    fs::create_symlink(dir / "p.txt", dir / "link.txt");
    ResetGlobalParameters();
    Basement_Grid.clear();
  }
  void TearDown() override {
    fs::remove_all(dir);
    ProjectNameFolders.clear();
    ResetGlobalParameters();
    Basement_Grid.clear();
  }
  std::string At(const std::string& name) const { return (dir / name).string(); }

  const fs::path dir = TestTempDir("ondri_save_target");
  // Takes the place of the message boxes: answers are used in order, and what was shown is
  // recorded.
  ui::ScopedScript seam;
};

TEST_F(SaveTargets, AFileOfTheProjectIsRefusedAndAnyOtherExistingOneAskedFor) {
  LayerData project(At("p.txt"), false);
  ProjectNameFolders = {dir.string() + "/"};
  project.ProjectFolder = dir.string() + "/";
  // Relative names are resolved against the project folder, whereas the reference field below is
  // given by its whole path.
  project.TimeScalePath = "scale.txt";
  project.BackgroundImagePath = "sub/map.bmp";
  project.RefFieldPath = At("ref.txt");
  Basement_Grid = "grid.flt";
  GlobalParameters.RotModel = "plates.rot";
  // Vector equality makes the order count too. The flp, anp, prp and mdp names are set nowhere:
  // they come from p.txt by a prefix, and the .hdr names from the grid and the image by a change
  // of extension.
  const std::vector<std::pair<std::string, int>> expected = {
      {At("p.txt"), kIdsRoleProjectFile},        {At("flp.txt"), kIdsRoleFlowLine},
      {At("anp.txt"), kIdsRoleTrackData},        {At("prp.txt"), kIdsRoleProjectedData},
      {At("mdp.txt"), kIdsRoleSpreadingModel},   {At("ref.txt"), kIdsRoleReferenceField},
      {At("scale.txt"), kIdsRoleTimeScale},      {At("grid.flt"), kIdsRoleBasementGrid},
      {At("grid.hdr"), kIdsRoleBasementHeader},  {At("sub/map.bmp"), kIdsRoleBackground},
      {At("sub/map.hdr"), kIdsRoleBackgroundHeader}, {At("plates.rot"), kIdsRoleRotationModel}};
  std::vector<std::pair<std::string, int>> files;
  for (const ProjectFileRole& f : FilesOfProject(project)) files.push_back({f.path, f.role});
  EXPECT_EQ(files, expected);

  // Refused, whether the file exists or not; nothing asked.
  EXPECT_FALSE(MayWriteNamedFile(At("sub/../anp.txt"), &project));
  // The role is found through the link's target, while the message keeps the path as it was given.
  EXPECT_FALSE(MayWriteNamedFile(At("link.txt"), &project));
  EXPECT_EQ(seam.script.Messages(),
            (std::vector<std::string>{
                "Error: " + At("sub/../anp.txt") +
                    " is the ship-track data (its \"an\" file) of the open project: it is not written over. Choose "
                    "another name.",
                "Error: " + At("link.txt") +
                    " is the project file of the open project: it is not written over. Choose another name."}));
  // Two errors and nothing more, so neither refusal was followed by a question.
  EXPECT_EQ(seam.script.shown.size(), 2u);

  // The command's own file, and any other: asked when it exists, naming it.
  seam.script.Reset();
  // Two answers serve three calls, because new.txt does not exist and asks nothing.
  seam.script.answers = {ui::Answer::No, ui::Answer::Yes};
  // The third argument exempts the command's own file from refusal, but not from the question; the
  // scripted No then makes the result false.
  EXPECT_FALSE(MayWriteNamedFile(At("p.txt"), &project, At("p.txt")));
  EXPECT_TRUE(MayWriteNamedFile(At("other.txt"), &project));
  EXPECT_TRUE(MayWriteNamedFile(At("new.txt"), &project));
  ASSERT_EQ(seam.script.shown.size(), 2u);
  EXPECT_EQ(seam.script.shown[0].text, "File already exists. Save Anyway?\n" + At("p.txt"));
  EXPECT_EQ(seam.script.shown[0].kind, "yesno");
  EXPECT_EQ(seam.script.shown[0].icon, ui::Icon::Question);
  EXPECT_EQ(seam.script.shown[1].text, "File already exists. Save Anyway?\n" + At("other.txt"));

  // A new project has no file of its own yet, only the background it
  // starts from; without a project only the question is left.
  seam.script.Reset();
  LayerData fresh("Ondri Project #1", true);
  fresh.BackgroundImagePath = At("sub/map.bmp");
  std::vector<int> roles;
  for (const ProjectFileRole& f : FilesOfProject(fresh)) roles.push_back(f.role);
  // The background still brings its header along, but no prefixed names are derived from the title
  // of an unsaved project.
  EXPECT_EQ(roles, (std::vector<int>{kIdsRoleBackground, kIdsRoleBackgroundHeader}));
  seam.script.answers = {ui::Answer::Yes};
  EXPECT_TRUE(MayWriteNamedFile(At("p.txt"), nullptr));
  EXPECT_EQ(seam.script.shown.size(), 1u);
}

// Save as moves the reference field beside the new project file: the project
// saved from keeps its own, which is refused when the new place is it; onto
// its own name, or for a project never saved, the field stays its own.
TEST_F(SaveTargets, SaveAsTakesTheReferenceFieldAlongAndNeverOverTheOldProjects) {
  fs::create_directories(dir / "out");
  std::ofstream(dir / "ref.txt") << "field";
  RefFieldList.Append(new ReferenceFieldPoint{1, 2, 3, 4});
  LayerData project(At("p.txt"), false);
  ProjectNameFolders = {dir.string() + "/"};
  project.ProjectFolder = "./";
  project.PlaceRefField("ref.txt", At("ref.txt"));
  // The field keeps its file name and takes the folder of the new project file.
  EXPECT_EQ(project.RefFieldSavedAs(At("out/q.txt")), At("out/ref.txt"));
  EXPECT_EQ(project.RefFieldSavedAs(At("p.txt")), At("ref.txt"));
  // Neither out/q.txt nor out/ref.txt exists yet, so nothing is asked.
  EXPECT_TRUE(MayWriteProjectAs(At("out/q.txt"), project));
  EXPECT_TRUE(seam.script.shown.empty());
  // The name q.txt is free, but it lies in the old project's folder, so the field would land on
  // that project's own ref.txt.
  EXPECT_FALSE(MayWriteProjectAs(At("q.txt"), project));
  EXPECT_EQ(seam.script.Messages(),
            std::vector<std::string>{"Error: " + At("ref.txt") +
                                     " is the reference field (Geomag_Params) of the open project: it is not written "
                                     "over. Choose another name."});
  seam.script.Reset();
  seam.script.answers = {ui::Answer::Yes};
  EXPECT_TRUE(MayWriteProjectAs(At("p.txt"), project));  // asked once, naming what exists
  EXPECT_EQ(seam.script.LastText(), "File already exists. Save Anyway?\n" + At("ref.txt") + "\n" + At("p.txt"));

  seam.script.Reset();
  LayerData fresh("Ondri Project #1", true);
  fresh.PlaceRefField("ref.txt", At("ref.txt"));
  seam.script.answers = {ui::Answer::Yes};
  // The same target as the refused one above, but this project was never saved, so the existing
  // ref.txt only raises the question; q.txt does not exist and is not listed.
  EXPECT_TRUE(MayWriteProjectAs(At("q.txt"), fresh));
  EXPECT_EQ(seam.script.LastText(), "File already exists. Save Anyway?\n" + At("ref.txt"));
  // The fixture leaves this list alone, so the point appended above is dropped here.
  RefFieldList.Clear();
}

}  // namespace
