// Saving and the files the user names, on a copy of the sample project as a
// user works it: a save that fails at any of its files leaves the last save
// whole; no command's output is written over a file of the open project, nor
// over any other file without a question that names it; a PDF printed onto a
// full disk leaves the earlier file and says why.
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ondri/app/Child.h"
#include "ondri/app/dialogs/ImportDoIoDlg.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/model/ui/ModelWin.h"
#include "platform/io/File.h"
#include "platform/io/Path.h"
#include "platform/windows/Printer.h"
#include "tests/ondri/app/ShellFixture.h"
#include "tests/ondri/app/e2e/SampleProject.h"
#include "tests/support/CutSaves.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFaults.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::string bytes;
  io::ReadWholeFile(path.string(), bytes);
  return bytes;
}

// The sample with the files it names, in data/ of a scratch folder, which
// is the current folder: as the README opens it.
class SavedSample : public Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    fs::remove_all(scratch);
    fs::create_directories(data / "examples");
    for (const std::string& f : sample::kWrittenFiles) fs::copy_file(SUITE_DATA "/" + f, data / f);
    for (const char* f : {"GTS2012.txt", "Terrainbase.bmp", "Terrainbase.hdr"})
      fs::copy_file(std::string(SUITE_DATA "/") + f, data / f);
    here = std::make_unique<sample::ScopedCurrentFolder>(data);
    StartupFolder = data.string() + "/";
  }
  void TearDown() override {
    Shell::TearDown();
    here.reset();
    fs::remove_all(scratch);
  }
  // File > Open Project, the sample by its full path.
  LayerWin* Open() {
    seam.script.files = {{true, (data / sample::kProject).string(), 1}};
    frame->ExecuteCommand(kCmOpenProject);
    Pump();
    LayerWin* win = client->ProjectWindow();
    EXPECT_TRUE(win && !win->LoadFailed && seam.script.Messages().empty()) << ::testing::PrintToString(seam.script.Messages());
    seam.script.Reset();
    return win;
  }
  // Tools > Forward Modelling: the modelling window it opened.
  ModelWin* ForwardModelling(LayerWin* win) {
    client->setActiveSubWindow(win->Frame());
    frame->ExecuteCommand(kCmForwardModelling);
    Pump();
    auto* child = dynamic_cast<Child*>(client->ActiveChild());
    ModelWin* model = child ? dynamic_cast<ModelWin*>(child->ClientWindow()) : nullptr;
    EXPECT_TRUE(model && model->state == ModelEngine::kComplete);
    return model;
  }
  // Every file below the scratch folder, hidden ones too, with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(scratch))
      if (entry.is_regular_file()) files[fs::relative(entry.path(), scratch).string()] = ReadBytes(entry.path());
    return files;
  }
  std::vector<std::string> Messages() const { return seam.script.Messages(); }
  std::string Refusal(const std::string& path, const std::string& what) const {
    return "Error: " + path + " is " + what + " of the open project: it is not written over. Choose another name.";
  }

  const fs::path scratch = TestTempDir("ondri_save");
  const fs::path data = scratch / "data";
  std::unique_ptr<sample::ScopedCurrentFolder> here;
};

