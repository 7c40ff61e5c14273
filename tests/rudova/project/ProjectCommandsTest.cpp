// The File menu's project commands as the user meets them: dialogs and
// questions answered by the script, the messages, names, caption and flags
// after each command, and the files on disk.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

#include "kinematics/TextLines.h"
#include "platform/forms/Grid.h"
#include "platform/forms/MapCanvas.h"
#include "platform/forms/Picture.h"
#include "platform/io/Numbers.h"
#include "platform/io/TextEncoding.h"
#include "platform/ui/qt/QtInteraction.h"
#include "rudova/core/ProjectFile.h"
#include "rudova/tools/ImportItems.h"
#include "rudova/tools/ObjectProperties.h"
#include "tests/rudova/FormsFixture.h"
#include "tests/rudova/WorkspaceAccess.h"
#include "tests/support/BoxText.h"
#include "tests/support/CutSaves.h"
#include "tests/support/WriteFaults.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSaveQuestion = "Save changes to current project?";
constexpr const char* kModel = "0701 0 90 0 0 000 !Africa\r\n0701 10 80.7 22.9 -2.74 000 !\r\n"
                               "0801 10 60 10 4 0701 !fixed to Africa\r\n0801 20 61 11 6 0701 !\r\n"
                               "0801 20 50 -10 9 000 !then to the anchor\r\n";

struct State {
  int modified;
  int untitled;
  std::string name;
  std::string caption;
};

class ProjectCommands : public FormsFixture {
 protected:
  static State Now() {
    return {MainWin->Project().modified, MainWin->Project().untitled, MainWin->Project().ProjectName, MainWin->windowTitle().toStdString()};
  }
  static void ExpectState(const State& want) {
    const State got = Now();
    EXPECT_EQ(got.modified, want.modified);
    EXPECT_EQ(got.untitled, want.untitled);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.caption, want.caption);
  }
  static void ExpectNewProject() {
    ExpectState({0, 1, "New_Project", "Rudova 1.0 - New_Project"});
    EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 0);
    EXPECT_EQ(MainWin->Workspace().PresentDayElements.Count(), 0);
  }

  static ui::FileChoice Choose(const std::string& path) { return {true, path, 1}; }

  // Open Project of `path` and Save Project As of `name` in the scratch
  // folder (its folder made first), as the user chooses them; neither may
  // say anything.
  void OpenSilently(const std::string& path) {
    ui_.script.Reset();
    ui_.script.files = {Choose(path)};
    MainWin->Project().OpenProjectClick();
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  }
  void SaveAsSilently(const std::string& name) {
    fs::create_directories(fs::path(PathOf(name)).parent_path());
    ui_.script.Reset();
    ui_.script.files = {Choose(PathOf(name))};
    ASSERT_TRUE(MainWin->Project().SaveProjectAsClick());
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  }

  // A project as the user makes it: a rotation model loaded into the grid,
  // a spot, a block and an icon spot, then an edit.
  void BuildProject() {
    std::ofstream(PathOf("model.rot"), std::ios::binary) << kModel;
    ASSERT_TRUE(LoadsRotationModel(PathOf("model.rot")));
    auto add = [](Element* e) {
      MainWin->Workspace().DisplayedElements.Append(e);
      ASSERT_TRUE(MainWin->ModelView().AddPresentDayCopy(e));
    };
    auto* spot = new Element;
    spot->anchorLat = 12;
    spot->anchorLon = -40;
    spot->plateId = 701;
    spot->name = "Hotspot";
    add(spot);
    auto* block = new Element;
    block->kind = kBlock;
    block->plateId = 801;
    block->fillColor = 0x80FF8000;
    for (GeoPoint p : {GeoPoint(0, 170), GeoPoint(5, -175), GeoPoint(-5, -170)}) block->points.Append(new GeoPoint(p));
    add(block);
    auto* icon = new Element;
    icon->symbolShape = 4;
    icon->anchorLat = -33;
    icon->anchorLon = 18;
    icon->image = new forms::Picture(MainWin);
    QImage bitmap(4, 4, QImage::Format_ARGB32);
    bitmap.fill(0xFF00AA55u);
    icon->image->SetBitmap(bitmap);
    add(icon);
    MainWin->Project().modified = 1;
  }
};

TEST_F(ProjectCommands, SaveAsSaveOpenAndNewKeepNamesCaptionAndFlags) {
  BuildProject();
  ExpectState({1, 1, "New_Project", "Rudova 1.0 - New_Project"});

  // Save of an untitled project goes to Save As, whose dialog offers the name.
  ui_.script.files = {Choose(PathOf("Atlas"))};
  EXPECT_TRUE(MainWin->Project().SaveProjectClick());
  ASSERT_EQ(ui_.script.shown.size(), 1u);
  EXPECT_EQ(ui_.script.shown[0].kind, "save");
  EXPECT_EQ(ui_.script.shown[0].filter, "ASCII text file (*.txt)|*.txt");
  ExpectState({0, 0, "Atlas.txt", "Rudova 1.0 - " + PathOf("Atlas.txt")});
  EXPECT_EQ(MainWin->Project().ProjectFolder, folder_.string());
  for (const char* name : {"Atlas.txt", "Atlas.rdvbin", "Atlas.rot", "Atlas.Img0000.png"})
    EXPECT_TRUE(fs::exists(folder_ / name)) << name;

  // Save again: the same files, no dialog.
  fs::remove(folder_ / "Atlas.rdvbin");
  MainWin->Project().modified = 1;
  ui_.script.Reset();
  EXPECT_TRUE(MainWin->Project().SaveProjectClick());
  EXPECT_TRUE(ui_.script.shown.empty());
  EXPECT_TRUE(fs::exists(folder_ / "Atlas.rdvbin"));
  ExpectState({0, 0, "Atlas.txt", "Rudova 1.0 - " + PathOf("Atlas.txt")});

  // New Project on an unmodified project asks nothing.
  EXPECT_TRUE(MainWin->Project().NewProjectClick());
  EXPECT_TRUE(ui_.script.shown.empty());
  ExpectNewProject();

  ui_.script.files = {Choose(PathOf("Atlas"))};
  MainWin->Project().OpenProjectClick();
  ASSERT_EQ(ui_.script.shown.size(), 1u);
  EXPECT_EQ(ui_.script.shown[0].kind, "open");
  EXPECT_EQ(ui_.script.shown[0].filter, "ASCII text file (*.txt)|*.txt|");
  ExpectState({0, 0, "Atlas.txt", "Rudova 1.0 - " + PathOf("Atlas.txt")});
  EXPECT_EQ(MainWin->Project().ProjectFolder, folder_.string());
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
  EXPECT_EQ(MainWin->Workspace().RotationModel.Count(), 2);
  EXPECT_EQ(MainWin->MapAgeSpinBox->value(), 0);

  // Close is New Project.
  MainWin->Project().modified = 1;
  ui_.script.answers = {ui::Answer::No};
  MainWin->Project().CloseClick();
  ExpectNewProject();
}

TEST_F(ProjectCommands, AProjectSavedAndOpenedAfterARestartIsWhole) {
  BuildProject();
  const std::string gridBefore = MainWin->RotationGrid->ExportedText();
  std::vector<std::pair<double, double>> blockBefore;
  for (Node<GeoPoint>* n = MainWin->Workspace().DisplayedElements.GetAt(1)->points.head; n; n = n->next)
    blockBefore.push_back({n->data->lat, n->data->lon});

  ui_.script.answers = {ui::Answer::Yes};
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  MainWin->ExitClick();  // Yes: saved through Save As, then the program ends
  EXPECT_TRUE(MainWin->Terminated());
  DestroyForms();

  ASSERT_TRUE(CreateForms());
  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  MainWin->Project().OpenProjectClick();
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
  ASSERT_EQ(MainWin->Workspace().PresentDayElements.Count(), 3);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(0)->name, "Hotspot");
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(0)->plateId, 701);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(1)->fillColor, 0x80FF8000u);
  std::vector<std::pair<double, double>> blockAfter;
  for (Node<GeoPoint>* n = MainWin->Workspace().DisplayedElements.GetAt(1)->points.head; n; n = n->next)
    blockAfter.push_back({n->data->lat, n->data->lon});
  EXPECT_EQ(blockAfter, blockBefore);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(2)->image->Bitmap().pixel(1, 1), 0xFF00AA55u);
  EXPECT_EQ(MainWin->RotationGrid->ExportedText(), gridBefore);
  ASSERT_EQ(MainWin->Workspace().RotationModel.Count(), 2);
  EXPECT_EQ(MainWin->Workspace().RotationModel.GetAt(1)->items.Count(), 3);
  EXPECT_EQ(MainWin->Workspace().RotationModel.GetAt(1)->items.GetAt(2)->fixedPlateId, 0);
  ExpectState({0, 0, "Atlas.txt", "Rudova 1.0 - " + PathOf("Atlas.txt")});
}

