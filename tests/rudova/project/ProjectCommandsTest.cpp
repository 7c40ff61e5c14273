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
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/forms/Grid.h"
#include "platform/forms/Picture.h"
#include "platform/io/TextEncoding.h"
#include "platform/ui/qt/QtInteraction.h"
#include "rudova/tools/ImportItems.h"
#include "tests/rudova/FormsFixture.h"
#include "tests/rudova/WorkspaceAccess.h"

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
  for (const char* name : {"Atlas.txt", "Atlas.rdvbin", "Atlas.rot", "Img0000.png"})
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
  // is told (it used to open without a word), and the project opens all the
  // same, its elements where they are.
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Unable to create rotation tree"});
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
  for (const char* name : {"Atlas.txt", "Atlas.rdvbin", "Atlas.rot", "Img0000.png"})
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
  EXPECT_EQ(ui_.script.shown.back().text, "Overwrite selected file?");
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
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Unable to save project"});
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
  EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{"Unable to save project"});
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
    fs::remove(PathOf("Applied.txt"));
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

TEST_F(ProjectCommands, FailedOpensLeaveANewEmptyProject) {
  BuildProject();
  ui_.script.files = {Choose(PathOf("Atlas.txt"))};
  ASSERT_TRUE(MainWin->Project().SaveProjectAsClick());
  const std::string archive = PathOf("Atlas.rdvbin");
  std::string bytes;
  {
    std::ifstream in(archive, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }

  struct Case {
    const char* what;
    std::function<void()> damage;
    std::vector<std::string> messages;
    int beeps;
  };
  const Case cases[] = {
      {"no such file", [&] { ui_.script.files = {Choose(PathOf("Pacific"))}; },
       {"Selected file does not exist - A new empty project has been created"}, 0},
      {"truncated archive",
       [&] { std::ofstream(archive, std::ios::binary) << bytes.substr(0, bytes.size() - 9); },
       {"Unable to open selected project"}, 1},
      {"missing model",
       [&] {
         std::ofstream(archive, std::ios::binary) << bytes;
         fs::remove(PathOf("Atlas.rot"));
       },
       {"Unable to open " + PathOf("Atlas.rot")}, 1},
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
  std::ofstream(archive, std::ios::binary) << bytes;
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

// What Rudova writes reads back through the strict reading unchanged: the
// sample project saved, opened and saved again gives the same bytes (its
// archive, model and pictures those of data/examples), and so does a project
// of the sample point list and legacy map brought in with File > Import...;
// the point list that Export writes imports again, every point of it.
TEST_F(ProjectCommands, WhatRudovaWritesReadsBackByteForByte) {
  auto saveAs = [&](const std::string& name) {
    fs::create_directories(fs::path(PathOf(name)).parent_path());
    ui_.script.Reset();
    ui_.script.files = {Choose(PathOf(name))};
    ASSERT_TRUE(MainWin->Project().SaveProjectAsClick());
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  };
  auto open = [&](const std::string& path) {
    ui_.script.Reset();
    ui_.script.files = {Choose(path)};
    MainWin->Project().OpenProjectClick();
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
  };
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
  open(examples + "Sample.txt");
  ASSERT_EQ(MainWin->Workspace().DisplayedElements.Count(), 10);
  saveAs("a/Sample.txt");
  open(PathOf("a/Sample.txt"));
  saveAs("b/Sample.txt");
  EXPECT_EQ(files("a"), files("b"));
  for (const char* name : {"Sample.rdvbin", "Sample.rot", "Img0000.png", "Img0001.png"})
    EXPECT_EQ(Read(PathOf(std::string("a/") + name)), Read(examples + name)) << name;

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
  saveAs("c/Imports.txt");
  open(PathOf("c/Imports.txt"));
  saveAs("d/Imports.txt");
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
      boxes.push_back(box->text().toStdString());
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
    EXPECT_EQ(user.boxes, std::vector<std::string>{"Overwrite selected file?"});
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
    EXPECT_EQ(user.boxes,
              std::vector<std::string>{"Selected file does not exist - A new empty project has been created"});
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

}  // namespace