// A save cut off at any step (the program killed, the power lost) and the
// project opened again: its folder holds the last save whole or the one
// before whole and nothing else, the project opens as that save, and the
// user is told once that a save was interrupted. Both where the file system
// has links and where earlier files have to be moved aside. A cut-off save
// used to open the old project file without its profile, or new companions
// with an old model, and left its hidden copies behind for good.
TEST_F(SavedSample, ASaveCutOffAtAnyStepOpensAsOneSaveWhole) {
  const fs::path examples = data / "examples";
  const FolderState before = ReadFolder(examples);
  for (const bool noLinks : {false, true}) {
    SCOPED_TRACE(noLinks ? "no links" : "links");
    LayFolder(examples, before);
    seam.script.Reset();
    LayerWin* win = Open();
    ASSERT_NE(win, nullptr);
    // Edits that change every companion, and a cleared profile, whose "pr"
    // file the save removes.
    FlowLineList.head->data->x += 1;
    TrackDataList.head->data->anomaly += 10;
    VelocityModelList.head->data->velocity += 1;
    ProjDataList.Clear();
    ProjPointList.Clear();
    win->ShowProjectedPoints = 0;
    win->Modified = 1;
    std::vector<FolderState> states;
    {
      CutSaves cut(examples, noLinks);
      win->RunCommand(kCmSave);
      states = cut.States();
    }
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    const FolderState after = ReadFolder(examples);
    ASSERT_EQ(after.count("prGalapagos86W.txt"), 0u);

    for (size_t at = 0; at < states.size(); ++at) {
      SCOPED_TRACE("cut before step " + std::to_string(at));
      LayFolder(examples, states[at]);
      const bool cutOff = !HiddenNames(states[at]).empty();
      seam.script.Reset();
      seam.script.files = {{true, (data / sample::kProject).string(), 1}};
      frame->ExecuteCommand(kCmOpenProject);
      Pump();
      const std::vector<std::string> told = Messages();
      ASSERT_EQ(told.size(), cutOff ? 1u : 0u) << ::testing::PrintToString(told);
      if (cutOff) {
        EXPECT_NE(told[0].find("The last save of Galapagos86W.txt was interrupted"), std::string::npos) << told[0];
      }
      const FolderState now = ReadFolder(examples);
      ASSERT_TRUE(now == before || now == after) << ::testing::PrintToString(HiddenNames(now));
      win = client->ProjectWindow();
      ASSERT_TRUE(win && !win->LoadFailed);
      EXPECT_EQ(ProjDataList.Count() > 0, now == before);
      EXPECT_EQ(win->Modified, 0);
    }
  }
}

// Each file was written safely on its own, and one that failed was told
// while the others were written: the folder then held, say, a new "an"
// beside an old "pr", which no save made.
TEST_F(SavedSample, ASaveThatFailsAtAnyOfItsFilesLeavesTheLastSaveWhole) {
  LayerWin* win = Open();
  ASSERT_NE(win, nullptr);
  // A reference field saved with the project, as Geomagnetic field
  // parameters leaves it.
  RefFieldList.Append(new ReferenceFieldPoint{-86.7, 0.85, 1.5, 12.25});
  win->RefFieldPath = "examples/refGalapagos86W.txt";
  win->Modified = 1;
  win->RunCommand(kCmSave);
  ASSERT_TRUE(Messages().empty());
  ASSERT_TRUE(fs::exists(data / "examples/refGalapagos86W.txt"));

  // Edits that change every file of the save.
  FlowLineList.head->data->x += 1;
  TrackDataList.head->data->anomaly += 10;
  ProjDataList.head->data->anomaly += 10;
  VelocityModelList.head->data->velocity += 1;
  RefFieldList.head->data->declination += 1;
  win->BackgroundColor = 0x123456;
  win->Modified = 1;
  const std::string failed = "Error: Unable to save file " + win->ProjectPath + "\n";
  for (const char* name : {"refGalapagos86W.txt", "flGalapagos86W.txt", "anGalapagos86W.txt", "prGalapagos86W.txt",
                           "mdGalapagos86W.txt", "Galapagos86W.txt"}) {
    for (io::WriteStep step : {io::WriteStep::Create, io::WriteStep::Write, io::WriteStep::Place}) {
      seam.script.Reset();
      const auto before = Files();
      {
        const WriteFaults full({name}, ENOSPC, step);
        win->RunCommand(kCmSave);
      }
      EXPECT_TRUE(Files() == before) << name << " step " << int(step);
      EXPECT_EQ(Messages(), std::vector<std::string>{failed + name + ": " + io::SystemReason(ENOSPC)})
          << name << " step " << int(step);
      EXPECT_EQ(win->Modified, 1) << name;
    }
  }

  // A save that removes a companion (the profile cleared) keeps it when
  // another file fails; every file that failed is named.
  ProjDataList.Clear();
  ProjPointList.Clear();
  win->ShowProjectedPoints = 0;
  seam.script.Reset();
  const auto before = Files();
  {
    const WriteFaults full({"anGalapagos86W.txt", "mdGalapagos86W.txt"}, EIO);
    win->RunCommand(kCmSave);
  }
  EXPECT_TRUE(Files() == before);
  EXPECT_EQ(Messages(), std::vector<std::string>{failed + "anGalapagos86W.txt: " + io::SystemReason(EIO) +
                                                 "\nmdGalapagos86W.txt: " + io::SystemReason(EIO)});

  // Saved at last: every file takes its edits and the profile goes.
  seam.script.Reset();
  win->RunCommand(kCmSave);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(win->Modified, 0);
  const auto after = Files();
  for (const char* name : {"refGalapagos86W.txt", "flGalapagos86W.txt", "anGalapagos86W.txt", "mdGalapagos86W.txt",
                           "Galapagos86W.txt"}) {
    const std::string file = "data/examples/" + std::string(name);
    ASSERT_EQ(after.count(file), 1u) << name;
    EXPECT_NE(after.at(file), before.at(file)) << name;
  }
  EXPECT_EQ(after.count("data/examples/prGalapagos86W.txt"), 0u);
  EXPECT_EQ(after.size(), before.size() - 1);
}