TEST_F(ProjectCommands, AProjectWithoutRotationsOpensAgain) {
  // A new project's grid holds one empty row; nothing else is typed into it.
  auto* spot = new Element;
  spot->anchorLat = 12;
  spot->anchorLon = -40;
  spot->plateId = 701;
  MainWin->Workspace().DisplayedElements.Append(spot);
  ASSERT_TRUE(MainWin->ModelView().AddPresentDayCopy(spot));
  MainWin->Project().modified = 1;
  ui_.script.files = {Choose(PathOf("Empty.txt"))};
  ASSERT_TRUE(MainWin->Project().SaveProjectClick());
  EXPECT_EQ(fs::file_size(folder_ / "Empty.rot"), 2u);  // the byte-order mark alone

  ui_.script.Reset();
  EXPECT_TRUE(MainWin->Project().NewProjectClick());
  ui_.script.files = {Choose(PathOf("Empty.txt"))};
  MainWin->Project().OpenProjectClick();
  // A model without rotations builds no tree, and its load fails: the user
  // is told which file held none (it used to open without a word, then to
  // name no file), and the project opens all the same, its elements where
  // they are.
  EXPECT_EQ(ui_.script.Messages(),
            std::vector<std::string>{"Unable to create rotation tree\n" + PathOf("Empty.rot") + " holds no rotation"});
  EXPECT_EQ(ui_.script.beeps, 1);
  ExpectState({0, 0, "Empty.txt", "Rudova 1.0 - " + PathOf("Empty.txt")});
  ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 1);
  EXPECT_EQ(MainWin->Workspace().RotationModel.Count(), 0);
  ASSERT_EQ(MainWin->RotationTreeView->topLevelItemCount(), 1);  // the anchor plate's root alone
  EXPECT_EQ(MainWin->RotationTreeView->topLevelItem(0)->childCount(), 0);

  // Without rotations the element stays where it is at every age.
  ui_.script.Reset();
  MainWin->MapAgeSpinBox->setValue(40);
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(0)->anchorLat, 12);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(0)->anchorLon, -40);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(0)->visible, 1);
  // Nothing was changed: leaving asks nothing.
  MainWin->Project().CloseClick();
  EXPECT_TRUE(ui_.script.shown.empty());
}

// New and Open draw the map from -180 again, and the Origin box says so; it
// used to keep reading the origin chosen before while the map was drawn
// from -180.
TEST_F(ProjectCommands, NewAndOpenBringTheOriginBoxBackWithTheMap) {
  BuildProject();
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  ASSERT_TRUE(MainWin->Project().SaveProjectAsClick());
  const struct {
    const char* what;
    std::function<void()> command;
  } cases[] = {
      {"New Project", [] { MainWin->NewProject->trigger(); }},
      {"Open Project",
       [&] {
         ui_.script.files = {Choose(PathOf("Atlas.txt"))};
         MainWin->OpenProject->trigger();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MainWin->OriginSpinBox->setValue(100);
    ASSERT_EQ(MainWin->Painter().OriginLon, 100);
    ui_.script.Reset();
    c.command();
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
    EXPECT_EQ(MainWin->OriginSpinBox->value(), -180);
    EXPECT_EQ(MainWin->Painter().OriginLon, -180);
    // The box acts on the map again from there.
    MainWin->OriginSpinBox->setValue(0);
    EXPECT_EQ(MainWin->Painter().OriginLon, 0);
  }
}

// A project whose model builds no tree (an empty file) opens with the tree
// view's root item alone, and one whose model is cut short leaves a new
// project with it, as at start-up. The view used to stay empty in both.
TEST_F(ProjectCommands, TheTreeViewKeepsItsRootWhenAnOpenedModelBuildsNoTree) {
  BuildProject();
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  ASSERT_TRUE(MainWin->Project().SaveProjectAsClick());
  const struct {
    const char* what;
    std::string model;
    int32_t elements;  // opened with the project
  } cases[] = {
      {"empty model", "", 3},
      {"model cut mid-record", "0701 0 90 0 0 000 !\r\n0701 10 80", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(PathOf("Atlas.rot"), std::ios::binary) << c.model;
    MainWin->Project().modified = 0;
    ui_.script.Reset();
    ui_.script.files = {Choose(PathOf("Atlas.txt"))};
    MainWin->Project().OpenProjectClick();
    EXPECT_EQ(ui_.script.beeps, 1);
    EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), c.elements);
    ASSERT_EQ(MainWin->RotationTreeView->topLevelItemCount(), 1);
    EXPECT_EQ(MainWin->RotationTreeView->topLevelItem(0)->text(0).toStdString(), "000 - Finite Rotations");
    EXPECT_EQ(MainWin->RotationTreeView->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(MainWin->ModelView().TreeRoot, MainWin->RotationTreeView->topLevelItem(0));
  }
}

// A model the rules refuse is the project's own file: the project opens with
// its elements at their present-day places and the file in the grid, to be
// put right there; a save writes it back as it was.
TEST_F(ProjectCommands, AProjectWhoseModelIsRefusedOpensWithTheFileInTheGrid) {
  BuildProject();
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  ASSERT_TRUE(MainWin->Project().SaveProjectAsClick());
  const std::string bytes = std::string(kModel) + "0801 30 95 0 1 000 !\r\n";
  std::ofstream(PathOf("Atlas.rot"), std::ios::binary) << bytes;
  MainWin->Project().modified = 0;

  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  MainWin->Project().OpenProjectClick();
  EXPECT_EQ(ui_.script.Messages(),
            std::vector<std::string>{"Corrupted rotation model - Bad Euler pole (95.00,0.00,1.00) for pid 801\nline 6 of " +
                                     PathOf("Atlas.rot")});
  ExpectState({0, 0, "Atlas.txt", "Rudova 1.0 - " + PathOf("Atlas.txt")});
  ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
  EXPECT_EQ(MainWin->Workspace().RotationModel.Count(), 0);
  EXPECT_EQ(MainWin->RotationGrid->RowCount(), 7);
  EXPECT_EQ(MainWin->RotationGrid->Cell(2, 6), "95");
  ui_.script.Reset();
  MainWin->MapAgeSpinBox->setValue(15);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(0)->anchorLat, 12);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(0)->anchorLon, -40);
  EXPECT_FALSE(MainWin->ModelView().HasUnappliedRotationEdits());

  const std::string grid = MainWin->RotationGrid->ExportedText(true);
  MainWin->Project().modified = 1;
  ASSERT_TRUE(MainWin->Project().SaveProjectClick());
  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  MainWin->Project().OpenProjectClick();
  EXPECT_EQ(ui_.script.Messages().size(), 1u);
  EXPECT_EQ(MainWin->RotationGrid->ExportedText(true), grid);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
}

TEST_F(ProjectCommands, ANameWithoutExtensionIsAKeyFileAndTheModelFollowsTheName) {
  BuildProject();
  ui_.script.files = {Choose(PathOf("Atlas"))};
  ASSERT_TRUE(MainWin->Project().SaveProjectAsClick());
  fs::copy_file(folder_ / "Atlas.txt", folder_ / "Atlas.old");

  // "Atlas.old" is opened as it is, with the model Atlas.rot beside it.
  MainWin->Project().modified = 0;
  ui_.script.files = {Choose(PathOf("Atlas.old"))};
  MainWin->Project().OpenProjectClick();
  EXPECT_EQ(MainWin->Project().ProjectName, "Atlas.old");
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);

  // A dotted folder does not pass for an extension.
  fs::create_directories(folder_ / "maps.v2");
  for (const char* name : {"Atlas.txt", "Atlas.rdvbin", "Atlas.rot", "Atlas.Img0000.png"})
    fs::copy_file(folder_ / name, folder_ / "maps.v2" / name);
  ui_.script.files = {Choose((folder_ / "maps.v2" / "Atlas").string())};
  MainWin->Project().OpenProjectClick();
  EXPECT_EQ(MainWin->Project().ProjectFolder, (folder_ / "maps.v2").string());
  EXPECT_EQ(MainWin->Project().ProjectName, "Atlas.txt");
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
}

