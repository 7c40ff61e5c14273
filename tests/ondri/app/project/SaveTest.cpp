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
#include "ondri/app/dialogs/GlobalParamsDlg.h"
#include "ondri/app/dialogs/ImportDoIoDlg.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/model/ui/ModelWin.h"
#include "platform/io/File.h"
#include "platform/io/Path.h"
#include "platform/windows/Printer.h"
#include "tests/ondri/app/ShellFixture.h"
#include "tests/ondri/app/dialogs/DialogDriving.h"
#include "tests/ondri/app/e2e/SampleProject.h"
#include "tests/ondri/app/project/SampleCopy.h"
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

// The value of a key of a project file as it was written.
std::string KeyValue(const fs::path& project, const std::string& key) {
  const std::string bytes = ReadBytes(project);
  const std::string start = key + " = ";
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = bytes.find("\r\n", at);
    const std::string line = bytes.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.rfind(start, 0) == 0) return line.substr(start.size());
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return "(no key)";
}

// Every file below `folder` with its bytes.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
  return files;
}

// The sample copied into a scratch folder, with the commands these tests run.
class SavedSample : public SampleCopy {
 protected:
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
  // File > Open Project of `path` from the current folder; what was shown
  // before forgotten, what the open showed kept.
  LayerWin* OpenAt(const fs::path& path) {
    seam.script.Reset();
    seam.script.files = {{true, path.string(), 1}};
    frame->ExecuteCommand(kCmOpenProject);
    Pump();
    return client->ProjectWindow();
  }
  // File > Save as `path`, answering `answers` to what it asks.
  void SaveAs(LayerWin* win, const fs::path& path, std::vector<ui::Answer> answers = {}) {
    seam.script.Reset();
    seam.script.files = {{true, path.string(), 1}};
    for (ui::Answer a : answers) seam.script.answers.push_back(a);
    client->setActiveSubWindow(win->Frame());
    frame->ExecuteCommand(kCmSaveAs);
  }
  void Close() {
    frame->ExecuteCommand(kCmClose);
    Pump();
  }
  // The program started in `folder` from now on.
  void StartIn(const fs::path& folder) {
    fs::create_directories(folder);
    here.reset();
    here = std::make_unique<sample::ScopedCurrentFolder>(folder);
    StartupFolder = folder.string() + "/";
  }
  // Global parameters with `velocity` typed in Velocity, then OK: the
  // spreading model of every chron that follows the defaults changes.
  void TypeVelocity(const char* velocity) {
    seam.script.dialogs.push_back([velocity](ui::ModalDialog& d) {
      auto& dlg = dynamic_cast<GlobalParamsDlg&>(d);
      TypeInto(dlg.VelocityEdit, velocity);
      QTest::mouseClick(dlg.OkButton, Qt::LeftButton);
    });
    frame->ExecuteCommand(kCmGlobalParameters);
  }
  std::string Refusal(const std::string& path, const std::string& what) const {
    return "Error: " + path + " is " + what + " of the open project: it is not written over. Choose another name.";
  }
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

// Save as wrote Project_Folder as the whole path of the folder it saved into:
// a copy of that folder showed the original's data and its Save wrote over
// them, and once the folder was moved the project no longer opened ("Unable
// to read file .../out/mdP.txt").
TEST_F(SavedSample, ASavedProjectIsItsFoldersOwnWhereverTheFolderGoes) {
  LayerWin* win = Open();
  ASSERT_NE(win, nullptr);
  const fs::path out = scratch / "out", moved = scratch / "moved", copy = scratch / "copy";
  fs::create_directories(out);
  SaveAs(win, out / "P.txt");
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(KeyValue(out / "P.txt", "Project_Folder"), "./");
  Close();
  const auto saved = FilesIn(out);
  StartIn(scratch / "third");

  // Copied: a project of its own, whose Save leaves the original as it was.
  fs::copy(out, copy, fs::copy_options::recursive);
  win = OpenAt(copy / "P.txt");
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(Messages().empty());
  ASSERT_EQ(win->LoadFailed, 0);
  TypeVelocity("70");
  ASSERT_EQ(win->Modified, 1);
  seam.script.Reset();
  frame->ExecuteCommand(kCmSave);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(win->Modified, 0);
  Close();
  EXPECT_TRUE(FilesIn(out) == saved);
  EXPECT_NE(ReadBytes(copy / "mdP.txt"), saved.at("mdP.txt"));
  EXPECT_EQ(KeyValue(copy / "P.txt", "Velocity"), "70.000000");

  // Moved, and opened from the third folder.
  fs::rename(out, moved);
  win = OpenAt(moved / "P.txt");
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(Messages().empty());
  ASSERT_EQ(win->LoadFailed, 0);
  EXPECT_EQ(TrackDataList.Count(), 1669);
  EXPECT_EQ(FlowLineList.Count(), 101);
  EXPECT_EQ(VelocityModelList.Count(), TimeScaleList.Count());
  EXPECT_EQ(GlobalParameters.Velocity, 61);
  Close();
  EXPECT_TRUE(FilesIn(moved) == saved);
  EXPECT_TRUE(fs::is_empty(scratch / "third"));
}

// A project saved before its folder followed it names that folder whole. Its
// companions beside it are read there and saved there; where only the folder
// it names holds them, they are read from there, the user is told so, and
// the next save writes them beside the project file.
TEST_F(SavedSample, AProjectThatNamesItsFolderWholeReadsAndWritesBesideItself) {
  LayerWin* win = Open();
  ASSERT_NE(win, nullptr);
  const fs::path out = scratch / "out";
  fs::create_directories(out);
  SaveAs(win, out / "P.txt");
  ASSERT_TRUE(Messages().empty());
  Close();
  // As such a save wrote it.
  std::string bytes = ReadBytes(out / "P.txt");
  const std::string own = "Project_Folder = ./\r\n", pinned = "Project_Folder = " + out.string() + "/\r\n";
  ASSERT_NE(bytes.find(own), std::string::npos);
  bytes.replace(bytes.find(own), own.size(), pinned);
  io::WriteFileAtomically((out / "P.txt").string(), bytes);
  const auto original = FilesIn(out);
  StartIn(scratch / "third");

  const struct {
    const char* what;
    const char* folder;
    bool companions;  // copied with the project file
  } rows[] = {{"copied with its companions", "copy", true}, {"the project file alone", "lone", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const fs::path folder = scratch / r.folder;
    fs::create_directories(folder);
    for (const auto& [name, content] : original)
      if (r.companions || name == "P.txt") io::WriteFileAtomically((folder / name).string(), content);
    win = OpenAt(folder / "P.txt");
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->LoadFailed, 0);
    const std::string told = "The project's flow line, data and model files are not beside the project file: "
                             "they were read from " + out.string() + "/. Saving the project writes them beside it.";
    EXPECT_EQ(Messages(), r.companions ? std::vector<std::string>{} : std::vector<std::string>{told});
    EXPECT_EQ(TrackDataList.Count(), 1669);
    EXPECT_EQ(VelocityModelList.Count(), TimeScaleList.Count());
    TypeVelocity("70");
    seam.script.Reset();
    frame->ExecuteCommand(kCmSave);
    EXPECT_TRUE(Messages().empty());
    Close();
    EXPECT_TRUE(FilesIn(out) == original);
    EXPECT_EQ(KeyValue(folder / "P.txt", "Project_Folder"), "./");
    for (const char* prefix : {"fl", "an", "pr", "md"}) EXPECT_TRUE(fs::exists(folder / (prefix + std::string("P.txt"))));
    EXPECT_NE(ReadBytes(folder / "mdP.txt"), original.at("mdP.txt"));
    // Opened again, it is whole from its own folder.
    win = OpenAt(folder / "P.txt");
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(TrackDataList.Count(), 1669);
    Close();
  }
}

// Save as onto its own name made the sample's names relative to data/ whole
// paths: the sample no longer opened once data/ was copied elsewhere.
TEST_F(SavedSample, SaveAsOntoItsOwnNameKeepsTheNamesRelative) {
  LayerWin* win = Open();
  ASSERT_NE(win, nullptr);
  const auto before = Files();
  SaveAs(win, data / sample::kProject, {ui::Answer::Yes});
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  Close();
  EXPECT_TRUE(Files() == before);
}

// File > Print to a PDF file named as the project's spreading model,
// answered Yes to "already exists": the model became a PDF and the project
// no longer opened. The printout is checked as every output is.
TEST_F(SavedSample, PrintingToAPdfFileRefusesTheProjectsFilesAndAsksBeforeReplacingAnother) {
  LayerWin* win = Open();
  ASSERT_NE(win, nullptr);
  ModelWin* model = ForwardModelling(win);
  ASSERT_NE(model, nullptr);
  app->GetPrinter()->Device().setOutputFormat(QPrinter::PdfFormat);
  auto print = [&](Window* w, const fs::path& pdf, std::vector<ui::Answer> answers) {
    app->GetPrinter()->Device().setOutputFileName(QString::fromStdString(pdf.string()));
    seam.script.Reset();
    for (ui::Answer a : answers) seam.script.answers.push_back(a);
    seam.script.dialogs.push_back([](ui::ModalDialog& d) { d.Press(ui::kIdOk); });
    w->RunCommand(kCmPrint);
    EXPECT_TRUE(seam.script.dialogs.empty());
  };
  const auto before = Files();
  const struct {
    Window* window;
    fs::path pdf;
    const char* what;
  } refused[] = {
      {win, data / "examples/mdGalapagos86W.txt", "the spreading model (its \"md\" file)"},
      {win, data / sample::kProject, "the project file"},
      {model, data / "GTS2012.txt", "the time scale (Time_Scale)"},
  };
  for (const auto& r : refused) {
    print(r.window, r.pdf, {ui::Answer::Yes});
    EXPECT_EQ(Messages(), std::vector<std::string>{Refusal(r.pdf.string(), r.what)}) << r.what;
    EXPECT_EQ(seam.script.answers.size(), 1u) << r.what << ": nothing is asked";
  }
  EXPECT_TRUE(Files() == before);

  // Another file is replaced only when the user agrees, the question naming it.
  const fs::path notes = scratch / "notes.pdf";
  io::WriteFileAtomically(notes.string(), "someone's notes\r\n");
  for (ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
    print(win, notes, {answer});
    ASSERT_EQ(seam.script.shown.size(), 2u);  // the print dialog, then the question
    EXPECT_EQ(seam.script.shown[1].kind, "yesno");
    EXPECT_EQ(seam.script.shown[1].text, "File already exists. Save Anyway?\n" + notes.string());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ReadBytes(notes).rfind("%PDF", 0) == 0, answer == ui::Answer::Yes);
  }
  fs::remove(notes);
  EXPECT_TRUE(Files() == before);
}