// Save As onto the project's own "an" companion, answered Yes to the
// question, made the ship-track file a project file, wrote "ananGalapagos86W.txt"
// and its like beside it, and the project no longer opened.
TEST_F(SavedSample, SaveAsOntoAnotherFileOfTheProjectIsRefusedWithWhatItIs) {
  LayerWin* win = Open();
  ASSERT_NE(win, nullptr);
  win->Modified = 1;
  const std::string project = win->ProjectPath;
  const auto before = Files();
  const struct {
    fs::path path;
    const char* what;
  } rows[] = {
      {data / "examples/anGalapagos86W.txt", "the ship-track data (its \"an\" file)"},
      {data / "examples/flGalapagos86W.txt", "the flow line (its \"fl\" file)"},
      {data / "examples/prGalapagos86W.txt", "the projected data (its \"pr\" file)"},
      {data / "examples/mdGalapagos86W.txt", "the spreading model (its \"md\" file)"},
      {data / "GTS2012.txt", "the time scale (Time_Scale)"},
      {data / "examples/Galapagos86W_basement.flt", "the basement grid (Basement_Grid)"},
      {data / "examples/Galapagos86W_basement.hdr", "the header of the basement grid"},
      {data / "Terrainbase.bmp", "the background image (Background_Image)"},
      {data / "examples/../Terrainbase.hdr", "the header of the background image"},
  };
  for (const auto& r : rows) {
    seam.script.Reset();
    seam.script.files.push_back({true, r.path.string(), 1});
    seam.script.answers.push_back(ui::Answer::Yes);
    win->RunCommand(kCmSaveAs);
    EXPECT_EQ(Messages(), std::vector<std::string>{Refusal(r.path.string(), r.what)}) << r.what;
    EXPECT_EQ(seam.script.answers.size(), 1u) << r.what << ": nothing is asked";
    EXPECT_EQ(win->ProjectPath, project);
    EXPECT_EQ(win->Modified, 1);
  }
  EXPECT_TRUE(Files() == before);

  // Onto its own name: asked once, naming every file it replaces, the
  // companions included; No writes nothing.
  seam.script.Reset();
  seam.script.files.push_back({true, project, 1});
  seam.script.answers.push_back(ui::Answer::No);
  win->RunCommand(kCmSaveAs);
  ASSERT_EQ(seam.script.shown.back().kind, "yesno");
  const std::string folder = io::FolderPart(project), name = io::FileNamePart(project);
  EXPECT_EQ(seam.script.LastText(), "File already exists. Save Anyway?\n" + folder + "fl" + name + "\n" + folder +
                                        "an" + name + "\n" + folder + "pr" + name + "\n" + folder + "md" + name +
                                        "\n" + project);
  EXPECT_TRUE(Files() == before);
  // Beside another project's ship-track file, which a save under that name
  // would write over (it used to be replaced without a word).
  const std::string other = (data / "examples" / "anCruise.txt").string();
  io::WriteFileAtomically(other, "another project's track\r\n");
  seam.script.Reset();
  seam.script.files.push_back({true, (data / "examples" / "Cruise.txt").string(), 1});
  seam.script.answers.push_back(ui::Answer::No);
  win->RunCommand(kCmSaveAs);
  EXPECT_EQ(seam.script.LastText(), "File already exists. Save Anyway?\n" + other);
  EXPECT_EQ(win->ProjectPath, project);
  fs::remove(other);
  EXPECT_TRUE(Files() == before);
  // Yes saves it over its own files: no file more, the companions as they were.
  seam.script.files.push_back({true, project, 1});
  seam.script.answers.push_back(ui::Answer::Yes);
  win->RunCommand(kCmSaveAs);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(win->Modified, 0);
  auto after = Files();
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [name, bytes] : after) {
    ASSERT_EQ(before.count(name), 1u) << name;
    if (name != "data/" + std::string(sample::kProject)) {
      EXPECT_EQ(before.at(name), bytes) << name;
    }
  }
}