TEST_F(ProjectCommands, QuestionsAndRefusals) {
  // Save As of an empty project writes nothing.
  EXPECT_FALSE(MainWin->Project().SaveProjectAsClick());
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Project is empty!"});
  EXPECT_EQ(ui_.script.beeps, 1);
  EXPECT_TRUE(fs::is_empty(folder_));

  BuildProject();
  // Onto an existing file answered No: nothing written.
  std::ofstream(PathOf("Atlas.txt")) << "keep";
  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  ui_.script.answers = {ui::Answer::No};
  EXPECT_FALSE(MainWin->Project().SaveProjectAsClick());
  EXPECT_EQ(ui_.script.shown.back().kind, "yesno");
  EXPECT_EQ(ui_.script.shown.back().text, "Overwrite selected file?\nAtlas.txt");
  EXPECT_FALSE(fs::exists(folder_ / "Atlas.rdvbin"));
  ExpectState({1, 1, "New_Project", "Rudova 1.0 - New_Project"});

  // Open Project on a modified project answered Cancel: no dialog, nothing lost.
  ui_.script.Reset();
  ui_.script.answers = {ui::Answer::Cancel};
  MainWin->Project().OpenProjectClick();
  ASSERT_EQ(ui_.script.shown.size(), 1u);
  EXPECT_EQ(ui_.script.shown[0].text, kSaveQuestion);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);

  // Yes on an untitled project shows Save As; cancelling it keeps the project.
  ui_.script.Reset();
  ui_.script.answers = {ui::Answer::Yes};
  EXPECT_FALSE(MainWin->Project().NewProjectClick());
  EXPECT_EQ(ui_.script.shown.back().kind, "save");
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
  EXPECT_EQ(MainWin->Project().modified, 1);

  // A save that fails says so and keeps the project and its changes.
  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf("missing/Atlas.txt"))};
  EXPECT_FALSE(MainWin->Project().SaveProjectAsClick());
  const std::string noFolder = io::SystemReason(ENOENT);
  EXPECT_EQ(ui_.script.Messages(),
            std::vector<std::string>{"Unable to save project\n" + PathOf("missing/Atlas.txt") + ": " + noFolder});
  EXPECT_EQ(ui_.script.beeps, 1);
  ExpectState({1, 1, "New_Project", "Rudova 1.0 - New_Project"});

  // Also for Save of a titled project whose folder has gone, and for the
  // Exit question's Yes: the program stays.
  MainWin->Project().untitled = 0;
  MainWin->Project().ProjectFolder = PathOf("gone");
  MainWin->Project().ProjectName = "Atlas.txt";
  ui_.script.Reset();
  ui_.script.answers = {ui::Answer::Yes};
  MainWin->ExitClick();
  EXPECT_FALSE(MainWin->Terminated());
  EXPECT_EQ(ui_.script.Messages(),
            std::vector<std::string>{"Unable to save project\n" + PathOf("gone/Atlas.txt") + ": " + noFolder});
  EXPECT_EQ(MainWin->Project().modified, 1);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
}

TEST_F(ProjectCommands, UnappliedRotationEditsAreAskedForAndASaveAppliesThem) {
  // Rows typed into the grid and turns of the rotate tool used to be dropped
  // by Close, New, Open and Exit without a question, and Save As wrote the
  // model as it was and cleared `modified`.
  const struct {
    const char* what;
    std::function<void()> make;
    const char* pole;  // lat|lon|angle of 701 at 10 Ma in the saved model
  } edits[] = {
      {"a row typed into the grid", [] { MainWin->RotationGrid->SetCell(4, 2, "-3"); },
       "80.7|22.9|-3"},
      {"a turn of the rotate tool",
       [] {
         MainWin->MapAgeSpinBox->setValue(10);
         MainWin->Workspace().SetCurrent(0);  // the spot of 701
         MainWin->ModelView().StoreEditedRotation(PoleRotation{80, 20, -3});
         MainWin->Workspace().SetCurrent(-1);
       },
       "80|20|-3"},
  };
  const struct {
    const char* what;
    std::function<void()> leave;
  } commands[] = {
      {"Close", [] { MainWin->Project().CloseClick(); }},
      {"New Project", [] { MainWin->Project().NewProjectClick(); }},
      {"Open Project", [] { MainWin->Project().OpenProjectClick(); }},
      {"Exit", [] { MainWin->ExitClick(); }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.what);
    ui_.script.Reset();
    ui_.script.answers = {ui::Answer::No};
    MainWin->Project().NewProjectClick();
    BuildProject();
    MainWin->Project().modified = 0;  // as just saved
    ASSERT_FALSE(MainWin->ModelView().HasUnappliedRotationEdits());
    e.make();
    EXPECT_TRUE(MainWin->ModelView().HasUnappliedRotationEdits());
    for (const auto& c : commands) {
      SCOPED_TRACE(c.what);
      ui_.script.Reset();
      ui_.script.answers = {ui::Answer::Cancel};
      c.leave();
      ASSERT_EQ(ui_.script.shown.size(), 1u);
      EXPECT_EQ(ui_.script.shown[0].text, kSaveQuestion);
      EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
      EXPECT_TRUE(MainWin->ModelView().HasUnappliedRotationEdits());
      EXPECT_FALSE(MainWin->Terminated());
    }

    // Yes: Save As makes the edit the model first, and the file holds it.
    ui_.script.Reset();
    ui_.script.answers = {ui::Answer::Yes};
    ui_.script.files = {Choose(PathOf("Applied.txt"))};
    ASSERT_TRUE(MainWin->Project().NewProjectClick());
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
    std::istringstream saved(io::DecodeText(Read(PathOf("Applied.rot"))));
    std::string pole;
    for (std::string line; std::getline(saved, line);) {
      std::istringstream fields(line);
      std::string pid, age, lat, lon, angle;
      fields >> pid >> age >> lat >> lon >> angle;
      if (pid == "0701" && age == "10") pole = lat + "|" + lon + "|" + angle;
    }
    EXPECT_EQ(pole, e.pole);
    ExpectNewProject();
    EXPECT_FALSE(MainWin->ModelView().HasUnappliedRotationEdits());
    for (const auto& file : fs::directory_iterator(folder_))  // the next Save As writes a new project
      if (file.path().filename().string().rfind("Applied", 0) == 0) fs::remove(file.path());
  }
}

TEST_F(ProjectCommands, ASaveRefusesARotationGridThatWouldNotOpenAgain) {
  BuildProject();
  MainWin->RotationGrid->SetCell(1, 2, "x");  // an age that is no number
  ui_.script.files = {Choose(PathOf("Broken.txt"))};
  EXPECT_FALSE(MainWin->Project().SaveProjectAsClick());
  EXPECT_EQ(ui_.script.Messages(),
            std::vector<std::string>{"Bad value 'x' in row 2, column Age of the rotation model - Unable to proceed"});
  EXPECT_FALSE(fs::exists(folder_ / "Broken.rot"));
  EXPECT_EQ(MainWin->Project().modified, 1);
}