// Saved as ngp/m77t_78123006_galapagos86w.txt, the project was the NGDC
// import's converted copy of the MGD77T file beside it: the import wrote
// track records over the project file without a question.
TEST_F(SavedSample, AnNgdcImportNeverWritesItsCopyOverAFileOfTheProject) {
  LayerWin* win = Open();
  ASSERT_NE(win, nullptr);
  const fs::path ngp = scratch / "ngp", project = ngp / "m77t_78123006_galapagos86w.txt";
  fs::create_directories(ngp);
  SaveAs(win, project);
  ASSERT_TRUE(Messages().empty());
  fs::copy_file(fs::path(SUITE_DATA) / sample::kTrack, ngp / "78123006_galapagos86w.m77t");
  fs::copy_file(fs::path(SUITE_DATA) / sample::kTrack, data / sample::kTrack);
  auto import = [&](const fs::path& track, std::vector<ui::Answer> answers) {
    seam.script.Reset();
    seam.script.files = {{true, track.string(), 2}};  // MGD77T
    for (ui::Answer a : answers) seam.script.answers.push_back(a);
    win->RunCommand(kCmImportNgdc);
  };
  const int tracks = TrackDataList.Count(), projected = ProjDataList.Count();
  win->Modified = 0;
  auto before = Files();
  import(ngp / "78123006_galapagos86w.m77t", {ui::Answer::Yes});
  EXPECT_EQ(Messages(), std::vector<std::string>{Refusal(project.string(), "the project file")});
  EXPECT_EQ(seam.script.answers.size(), 1u) << "nothing is asked";
  EXPECT_TRUE(Files() == before);
  EXPECT_EQ(TrackDataList.Count(), tracks);
  EXPECT_EQ(ProjDataList.Count(), projected);
  EXPECT_EQ(win->Modified, 0);

  // A copy of another file's name is replaced only when the user agrees.
  const fs::path copy = data / "examples/m77t_78123006_galapagos86w.txt";
  io::WriteFileAtomically(copy.string(), "someone's notes\r\n");
  before = Files();
  for (ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
    import(data / sample::kTrack, {answer});
    ASSERT_FALSE(seam.script.shown.empty());
    EXPECT_EQ(seam.script.shown[1].text, "File already exists. Save Anyway?\n" + copy.string());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ProjDataList.Count(), answer == ui::Answer::No ? projected : 0);
    EXPECT_EQ(win->Modified, answer == ui::Answer::No ? 0 : 1);
  }
  EXPECT_EQ(TrackDataList.Count(), tracks);
  EXPECT_NE(ReadBytes(copy), "someone's notes\r\n");
  const auto after = Files();
  for (const auto& [name, bytes] : before)
    if (name != fs::relative(copy, scratch).string()) {
      EXPECT_EQ(after.at(name), bytes) << name;
    }
}