// Export magnetic profile for filtering and Generate Crossing Points File,
// named as the open project, replaced it without a word by a table: the
// project no longer opened.
TEST_F(SavedSample, OutputsNamedOntoAFileOfTheProjectAreRefused) {
  LayerWin* win = Open();
  ASSERT_NE(win, nullptr);
  const std::string project = win->ProjectPath;
  const std::string refusal = Refusal(project, "the project file");
  const std::string input = (scratch / "decinc.txt").string();
  io::WriteFileAtomically(input, "Date Coord Alt Lat Lon D Dm I Im\r\n2001 D M 0.85 -86.7 1 0 50 0\r\n");
  const auto before = Files();

  // Tools > Export magnetic profile for filtering, the name typed without
  // its extension.
  seam.script.files.push_back({true, io::RemoveExtension(project), 1});
  win->RunCommand(kCmExportProfile);
  EXPECT_EQ(Messages(), std::vector<std::string>{refusal});

  // Geomagnetic field parameters: its output is refused and the dialog
  // stays open.
  seam.script.Reset();
  bool stayedOpen = false;
  seam.script.dialogs.push_back([&](ui::ModalDialog& d) {
    auto& dialog = dynamic_cast<ImportDoIoDlg&>(d);
    dialog.InputEdit->setText(QString::fromStdString(input));
    dialog.OutputEdit->setText(QString::fromStdString(project));
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    stayedOpen = d.IsOpen();
  });
  win->RunCommand(kCmImportDoIo);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(Messages(), std::vector<std::string>{refusal});
  EXPECT_EQ(RefFieldList.Count(), 0);
  EXPECT_EQ(win->Modified, 0);

  // A modelling window's crossing points and its anomaly table.
  ModelWin* model = ForwardModelling(win);
  ASSERT_NE(model, nullptr);
  for (int command : {kCmCrossingPoints, kCmSaveAs}) {
    seam.script.Reset();
    seam.script.files.push_back({true, project, 1});
    seam.script.answers.push_back(ui::Answer::Yes);
    model->RunCommand(command);
    EXPECT_EQ(Messages(), std::vector<std::string>{refusal}) << command;
  }
  // Another file of the project is refused as what it is.
  seam.script.Reset();
  const std::string track = (data / "examples/anGalapagos86W.txt").string();
  seam.script.files.push_back({true, track, 1});
  model->RunCommand(kCmCrossingPoints);
  EXPECT_EQ(Messages(), std::vector<std::string>{Refusal(track, "the ship-track data (its \"an\" file)")});
  EXPECT_TRUE(Files() == before);
}

// Print to File onto a full disk left a cut PDF without a trailer, said
// nothing, and the good PDF of that name from before was gone.
TEST_F(SavedSample, PrintingAPdfOntoAFullDiskKeepsTheEarlierFileAndSaysWhy) {
  LayerWin* win = Open();
  ASSERT_NE(win, nullptr);
  fs::create_directories(scratch / "out");
  const std::string pdf = (scratch / "out/out.pdf").string();
  app->GetPrinter()->Device().setOutputFormat(QPrinter::PdfFormat);
  app->GetPrinter()->Device().setOutputFileName(QString::fromStdString(pdf));
  auto print = [&](Window* w) {
    seam.script.Reset();
    seam.script.dialogs.push_back([](ui::ModalDialog& d) { d.Press(ui::kIdOk); });
    w->RunCommand(kCmPrint);
    EXPECT_TRUE(seam.script.dialogs.empty());
  };
  const std::string full = "Error: Unable to save file " + pdf + "\nout.pdf: " + io::SystemReason(EFBIG);

  // File > Print of the map.
  print(win);
  EXPECT_TRUE(Messages().empty());
  const std::string good = ReadBytes(pdf);
  ASSERT_GT(good.size(), 64u * 1024);
  EXPECT_NE(good.find("%%EOF", good.size() - 8), std::string::npos);
  {
    const FileSizeLimit disk(64 * 1024);
    print(win);
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{full});
  EXPECT_TRUE(ReadBytes(pdf) == good);  // compared whole, not printed

  // File > Print of a modelling window.
  ModelWin* model = ForwardModelling(win);
  ASSERT_NE(model, nullptr);
  {
    const FileSizeLimit disk(1024);
    print(model);
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{full});
  EXPECT_TRUE(ReadBytes(pdf) == good);  // compared whole, not printed
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch / "out"), {}), 1);
}

}  // namespace