// A project that fails to open says below "Unable to open selected project"
// which file or key is missing, or where its archive ends; it used to say
// that line alone.
TEST_F(ProjectCommands, FailedOpensLeaveANewEmptyProject) {
  BuildProject();
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  ASSERT_TRUE(MainWin->Project().SaveProjectAsClick());
  const std::string archive = PathOf("Atlas.rdvbin");
  const std::string bytes = Read(archive);
  const std::string keys = Read(PathOf("Atlas.txt"));
  const std::string icon = Read(PathOf("Atlas.Img0000.png"));
  // Each case damages the project as saved.
  auto restore = [&] {
    Write("Atlas.rdvbin", bytes);
    Write("Atlas.txt", keys);
    Write("Atlas.Img0000.png", icon);
  };
  // The last record is the icon spot's, of 84 bytes: no texts, no points.
  const size_t last = bytes.size() - 84;

  struct Case {
    const char* what;
    std::function<void()> damage;
    std::vector<std::string> messages;
    int beeps;
  };
  const Case cases[] = {
      {"no such file", [&] { ui_.script.files = {Choose(PathOf("Pacific.txt"))}; },
       {"Selected file does not exist - A new empty project has been created\n" + PathOf("Pacific.txt") + ": " +
        io::SystemReason(ENOENT)},
       0},
      // A name without an extension is looked for as its key file; the file
      // of that name, there, was not named ("Selected file does not exist").
      {"a file without extension", [&] { ui_.script.files = {Choose(Write("Pacific", keys))}; },
       {"Selected file does not exist - A new empty project has been created\nPacific has no extension and is "
        "looked for as " + PathOf("Pacific.txt") + ": " + io::SystemReason(ENOENT)},
       0},
      {"truncated archive",
       [&] { Write("Atlas.rdvbin", bytes.substr(0, bytes.size() - 9)); },
       {io::Format("Unable to open selected project\nAtlas.rdvbin, element record 3 of 3 (byte %zu): the file ends at "
                   "byte %zu",
                   last, bytes.size() - 9)},
       1},
      {"archive cut inside its count", [&] { Write("Atlas.rdvbin", bytes.substr(0, 8)); },
       {"Unable to open selected project\nAtlas.rdvbin ends at byte 8, inside its element count"}, 1},
      {"missing archive", [&] { fs::remove(archive); },
       {"Unable to open selected project\nAtlas.rdvbin is missing"}, 1},
      {"missing key",
       [&] {
         restore();
         std::string text = keys;
         text.erase(text.find("Max_Gap"), text.find("Width") - text.find("Max_Gap"));
         Write("Atlas.txt", text);
       },
       {"Unable to open selected project\nAtlas.txt has no Max_Gap key"}, 1},
      {"missing picture",
       [&] {
         restore();
         fs::remove(PathOf("Atlas.Img0000.png"));
       },
       {"Unable to open selected project\nAtlas.Img0000.png is missing"}, 1},
      {"a picture that is no PNG",
       [&] { Write("Atlas.Img0000.png", "GIF89a"); },
       {"Unable to open selected project\nAtlas.Img0000.png is no PNG picture"}, 1},
      {"missing model",
       [&] {
         restore();
         fs::remove(PathOf("Atlas.rot"));
       },
       {"Unable to open " + PathOf("Atlas.rot") + ": " + io::SystemReason(ENOENT)}, 1},
      {"a folder for the model", [&] { fs::create_directory(PathOf("Atlas.rot")); },
       {"Unable to open " + PathOf("Atlas.rot") + ": " + io::SystemReason(EISDIR)}, 1},
      // A NUL is no text, in a comment too: it was read, and written back by
      // the next save.
      {"a NUL in a model's comment",
       [&] {
         fs::remove(PathOf("Atlas.rot"));
         std::ofstream(PathOf("Atlas.rot"), std::ios::binary)
             << "0701 0 90 0 0 000 !\r\n0701 10 80.7 22.9 -2.74 000 !a" + std::string(1, '\0') + "b\r\n";
       },
       {"Unable to read " + PathOf("Atlas.rot") + " - line 2 holds a NUL byte: the file is not text"}, 1},
      {"model cut mid-record",
       [&] {
         std::ofstream(PathOf("Atlas.rot"), std::ios::binary)
             << "0701 0 90 0 0 000 !\r\n0701 10 80.7 22.9 -2.74 000 !\r\n0801 10 60 10 4 0701 !\r\n0801 20 61";
       },
       {"Unable to read " + PathOf("Atlas.rot") + " - line 4, fixed plate identifier: no number"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The project left before holds a model in its grid.
    ASSERT_TRUE(LoadsRotationModel(PathOf("model.rot")));
    MainWin->Project().modified = 0;
    ui_.script.Reset();
    ui_.script.files = {Choose(PathOf("Atlas.txt"))};
    c.damage();
    MainWin->Project().OpenProjectClick();
    EXPECT_EQ(ui_.script.Messages(), c.messages);
    EXPECT_EQ(ui_.script.beeps, c.beeps);
    ExpectNewProject();
    EXPECT_EQ(MainWin->Workspace().RotationModel.Count(), 0);
    // After a project failed to open, its grid is a new project's, not the
    // rows of the project left before: a save wrote them as its model.
    if (c.beeps > 0) {
      EXPECT_EQ(MainWin->RotationGrid->RowCount(), 2);
      EXPECT_TRUE(MainWin->RotationGrid->IsBlankRow(1));
      EXPECT_FALSE(MainWin->ModelView().HasUnappliedRotationEdits());
    }
  }

  // A key value that is no number shows the conversion's own text.
  restore();
  std::ofstream(PathOf("Atlas.txt"), std::ios::binary)
      << "Version = 1\r\nTime_Step = x\r\nMax_Gap = 1\r\nAutoFill = true\r\nColor_Table = T.col\r\nFolder = /\r\n";
  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  MainWin->Project().OpenProjectClick();
  ASSERT_EQ(ui_.script.shown.back().kind, "error");
  EXPECT_NE(ui_.script.shown.back().text.find("'x'"), std::string::npos);
  ExpectNewProject();
}

// A key value that is not one finite decimal number ("nan", "inf", beyond
// the f64 range, a letter in a number) refuses the project with its line and
// key; Open Project then leaves a new empty project and the files as they
// were. "nan" and "inf" used to be rejected by the conversion too; this
// shows the message now names where.
TEST_F(ProjectCommands, AKeyValueThatIsNoNumberRefusesTheProjectWithItsLine) {
  BuildProject();
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  ASSERT_TRUE(MainWin->Project().SaveProjectAsClick());
  const std::string keys = Read(PathOf("Atlas.txt"));
  const std::string archive = Read(PathOf("Atlas.rdvbin"));
  const std::string model = Read(PathOf("Atlas.rot"));
  auto with = [&](const std::string& line, const std::string& replacement) {
    std::string text = keys;
    const size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    return text.replace(at, line.size(), replacement);
  };
  const std::string notReal = "' is not a valid floating point value";
  const struct {
    std::string text;
    std::string detail;
  } cases[] = {
      {with("Time_Step = 1\r\n", "Time_Step = nan\r\n"), "line 2, Time_Step: 'nan" + notReal},
      {with("Max_Gap = 1\r\n", "Max_Gap = inf\r\n"), "line 4, Max_Gap: 'inf" + notReal},
      {with("Time_Step = 1\r\n", "Time_Step = 1e999\r\n"), "line 2, Time_Step: '1e999" + notReal},
      {with("Max_Gap = 1\r\n", "Max_Gap = 0.5x\r\n"), "line 4, Max_Gap: '0.5x" + notReal},
      {with("Version = 1\r\n", "Version = 1.0\r\n"), "line 1, Version: '1.0' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    Write("Atlas.txt", c.text);
    ui_.script.Reset();
    ui_.script.files = {Choose(PathOf("Atlas.txt"))};
    MainWin->Project().OpenProjectClick();
    ASSERT_EQ(ui_.script.shown.back().kind, "error");
    EXPECT_EQ(ui_.script.shown.back().text, "Unable to open selected project\n" + c.detail);
    ExpectNewProject();
    EXPECT_EQ(MainWin->Workspace().RotationModel.Count(), 0);
    EXPECT_EQ(Read(PathOf("Atlas.txt")), c.text);
    EXPECT_EQ(Read(PathOf("Atlas.rdvbin")), archive);
    EXPECT_EQ(Read(PathOf("Atlas.rot")), model);
  }
}

// A key file put through an editor that saves a UTF-8 byte order mark, or
// CR alone at the line ends, lost its first key to the mark ("Version"
// read with it in front) or every key's first letter: the project did not
// open. It opens as it was saved.
TEST_F(ProjectCommands, AKeyFileWithAByteOrderMarkOrCrLineEndsOpens) {
  BuildProject();
  MainWin->Project().Time_Step = 2.5;
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  ASSERT_TRUE(MainWin->Project().SaveProjectAsClick());
  const std::string keys = Read(PathOf("Atlas.txt"));
  std::string crOnly = keys;
  for (size_t at = 0; (at = crOnly.find("\r\n", at)) != std::string::npos; ++at) crOnly.erase(at + 1, 1);
  for (const std::string& text : {"\xEF\xBB\xBF" + keys, crOnly, "\xEF\xBB\xBF" + crOnly}) {
    Write("Atlas.txt", text);
    ui_.script.Reset();
    ui_.script.files = {Choose(PathOf("Atlas.txt"))};
    MainWin->Project().OpenProjectClick();
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
    EXPECT_EQ(MainWin->Project().ProjectName, "Atlas.txt");
    EXPECT_EQ(MainWin->Project().Time_Step, 2.5);
    EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
  }

  // A line longer than any key file holds is refused with its line; it used
  // to be cut, its tail read as a key of its own.
  Write("Atlas.txt", keys + "Note = " + std::string(kLongestTextLine, 'n') + "\r\n");
  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  MainWin->Project().OpenProjectClick();
  ASSERT_EQ(ui_.script.shown.back().kind, "error");
  EXPECT_EQ(ui_.script.shown.back().text, "Unable to open selected project\nline 9 is longer than " +
                                              std::to_string(kLongestTextLine) + " characters");
  ExpectNewProject();
}

// What Rudova writes reads back through the strict reading unchanged: the
// sample project saved, opened and saved again gives the same bytes (its
// archive, model and pictures those of data/examples), and so does a project
// of the sample point list and legacy map brought in with File > Import...;
// the point list that Export writes imports again, every point of it.
TEST_F(ProjectCommands, WhatRudovaWritesReadsBackByteForByte) {
  // The files of a saved project; the key file's Folder line names where it
  // lies, which differs from one folder to the next.
  auto files = [&](const std::string& folder) {
    std::string all;
    std::vector<fs::path> names(fs::directory_iterator(PathOf(folder)), {});
    std::sort(names.begin(), names.end());
    for (const fs::path& f : names) {
      std::string bytes = Read(f.string());
      const size_t at = bytes.find("Folder = ");
      if (f.extension() == ".txt" && at != std::string::npos) bytes.erase(at);
      all += f.filename().string() + '\0' + bytes + '\0';
    }
    return all;
  };

  const std::string examples = std::string(SUITE_DATA) + "/examples/";
  OpenSilently(examples + "Sample.txt");
  ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 10);
  SaveAsSilently("a/Sample.txt");
  OpenSilently(PathOf("a/Sample.txt"));
  SaveAsSilently("b/Sample.txt");
  EXPECT_EQ(files("a"), files("b"));
  for (const char* name : {"Sample.rdvbin", "Sample.rot"})
    EXPECT_EQ(Read(PathOf(std::string("a/") + name)), Read(examples + name)) << name;
  // The sample's pictures, saved before pictures took their project's name.
  for (const char* name : {"Img0000.png", "Img0001.png"})
    EXPECT_EQ(Read(PathOf(std::string("a/Sample.") + name)), Read(examples + name)) << name;

  ASSERT_TRUE(MainWin->Project().NewProjectClick());
  auto import = [&](const std::string& path, ElementKind kind) {
    ImportItems->show();
    ImportItems->FileEdit->setText(QString::fromStdString(path));
    ImportItems->ElementKind->setCurrentIndex(ElementKindNumber(kind));
    ImportItems->ImportOK->click();
    EXPECT_FALSE(ImportItems->isVisible()) << path;
  };
  import(examples + "Ridges.txt", kLineament);
  import(examples + "Plates.mpf", kBlock);
  ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 4);
  SaveAsSilently("c/Imports.txt");
  OpenSilently(PathOf("c/Imports.txt"));
  SaveAsSilently("d/Imports.txt");
  EXPECT_EQ(files("c"), files("d"));

  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf("points.txt"))};
  MainWin->Project().ExportDataClick();
  const int32_t before = MainWin->Workspace().DisplayedElements.Count();
  import(PathOf("points.txt"), kLineament);
  ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), before + 1);
  int32_t exported = 0;
  for (int32_t i = 0; i < before; ++i) exported += MainWin->Workspace().DisplayedElements.GetAt(i)->points.Count();
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.GetAt(before)->points.Count(), exported);
}