// Geomagnetic field parameters with the output typed as "rf.txt" wrote it
// into the start folder: started elsewhere, the project did not open. Every
// later Save as rewrote that file in the original's place, and a save that
// could not write it named "rf.txt" alone.
TEST_F(SavedSample, TheReferenceFieldGoesWithTheProjectAndAFailureNamesItsPath) {
  const std::string input = (scratch / "decinc.txt").string();
  io::WriteFileAtomically(input, "Date Coord Alt Lat Lon D Dm I Im\r\n2001 D M 0.85 -86.7 1 30 12 15\r\n");
  auto importField = [&](const char* output) {
    seam.script.Reset();
    seam.script.dialogs.push_back([&](ui::ModalDialog& d) {
      auto& dialog = dynamic_cast<ImportDoIoDlg&>(d);
      dialog.InputEdit->setText(QString::fromStdString(input));
      dialog.OutputEdit->setText(output);
      QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    });
    frame->ExecuteCommand(kCmImportDoIo);
  };
  LayerWin* win = Open();
  ASSERT_NE(win, nullptr);
  const fs::path out = scratch / "out", out2 = scratch / "out2", elsewhere = scratch / "elsewhere";
  fs::create_directories(out);
  SaveAs(win, out / "P.txt");
  Close();

  // Started elsewhere: the bare name goes beside the project, as its other names.
  StartIn(elsewhere);
  win = OpenAt(out / "P.txt");
  ASSERT_NE(win, nullptr);
  importField("rf.txt");
  EXPECT_TRUE(Messages().empty());
  ASSERT_EQ(RefFieldList.Count(), ProjDataList.Count());
  frame->ExecuteCommand(kCmSave);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(fs::is_empty(elsewhere));
  EXPECT_EQ(KeyValue(out / "P.txt", "Geomag_Params"), "rf.txt");
  ASSERT_TRUE(fs::exists(out / "rf.txt"));
  Close();

  // Opened from a third folder, and saved as into another one: the field
  // goes with it, and the project it was saved from stays as it was.
  StartIn(scratch / "third");
  win = OpenAt(out / "P.txt");
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(RefFieldList.Count(), ProjDataList.Count());
  const auto saved = FilesIn(out);
  RefFieldList.head->data->declination += 1;  // as a new import would leave it
  fs::create_directories(out2);
  SaveAs(win, out2 / "Q.txt");
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(FilesIn(out) == saved);
  EXPECT_EQ(KeyValue(out2 / "Q.txt", "Geomag_Params"), "rf.txt");
  EXPECT_NE(ReadBytes(out2 / "rf.txt"), saved.at("rf.txt"));
  // Saved as beside itself under another name, its own field would be
  // written over: refused as what it is.
  const auto before = Files();
  SaveAs(win, out2 / "R.txt");
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            Refusal((out2 / "rf.txt").string(), "the reference field (Geomag_Params)")});
  EXPECT_EQ(win->ProjectPath, (out2 / "Q.txt").string());
  EXPECT_TRUE(Files() == before);
  Close();

  // The sample opened from data/: "rf.txt" goes into data/, where its
  // other names are found, outside the project file's folder; a save that
  // cannot write it names it whole.
  StartIn(data);
  win = OpenAt(data / sample::kProject);
  ASSERT_NE(win, nullptr);
  importField("rf.txt");
  EXPECT_TRUE(Messages().empty());
  const auto unsaved = Files();
  seam.script.Reset();
  {
    const WriteFaults denied({"rf.txt"}, EPERM, io::WriteStep::Create);
    frame->ExecuteCommand(kCmSave);
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error: Unable to save file " + win->ProjectPath + "\n" +
                                                 (data / "rf.txt").string() + ": " + io::SystemReason(EPERM)});
  EXPECT_TRUE(Files() == unsaved);
  EXPECT_EQ(win->Modified, 1);
  seam.script.Reset();
  frame->ExecuteCommand(kCmSave);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(fs::exists(data / "rf.txt"));
  EXPECT_EQ(KeyValue(data / sample::kProject, "Geomag_Params"), "rf.txt");
  win->Modified = 0;
  Close();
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
    seam.script.answers.push_back(ui::Answer::Yes);  // to replace the earlier file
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