// The user at the real Qt dialogs: while a command runs, whatever modal
// dialog comes up is served. A file dialog is taken to `folder`, gets the next
// name typed into its name field and Enter (no name left: it is cancelled); a
// message box is recorded and answered with Yes, or OK where it has no Yes.
class ModalUser {
 public:
  ModalUser(std::string folder, std::deque<std::string> names)
      : folder_(std::move(folder)), names_(std::move(names)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Serve(); });
    timer_.start(10);
  }
  std::vector<std::string> boxes;  // texts of the message boxes, in order
  std::vector<std::string> typed;  // names typed and entered

 private:
  // Nothing is served again until what was just posted has been delivered.
  void WaitForPosted() {
    busy_ = true;
    QMetaObject::invokeMethod(&timer_, [this] { busy_ = false; }, Qt::QueuedConnection);
  }
  void Serve() {
    if (busy_) return;
    QWidget* top = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(top)) {
      if (names_.empty()) {
        dialog->reject();
        return;
      }
      auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
      if (!edit) {
        ADD_FAILURE() << "no file-name field";
        dialog->reject();
        return;
      }
      dialog->setDirectory(QString::fromStdString(folder_));
      dialog->activateWindow();
      edit->setFocus();
      QApplication::processEvents();
      edit->clear();
      for (QChar c : QString::fromStdString(names_.front())) Key(edit, 0, c);
      typed.push_back(names_.front());
      names_.pop_front();
      // Posted: Enter may open a box of the dialog's own, served on a later tick.
      QApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
      WaitForPosted();
    } else if (auto* box = qobject_cast<QMessageBox*>(top)) {
      boxes.push_back(BoxText(box));
      QAbstractButton* yes = box->button(QMessageBox::Yes);
      QAbstractButton* answer = yes ? yes : box->button(QMessageBox::Ok);
      QMetaObject::invokeMethod(answer, &QAbstractButton::click, Qt::QueuedConnection);
      WaitForPosted();
    }
  }
  static void Key(QWidget* to, int key, QChar c) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(to, &press);
    QApplication::sendEvent(to, &release);
  }
  std::string folder_;
  std::deque<std::string> names_;
  bool busy_ = false;
  QTimer timer_;
};

// Open and Save As through the Qt dialogs themselves. The open dialog returns
// the name as typed (the command appends ".txt" and says when there is no such
// file); the save dialog asks no question of its own, the command asks its own.
TEST_F(ProjectCommands, RealFileDialogsLeaveTheChecksToTheCommands) {
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  ui::QtInteraction qt;
  BuildProject();
  std::ofstream(PathOf("Atlas.txt")) << "an older project";

  ui::SetUi(&qt);
  {
    // Onto an existing file: only "Overwrite selected file?", answered Yes.
    // The dialog asked its own "already exists" question first.
    ModalUser user(folder_.string(), {"Atlas.txt"});
    EXPECT_TRUE(MainWin->Project().SaveProjectAsClick());
    EXPECT_EQ(user.typed.size(), 1u);
    EXPECT_EQ(user.boxes, std::vector<std::string>{"Overwrite selected file?\nAtlas.txt"});
    ExpectState({0, 0, "Atlas.txt", "Rudova 1.0 - " + PathOf("Atlas.txt")});
  }
  {
    // A name typed without extension is the key file Atlas.txt. The open
    // dialog refused it ("File not found"), so ".txt" was never appended.
    ModalUser user(folder_.string(), {"Atlas"});
    MainWin->Project().OpenProjectClick();
    EXPECT_EQ(user.typed.size(), 1u);
    EXPECT_EQ(user.boxes, std::vector<std::string>{});
    ExpectState({0, 0, "Atlas.txt", "Rudova 1.0 - " + PathOf("Atlas.txt")});
    EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
  }
  {
    // A name no file has: the command's own message, a new empty project.
    ModalUser user(folder_.string(), {"Pacific"});
    MainWin->Project().OpenProjectClick();
    EXPECT_EQ(user.typed.size(), 1u);
    EXPECT_EQ(user.boxes, std::vector<std::string>{"Selected file does not exist - A new empty project has been "
                                                   "created\nPacific has no extension and is looked for as " +
                                                   PathOf("Pacific.txt") + ": " + io::SystemReason(ENOENT)});
    ExpectNewProject();
  }
  ui::SetUi(&ui_.script);
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
}

TEST_F(ProjectCommands, TheSampleProjectOpensAndMovesWithTheMapAge) {
  ui_.script.files = {Choose(std::string(SUITE_DATA) + "/examples/Sample.txt")};
  MainWin->Project().OpenProjectClick();
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 10);
  EXPECT_EQ(MainWin->Workspace().RotationModel.Count(), 5);
  EXPECT_EQ(MainWin->Project().ProjectName, "Sample.txt");
  for (int i = 0; i < 10; ++i) {
    const Element* e = MainWin->Workspace().DisplayedElements.GetAt(i);
    if (e->kind == kSpot || e->kind == kScalarField) {
      EXPECT_NE(e->image, nullptr) << i;
    }
  }

  // The Pacific lineament appears at 60 Ma: shown at 40 Ma, not at 80 Ma;
  // the spot on Africa moves away from its present-day place.
  const Element* hotspot = MainWin->Workspace().DisplayedElements.GetAt(0);
  const Element* lineament = MainWin->Workspace().DisplayedElements.GetAt(5);
  ASSERT_EQ(lineament->appearanceTime, 60);
  MainWin->MapAgeSpinBox->setValue(40);
  EXPECT_EQ(lineament->visible, 1);
  EXPECT_NE(hotspot->anchorLon, 20);
  MainWin->MapAgeSpinBox->setValue(80);
  EXPECT_EQ(lineament->visible, 0);
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  EXPECT_EQ(MainWin->Workspace().PresentDayElements.GetAt(0)->anchorLon, 20);
}

// The files of a folder of the scratch folder, by name.
std::map<std::string, std::string> FilesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::path& f : fs::directory_iterator(folder)) {
    std::ifstream in(f, std::ios::binary);
    files[f.filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// A press and release on the map where `p` lies, as the user picks an element.
void ClickMap(const GeoPoint& p) {
  const CanvasPosition at = MainWin->Painter().GeoToCanvas(p);
  QTest::mouseClick(MainWin->Painter().MapCanvas, Qt::LeftButton, {}, QPoint(int(at.x), int(at.y)));
}

// The pictures of the elements that keep one as a file, in archive order.
std::vector<QImage> OwnPictures() {
  std::vector<QImage> pictures;
  for (Node<Element>* n = MainWin->Workspace().PresentDayElements.head; n; n = n->next)
    if (HasOwnPicture(*n->data)) pictures.push_back(n->data->image ? n->data->image->Bitmap() : QImage());
  return pictures;
}

// Two projects saved in one folder both wrote Img0000.png, Img0001.png, ...:
// saving the second drew its scalar field as the first one's icon. Each
// project's pictures now carry its name, so a save never changes a file of
// another project; a project saved before, with the old names, opens with
// them still (the sample is one).
TEST_F(ProjectCommands, TwoProjectsInOneFolderKeepTheirOwnPictures) {
  const std::string sample = std::string(SUITE_DATA) + "/examples/Sample.txt";
  const fs::path d = folder_ / "d";
  fs::create_directories(d);

  OpenSilently(sample);
  const std::vector<QImage> samplePictures = OwnPictures();
  ASSERT_EQ(samplePictures.size(), 2u);  // the icon, then the field
  SaveAsSilently("d/g.txt");
  const std::map<std::string, std::string> g = FilesOf(d);
  EXPECT_EQ(g.count("g.Img0000.png"), 1u);
  EXPECT_EQ(g.count("g.Img0001.png"), 1u);

  // The sample again, its North American station turned into a scalar field:
  // three pictures now, the new field's first.
  OpenSilently(sample);
  const float cells[] = {2000, 500, -9999, -2000, 1000, -1000};
  std::ofstream(PathOf("grid.flt"), std::ios::binary).write(reinterpret_cast<const char*>(cells), sizeof cells);
  Write("grid.hdr", "ncols 3\r\nnrows 2\r\nxllcorner -100\r\nyllcorner 38\r\ncellsize 0.5\r\nNODATA_value -9999\r\n");
  ClickMap({40, -100});  // the station on North America
  ASSERT_EQ(MainWin->Workspace().CurrentIndex(), 2);
  ASSERT_TRUE(ObjectProperties->isVisible());
  ui_.script.Reset();
  ui_.script.answers = {ui::Answer::Yes};  // "Current data will be destroyed - Are you sure?"
  ui_.script.files = {Choose(PathOf("grid.flt"))};
  ObjectProperties->ElementKind->setCurrentIndex(ElementKindNumber(kScalarField));
  ObjectProperties->ObjectDone->click();
  ASSERT_EQ(MainWin->Workspace().PresentDayElements.GetAt(2)->kind, kScalarField);
  const std::vector<QImage> kPictures = OwnPictures();
  ASSERT_EQ(kPictures.size(), 3u);
  SaveAsSilently("d/k.txt");

  // g's files are as g's save left them, byte for byte.
  const std::map<std::string, std::string> after = FilesOf(d);
  for (const auto& [name, bytes] : g) {
    ASSERT_EQ(after.count(name), 1u) << name;
    EXPECT_EQ(after.at(name), bytes) << name;
  }
  OpenSilently(PathOf("d/g.txt"));
  EXPECT_EQ(OwnPictures(), samplePictures);
  OpenSilently(PathOf("d/k.txt"));
  EXPECT_EQ(OwnPictures(), kPictures);

  // k saved again with two pictures: its third, left over, goes; the old
  // shared names and the pictures of another project whose name begins
  // like k's stay, whatever their numbers.
  const std::string other = "another project's";
  Write("d/Img0002.png", other);
  Write("d/k.v2.Img0002.png", other);
  ClickMap({38.5, -99.25});  // the middle of the new field
  ASSERT_EQ(MainWin->Workspace().CurrentIndex(), 2);
  MainWin->RemoveCurrent->trigger();
  ASSERT_EQ(OwnPictures().size(), 2u);
  ui_.script.Reset();
  ASSERT_TRUE(MainWin->Project().SaveProjectClick());
  EXPECT_FALSE(fs::exists(d / "k.Img0002.png"));
  EXPECT_TRUE(fs::exists(d / "k.Img0001.png"));
  EXPECT_EQ(Read((d / "Img0002.png").string()), other);
  EXPECT_EQ(Read((d / "k.v2.Img0002.png").string()), other);
  for (const auto& [name, bytes] : g) EXPECT_EQ(Read((d / name).string()), bytes) << name;
  OpenSilently(PathOf("d/k.txt"));
  EXPECT_EQ(OwnPictures(), std::vector<QImage>(kPictures.begin() + 1, kPictures.end()));
}

// An element record whose anchor, age, extent or point is no number an
// element holds (NaN, an infinity, a negative width) used to be taken: a
// spot at NaN, a block alive at no age; later a finite value beyond what
// the element holds (a symbol of two billion pixels, an anchor at 1e300, a
// field 3e38 degrees wide) and bytes after the last record. The project is
// refused with the record and field that are bad, and a new empty project
// is left; 999, an anchor not placed, is a value like any other.
TEST_F(ProjectCommands, AnArchiveValueNoElementHoldsRefusesTheProjectWithItsRecord) {
  BuildProject();
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  ASSERT_TRUE(MainWin->Project().SaveProjectAsClick());
  const std::string good = Read(PathOf("Atlas.rdvbin"));
  // The records as the key file's archive lays them out: "Hotspot" (7
  // characters), the block of three points without texts, the icon spot.
  const size_t spot = 10, block = spot + 84 + 2 * 7, icon = block + 88 + 3 * 16;
  ASSERT_EQ(good.size(), icon + 84);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  auto patch = [](std::string bytes, size_t offset, auto value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return bytes;
  };
  auto patched = [&](size_t offset, auto value) { return patch(good, offset, value); };
  // The icon spot made a scalar field: the same picture, an extent in degrees.
  const std::string field = patched(icon, ElementKindNumber(kScalarField));
  const struct {
    std::string bytes;
    std::string detail;
  } cases[] = {
      {patched(spot + 36, nan), "element record 1 of 3 (byte 10): anchor latitude NAN is not a finite number"},
      // Finite, but beyond what an element holds: the forms' limits, the globe.
      {patched(spot + 4, int32_t{2000000000}),
       io::Format("element record 1 of 3 (byte 10): symbol size 2000000000 is outside 0 to %d", kLargestSymbolSize)},
      {patched(block + 8, int32_t{kWidestPen + 1}),
       io::Format("element record 2 of 3 (byte %zu): pen width %d is outside 1 to %d", block, kWidestPen + 1,
                  kWidestPen)},
      {patched(spot + 36, 1e300),
       "element record 1 of 3 (byte 10): anchor latitude " + io::FormatGeneral(1e300) + " is outside -90 to 90"},
      {patched(spot + 44, -360.5), "element record 1 of 3 (byte 10): anchor longitude -360.5 is outside -360 to 360"},
      {patched(block + 88 + 16, -90.25),
       io::Format("element record 2 of 3 (byte %zu): point 2 latitude -90.25 is outside -90 to 90", block)},
      {patch(field, icon + 28, 3e38f),
       io::Format("element record 3 of 3 (byte %zu): width ", icon) + io::FormatGeneral(3e38f) +
           " is outside 0 to 360"},
      {patch(field, icon + 32, 180.5f),
       io::Format("element record 3 of 3 (byte %zu): height 180.5 is outside 0 to 180", icon)},
      // A field's corner lies north of its south edge, by its height (10).
      {patch(field, icon + 36, 100.5),
       io::Format("element record 3 of 3 (byte %zu): anchor latitude 100.5 is outside -90 to 100", icon)},
      {patched(spot + 44, -nan), "element record 1 of 3 (byte 10): anchor longitude NAN is not a finite number"},
      {patched(icon + 52, inf),
       io::Format("element record 3 of 3 (byte %zu): appearance age INF is not a finite number", icon)},
      {patched(spot + 60, -inf), "element record 1 of 3 (byte 10): disappearance age -INF is not a finite number"},
      {patched(block + 28, -1.0f), io::Format("element record 2 of 3 (byte %zu): width -1 is negative", block)},
      {patched(icon + 32, static_cast<float>(inf)),
       io::Format("element record 3 of 3 (byte %zu): height INF is not a finite number", icon)},
      {patched(block + 88 + 16 + 8, nan),
       io::Format("element record 2 of 3 (byte %zu): point 2 longitude NAN is not a finite number", block)},
      {patched(block + 88 + 32, inf),
       io::Format("element record 2 of 3 (byte %zu): point 3 latitude INF is not a finite number", block)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    Write("Atlas.rdvbin", c.bytes);
    MainWin->Project().modified = 0;
    ui_.script.Reset();
    ui_.script.files = {Choose(PathOf("Atlas.txt"))};
    MainWin->Project().OpenProjectClick();
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Unable to open selected project\nAtlas.rdvbin, " + c.detail});
    EXPECT_EQ(ui_.script.beeps, 1);
    ExpectNewProject();
    EXPECT_EQ(Read(PathOf("Atlas.rdvbin")), c.bytes);
  }

  // Bytes after the last record: the archive is not what was saved.
  Write("Atlas.rdvbin", good + std::string(500, '\0'));
  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  MainWin->Project().OpenProjectClick();
  EXPECT_EQ(ui_.script.Messages(),
            std::vector<std::string>{io::Format("Unable to open selected project\nAtlas.rdvbin holds 500 bytes after its "
                                                "last element record, from byte %zu",
                                                good.size())});
  ExpectNewProject();

  // A field whose corner is its height north of 90 opens: its south edge is
  // the pole.
  Write("Atlas.rdvbin", patch(field, icon + 36, 100.0));
  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  MainWin->Project().OpenProjectClick();
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  ASSERT_EQ(MainWin->Workspace().PresentDayElements.Count(), 3);

  // The block's anchor is 999, not placed, and the project opens.
  Write("Atlas.rdvbin", good);
  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  MainWin->Project().OpenProjectClick();
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  ASSERT_EQ(MainWin->Workspace().PresentDayElements.Count(), 3);
  EXPECT_EQ(MainWin->Workspace().PresentDayElements.GetAt(1)->anchorLat, 999);
}

// Save As and Open used to start in the working folder whatever project was
// open; they start in the open project's folder, and in the working folder
// while the project has no file.
TEST_F(ProjectCommands, SaveAsAndOpenStartInTheProjectsFolder) {
  BuildProject();
  fs::create_directories(folder_ / "maps");
  const std::string maps = (folder_ / "maps").string();
  ui_.script.files = {Choose(PathOf("maps/Atlas.txt"))};
  ASSERT_TRUE(MainWin->Project().SaveProjectAsClick());
  ASSERT_EQ(ui_.script.shown.size(), 1u);
  EXPECT_EQ(ui_.script.shown[0].folder, "");  // untitled: the dialog's own

  ui_.script.Reset();
  EXPECT_FALSE(MainWin->Project().SaveProjectAsClick());  // cancelled
  ASSERT_EQ(ui_.script.shown.size(), 1u);
  EXPECT_EQ(ui_.script.shown[0].kind, "save");
  EXPECT_EQ(ui_.script.shown[0].folder, maps);

  // Open is asked for after the project gave way to a new one.
  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf("maps/Atlas.txt"))};
  MainWin->Project().OpenProjectClick();
  ASSERT_EQ(ui_.script.shown.size(), 1u);
  EXPECT_EQ(ui_.script.shown[0].kind, "open");
  EXPECT_EQ(ui_.script.shown[0].folder, maps);

  // After New Project no project is open.
  ASSERT_TRUE(MainWin->Project().NewProjectClick());
  ui_.script.Reset();
  MainWin->Project().OpenProjectClick();
  ASSERT_EQ(ui_.script.shown.size(), 1u);
  EXPECT_EQ(ui_.script.shown[0].folder, "");

  // The Qt dialog itself shows that folder.
  ui_.script.files = {Choose(PathOf("maps/Atlas.txt"))};
  MainWin->Project().OpenProjectClick();
  ASSERT_EQ(MainWin->Project().ProjectFolder, maps);
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  ui::QtInteraction qt;
  ui::SetUi(&qt);
  std::string shown;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      shown = dialog->directory().absolutePath().toStdString();
      dialog->reject();
    }
  });
  timer.start(10);
  EXPECT_FALSE(MainWin->Project().SaveProjectAsClick());
  timer.stop();
  ui::SetUi(&ui_.script);
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
  EXPECT_EQ(fs::path(shown), fs::canonical(maps));
}

// Every file of the scratch folder with its bytes: what a save that fails
// or is refused must leave as it found it.
std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string bytes;
    EXPECT_TRUE(io::ReadWholeFile(entry.path().string(), bytes)) << entry.path();
    files[entry.path().filename().string()] = bytes;
  }
  return files;
}

// A save that fails at any of the project's files, while it is written or
// put in place, leaves every file of the last save as it was, and that save
// opens. The key file and the archive used to be replaced already, the
// picture and the model not: the project then no longer opened.
TEST_F(ProjectCommands, ASaveThatFailsAtAnyFileLeavesTheLastSaveWhole) {
  BuildProject();
  SaveAsSilently("Atlas.txt");
  const auto saved = FolderFiles(folder_);
  // Every file of the next save differs: a name, a rotation, a picture.
  MainWin->Workspace().DisplayedElements.head->data->name = "Renamed";
  MainWin->Workspace().PresentDayElements.head->data->name = "Renamed";
  MainWin->RotationGrid->SetCell(4, 2, "-3");
  QImage bitmap(4, 4, QImage::Format_ARGB32);
  bitmap.fill(0xFF123456u);
  MainWin->Workspace().PresentDayElements.GetAt(2)->image->SetBitmap(bitmap);
  MainWin->Project().modified = 1;

  for (const char* name : {"Atlas.Img0000.png", "Atlas.rot", "Atlas.rdvbin", "Atlas.txt"}) {
    for (const io::WriteStep step : {io::WriteStep::Write, io::WriteStep::Place}) {
      SCOPED_TRACE(std::string(name) + (step == io::WriteStep::Write ? " written" : " put in place"));
      WriteFaults full({name}, ENOSPC, step);
      ui_.script.Reset();
      EXPECT_FALSE(MainWin->Project().SaveProjectClick());
      EXPECT_EQ(ui_.script.Messages(),
                std::vector<std::string>{"Unable to save project\n" + std::string(name) + ": " +
                                         io::SystemReason(ENOSPC)});
      EXPECT_EQ(FolderFiles(folder_), saved);
      EXPECT_EQ(MainWin->Project().modified, 1);
    }
  }

  // The last save opens as it was saved.
  ui_.script.Reset();
  ui_.script.answers = {ui::Answer::No};
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  MainWin->Project().OpenProjectClick();
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.head->data->name, "Hotspot");
  EXPECT_EQ(FolderFiles(folder_), saved);
}

// A save cut off at any step (the program killed, the power lost) and the
// project opened again: the folder holds the last save whole or the one
// before whole and nothing else, the project opens as that save, and the
// user is told once that a save was interrupted. Both where the file system
// has links and where earlier files have to be moved aside. A cut-off save
// used to open as a mix of two saves, or not at all, and left its hidden
// copies behind for good.
TEST_F(ProjectCommands, ASaveCutOffAtAnyStepOpensAsOneSaveWhole) {
  BuildProject();
  SaveAsSilently("Atlas.txt");
  const FolderState before = ReadFolder(folder_);
  ASSERT_EQ(before.count("Atlas.Img0000.png"), 1u);

  for (const bool noLinks : {false, true}) {
    SCOPED_TRACE(noLinks ? "no links" : "links");
    LayFolder(folder_, before);
    OpenSilently(PathOf("Atlas.txt"));
    // The next save changes the archive, the model and the key file, and
    // leaves the icon's picture behind: the icon becomes a plain symbol.
    for (XList<Element>* list : {&MainWin->Workspace().DisplayedElements, &MainWin->Workspace().PresentDayElements}) {
      list->head->data->name = "Renamed";
      list->GetAt(2)->symbolShape = 0;
    }
    MainWin->RotationGrid->SetCell(4, 2, "-3");
    MainWin->Project().modified = 1;
    std::vector<FolderState> states;
    {
      CutSaves cut(folder_, noLinks);
      ui_.script.Reset();
      ASSERT_TRUE(MainWin->Project().SaveProjectClick());
      states = cut.States();
    }
    const FolderState after = ReadFolder(folder_);
    ASSERT_NE(after, before);
    EXPECT_EQ(after.count("Atlas.Img0000.png"), 0u);

    for (size_t at = 0; at < states.size(); ++at) {
      SCOPED_TRACE("cut before step " + std::to_string(at));
      LayFolder(folder_, states[at]);
      const bool cutOff = !HiddenNames(states[at]).empty();
      ui_.script.Reset();
      ui_.script.files = {Choose(PathOf("Atlas.txt"))};
      MainWin->Project().OpenProjectClick();
      const std::vector<std::string> told = ui_.script.Messages();
      ASSERT_EQ(told.size(), cutOff ? 1u : 0u) << ::testing::PrintToString(told);
      if (cutOff) {
        EXPECT_NE(told[0].find("The last save of Atlas.txt was interrupted"), std::string::npos) << told[0];
      }
      const FolderState now = ReadFolder(folder_);
      ASSERT_TRUE(now == before || now == after) << ::testing::PrintToString(now);
      ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
      EXPECT_EQ(MainWin->Workspace().DisplayedElements.head->data->name, now == after ? "Renamed" : "Hotspot");
      EXPECT_EQ(MainWin->Project().modified, 0);
    }
  }
}

// A name the file system takes saves, however long; one whose picture's
// name would be too long fails whole, with the file and the reason. Saves
// of such names used to stop part-way (the temporary's name was longer).
TEST_F(ProjectCommands, ALongNameSavesOrFailsWholeWithItsReason) {
  BuildProject();
  const size_t limit = static_cast<size_t>(::pathconf(folder_.c_str(), _PC_NAME_MAX));
  const std::string pictureSuffix = ".Img0000.png";
  // The longest stem whose picture fits, and one whose archive fits but
  // whose picture does not.
  const std::string fits(limit - pictureSuffix.size(), 'g');
  const std::string tooLong(limit - pictureSuffix.size() + 2, 'h');

  SaveAsSilently(fits + ".txt");
  EXPECT_TRUE(fs::exists(PathOf(fits + pictureSuffix)));
  OpenSilently(PathOf(fits + ".txt"));
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);

  const auto before = FolderFiles(folder_);
  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf(tooLong + ".txt"))};
  EXPECT_FALSE(MainWin->Project().SaveProjectAsClick());
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Unable to save project\n" + tooLong + pictureSuffix +
                                                            ": " + io::SystemReason(ENAMETOOLONG)});
  EXPECT_EQ(FolderFiles(folder_), before);
  EXPECT_EQ(MainWin->Project().ProjectName, fits + ".txt");
}

// A save into a folder renamed away fails naming the whole path, as the
// folder is the cause ("Atlas.rdvbin: No such file or directory" named the
// file alone); the folder under its new name keeps the last save.
TEST_F(ProjectCommands, ASaveIntoAFolderRenamedAwayNamesTheWholePath) {
  BuildProject();
  SaveAsSilently("A/Atlas.txt");
  const auto saved = FolderFiles(folder_ / "A");
  fs::rename(folder_ / "A", folder_ / "B");
  MainWin->Project().modified = 1;
  ui_.script.Reset();
  EXPECT_FALSE(MainWin->Project().SaveProjectClick());
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Unable to save project\n" + PathOf("A/Atlas.txt") +
                                                            ": " + io::SystemReason(ENOENT)});
  EXPECT_EQ(FolderFiles(folder_ / "B"), saved);
  EXPECT_FALSE(fs::exists(folder_ / "A"));
  EXPECT_EQ(MainWin->Project().modified, 1);
}

// Save As asks before it replaces any file of the set, naming them all in
// one question, and refuses names that would write one file over another of
// the set or over a file of the open project other than by its own key
// file. It used to check the key file alone: a user's Plates.rot was
// replaced without a word, and a save onto the project's own Sample.rot
// wrote the key file there and then the model over it, saying all was well.
// Later Sample.bak took over Sample.rdvbin and Sample.rot, and a save of it
// changed what Sample.txt opened.
TEST_F(ProjectCommands, SaveAsAsksForEveryFileItReplacesAndKeepsTheOpenProjectsOwn) {
  BuildProject();
  SaveAsSilently("Sample.txt");
  Write("Plates.rot", "the user's own model\r\n");
  const auto before = FolderFiles(folder_);

  const struct {
    const char* name;  // as typed
    const char* refusal;
  } refused[] = {
      {"Sample.rot", "Sample.rot would be both the key file and the rotation model"},
      {"Sample.rdvbin", "Sample.rdvbin would be both the key file and the element archive"},
      {"Sample.Img0000.png", "Sample.Img0000.png is picture 0 of the open project"},
      // Another key file over the open project's files: a "backup" whose
      // saves changed the project it was made from.
      {"Sample.bak", "Sample.rdvbin is the element archive of the open project"},
      {"Sample.Img0001", "Sample.rdvbin is the element archive of the open project"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    ui_.script.Reset();
    ui_.script.files = {Choose(PathOf(c.name))};
    ui_.script.answers = {ui::Answer::Yes, ui::Answer::Yes};
    EXPECT_FALSE(MainWin->Project().SaveProjectAsClick());
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Unable to save project\n" + std::string(c.refusal)});
    EXPECT_EQ(FolderFiles(folder_), before);
    ExpectState({0, 0, "Sample.txt", "Rudova 1.0 - " + PathOf("Sample.txt")});
  }

  // Beside the user's own Plates.rot: asked, naming it; No writes nothing.
  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf("Plates"))};
  ui_.script.answers = {ui::Answer::No};
  EXPECT_FALSE(MainWin->Project().SaveProjectAsClick());
  ASSERT_EQ(ui_.script.shown.size(), 2u);
  EXPECT_EQ(ui_.script.shown[1].text, "Overwrite selected file?\nPlates.rot");
  EXPECT_EQ(FolderFiles(folder_), before);

  // Onto its own name: every file of the set is named, in one question.
  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf("Sample.txt"))};
  ui_.script.answers = {ui::Answer::Yes};
  EXPECT_TRUE(MainWin->Project().SaveProjectAsClick());
  ASSERT_EQ(ui_.script.shown.size(), 2u);
  EXPECT_EQ(ui_.script.shown[1].text,
            "Overwrite selected file?\nSample.rdvbin\nSample.Img0000.png\nSample.rot\nSample.txt");
  OpenSilently(PathOf("Sample.txt"));
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
}

// Export never writes over a file of the open project, and asks before it
// replaces any other file. Exported onto the key file, the project used to
// become a point list that no longer opened ("Sample.txt has no Version key").
TEST_F(ProjectCommands, ExportAsksBeforeReplacingAndKeepsTheOpenProjectsFiles) {
  BuildProject();
  SaveAsSilently("Sample.txt");
  Write("points.txt", "an earlier export\r\n");
  const auto before = FolderFiles(folder_);

  for (const char* own : {"Sample", "Sample.rot", "Sample.Img0000.png"}) {
    SCOPED_TRACE(own);
    ui_.script.Reset();
    ui_.script.files = {Choose(PathOf(own))};
    ui_.script.answers = {ui::Answer::Yes};
    MainWin->Project().ExportDataClick();
    ASSERT_EQ(ui_.script.Messages().size(), 1u);
    EXPECT_EQ(ui_.script.Messages()[0].rfind("Unable to create export file\n", 0), 0u) << ui_.script.Messages()[0];
    EXPECT_EQ(FolderFiles(folder_), before);
  }
  EXPECT_EQ(ui_.script.Messages(),
            std::vector<std::string>{"Unable to create export file\nSample.Img0000.png is picture 0 of the open project"});

  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf("points.txt"))};
  ui_.script.answers = {ui::Answer::No};
  MainWin->Project().ExportDataClick();
  ASSERT_EQ(ui_.script.shown.size(), 2u);
  EXPECT_EQ(ui_.script.shown[1].text, "Overwrite selected file?\npoints.txt");
  EXPECT_EQ(FolderFiles(folder_), before);

  ui_.script.Reset();
  ui_.script.files = {Choose(PathOf("points.txt"))};
  ui_.script.answers = {ui::Answer::Yes};
  MainWin->Project().ExportDataClick();
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  EXPECT_NE(FolderFiles(folder_)["points.txt"], before.at("points.txt"));
  OpenSilently(PathOf("Sample.txt"));
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 3);
}

// The Rotation Model tab's Import started in the folder of the project open
// before this one (where Open had left its dialog), and the scalar-field
// grid's dialog wherever the last dialog had been: both start in the open
// project's folder, as Open and Save As do.
TEST_F(ProjectCommands, TheModelImportAndTheGridDialogStartInTheProjectsFolder) {
  BuildProject();
  SaveAsSilently("first/A.txt");
  SaveAsSilently("second/B.txt");
  OpenSilently(PathOf("first/A.txt"));  // its dialog started in "second"
  const std::string first = (folder_ / "first").string();
  ASSERT_EQ(MainWin->Project().ProjectFolder, first);

  ui_.script.Reset();
  MainWin->ControlTab->setCurrentWidget(MainWin->RotationTab);
  MainWin->Project().ImportDataClick();  // cancelled
  ASSERT_EQ(ui_.script.shown.size(), 1u);
  EXPECT_EQ(ui_.script.shown[0].filter, "Rotation Model (*.rot)|*.rot|");
  EXPECT_EQ(ui_.script.shown[0].folder, first);

  ui_.script.Reset();
  MainWin->Editor().AddNewClick();
  ASSERT_TRUE(ObjectProperties->isVisible());
  ObjectProperties->ElementKind->setCurrentIndex(ElementKindNumber(kScalarField));  // cancelled
  ASSERT_EQ(ui_.script.shown.size(), 1u);
  EXPECT_EQ(ui_.script.shown[0].filter, "Floating Point Grids (*.flt)|*.flt");
  EXPECT_EQ(ui_.script.shown[0].folder, first);
  ObjectProperties->ObjectDone->click();

  // A new project has no folder: the dialogs' own choice.
  ASSERT_TRUE(MainWin->Project().NewProjectClick());
  ui_.script.Reset();
  MainWin->Project().ImportDataClick();
  MainWin->Editor().AddNewClick();
  ObjectProperties->ElementKind->setCurrentIndex(ElementKindNumber(kScalarField));
  ObjectProperties->ObjectDone->click();
  ASSERT_EQ(ui_.script.shown.size(), 2u);
  EXPECT_EQ(ui_.script.shown[0].folder, "");
  EXPECT_EQ(ui_.script.shown[1].folder, "");
}

}  // namespace
