/*
 * Drives the project window through its life: new, open, Save As, close, data updates from other
 * windows, and print. Commands go through the application frame, the window itself or a sent
 * message, and results are read from the window's fields, the global lists, the files on disk and
 * the recorded dialogs. Dialogs are answered from queues in `seam.script`, so an answer has to be
 * queued before the command that asks for it. Global lists and parameters are shared with the
 * window code, which is why some tests plant old values first and look at what survives.
 */
#include <QPointer>
#include <QPrinter>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ondri/app/project/LayerWin.h"
#include "ondri/data/BitmapFile.h"
#include "ondri/model/ui/Shell.h"
#include "platform/io/File.h"
#include "platform/windows/Printer.h"
#include "tests/ondri/app/ShellFixture.h"
#include "tests/ondri/app/project/ProjectTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Gives the bytes of a file as one string, so a test can edit a saved project by text replacement
// or compare a file with what it held before.
std::string ReadText(const std::string& path) {
  std::string bytes;
  io::ReadWholeFile(path, bytes);
  return bytes;
}

// A saved project: key file and flow line in `folder`, over the default background.
std::string WriteProject(const TempFolder& folder) {
  const std::string path = folder.File("cruise.txt");
  // Origin and Selected are indices from 0 into the three flow line nodes written below, so 1 and
  // 2 both name a real node. BmpOverlaid = false is what the open test later sees as
  // ShowBackground being false.
  std::string keys =
      "Velocity = 40.0\r\nMagnetization = 5.0\r\nThickness = 0.5\r\nDip = 90\r\nAltitude = 0\r\n"
      "Cutoff = 50\r\nD = 0\r\nI = 90\r\nMod_Res = 1\r\nObliquity = 70\r\nRotModel = \r\n"
      "PosOffsetPlateId = 201\r\nNegOffsetPlateId = 701\r\nLast_Chron = C1n\r\nVersion = 3\r\n"
      "Background_Image = " SUITE_DATA "/Terrainbase.bmp\r\nProject_Folder = " +
      folder.path.string() + "/\r\nBasement_Grid = \r\nTime_Scale = \r\nOrigin = 1\r\nSelected = 2\r\n"
      "Background_Color = 255\r\nSpr1_X = 600.5\r\nSpr1_Y = 400\r\nSpr2_X = 601.5\r\nSpr2_Y = 404\r\n"
      "BmpOverlaid = false\r\nShipTrackPoints = true\r\nProjectedPoints = false\r\nAeromag = true\r\n";
  // Sizes and colours differ by index so that a mix-up shows: #8 gets size 9 here and colour 800
  // on the next line, the two values the open test reads back.
  for (int i = 0; i < 9; ++i) keys += "Pen__Size_#" + std::to_string(i) + " = " + std::to_string(i + 1) + "\r\n";
  for (int i = 0; i < 9; ++i) keys += "Pen_Color_#" + std::to_string(i) + " = " + std::to_string(100 * i) + "\r\n";
  // Binary mode keeps the \r\n pairs exactly as spelled. The stream is a temporary, so it is
  // flushed and closed at the end of the statement and the file is complete before the project is
  // opened.
  std::ofstream(path, std::ios::binary) << keys;
  // The flow line's name is the project's name with "fl" in front, in the same folder. Its rows
  // hold longitude, a tab and latitude, in degrees.
  std::ofstream(folder.File("flcruise.txt"), std::ios::binary)
      << "-31.0\t10.0\r\n-30.0\t10.0\r\n-29.0\t10.5\r\n";
  return path;
}

// GoogleTest builds a new fixture for each test, so each has its own `folder` and file names such
// as cruise.txt do not collide between tests.
class ProjectShell : public Shell {
 protected:
  // Returns whatever project window the client holds after the command, which may be null or one
  // whose load failed; callers check before using it.
  LayerWin* NewProject() {
    frame->ExecuteCommand(kCmNewProject);
    return client->ProjectWindow();
  }
  // Queues the file choice first, since the open command takes it while it runs.
  LayerWin* Open(const std::string& path) {
    seam.script.files.push_back({true, path, 1});
    frame->ExecuteCommand(kCmOpenProject);
    return client->ProjectWindow();
  }
  TempFolder folder;
};

TEST_F(ProjectShell, NewProjectStartsFromTheDefaults) {
  // Old values left in the globals, to show that a new project resets them: the grid path has to
  // come back empty and Velocity as 40.
  Basement_Grid = "/old/grid.flt";
  GlobalParameters.Velocity = 77;
  LayerWin* w = NewProject();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->LoadFailed);
  EXPECT_TRUE(w->IsNew);
  EXPECT_FALSE(w->Modified);
  // Until it is saved, a project has a title here in place of a path.
  EXPECT_EQ(w->ProjectPath, "Ondri Project #1");
  EXPECT_EQ(w->BackgroundImagePath, SUITE_DATA "/Terrainbase.bmp");
  EXPECT_EQ(w->Mode, kModePick);
  EXPECT_EQ(w->Zoom, 1.0);
  // -1 stands for no node, as a new project has no flow line to point into.
  EXPECT_EQ(w->OriginIndex, -1);
  EXPECT_EQ(w->SelectedIndex, -1);
  EXPECT_EQ(w->BackgroundColor, 0xC8C8C8);
  EXPECT_TRUE(w->ShowBackground);
  EXPECT_FALSE(w->ShowShipTrackPoints || w->ShowProjectedPoints || w->Aeromag);
  const int32_t colors[9] = {0xFFFFFF, 0xF8, 0xFF, 0, 0x800000, 0xF8, 0xF80000, 0, 0};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(w->PenSizes[i], 2);
    EXPECT_EQ(w->PenColors[i], colors[i]);
  }
  EXPECT_TRUE(Basement_Grid.empty());
  EXPECT_EQ(GlobalParameters.Velocity, 40);
  EXPECT_EQ(GlobalParameters.Last_Chron, "C1n");
  EXPECT_EQ(w->ZoomStack->capacity, 100u);
  // 1440 by 720 pixels over 360 by 180 degrees is 4 pixels a degree, the factor behind the flow
  // line positions checked in the open test.
  EXPECT_EQ(w->ImageWidth, 1440);
  EXPECT_EQ(w->ImageHeight, 720);
  // A plain new project must not show any dialog.
  EXPECT_TRUE(seam.script.shown.empty());
}

TEST_F(ProjectShell, OpenedProjectRestoresItsStateInWindowUnitsAndStartsAtTheFullView) {
  LayerWin* w = Open(WriteProject(folder));
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(w->LoadFailed) << seam.script.LastText();
  EXPECT_FALSE(w->IsNew);
  EXPECT_EQ(w->OriginIndex, 1);
  EXPECT_EQ(w->SelectedIndex, 2);
  EXPECT_FALSE(w->ShowBackground);
  EXPECT_TRUE(w->ShowShipTrackPoints);
  EXPECT_TRUE(w->Aeromag);
  EXPECT_EQ(w->BackgroundColor, 255);
  EXPECT_EQ(w->PenSizes[8], 9);
  EXPECT_EQ(w->PenColors[8], 800);
  EXPECT_EQ(GlobalParameters.Obliquity, 70);
  // Spr2 comes back as the number in the key file, 601.5, with no scaling, whereas the flow line's
  // degrees are turned into window units below.
  EXPECT_EQ(w->Spr2.x, 601.5);
  EXPECT_EQ(w->Mode, kModePick);
  EXPECT_EQ(w->Zoom, 1.0);
  EXPECT_EQ(w->ViewX, 0);
  EXPECT_EQ(w->GetScroller()->XPos(), 0);
  // An ASSERT, because the lines below index into the list and must not run if it is short.
  ASSERT_EQ(FlowLineList.Count(), 3);
  EXPECT_DOUBLE_EQ(FlowLineList.GetAt(0)->x, 596);  // (-31 + 180) x 4
  EXPECT_DOUBLE_EQ(FlowLineList.GetAt(2)->y, 402);  // (10.5 + 90) x 4
  EXPECT_FALSE(w->Modified);
}

TEST_F(ProjectShell, SettingsThatNameNothingAreDropped) {
  const std::string path = WriteProject(folder);
  std::string keys = ReadText(path);
  // The counts 10 and 23 are the lengths of the searched texts and must change with them. If
  // WriteProject stops writing such a key, find gives npos and replace throws, so the test cannot
  // pass on an unedited file.
  keys.replace(keys.find("Origin = 1"), 10, "Origin = 7");
  keys.replace(keys.find("ProjectedPoints = false"), 23, "ProjectedPoints = true");
  std::ofstream(path, std::ios::binary) << keys;
  LayerWin* w = Open(path);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->OriginIndex, -1);  // the flow line has 3 nodes
  // Index 2 is the last of the three nodes, so it is kept: a bad Origin does not take a good
  // Selected with it.
  EXPECT_EQ(w->SelectedIndex, 2);
  // No projected data: the nodes are not locked behind points that are not there.
  EXPECT_FALSE(w->ShowProjectedPoints);
}

TEST_F(ProjectShell, MissingBackgroundGivesOneMessageAndTheWindowClosesItself) {
  // The default background is looked for in the start folder, and this one has no Terrainbase
  // files, so loading fails at the header.
  StartupFolder = folder.path.string() + "/";
  TimeScaleList.Append(new TimeScaleChron{});
  // A QPointer turns null when the window is destroyed; a raw pointer would dangle by the time of
  // the last checks.
  QPointer<LayerWin> w = NewProject();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->LoadFailed);
  // Comparing the whole list of messages makes a second message fail as well as a wrong text.
  EXPECT_EQ(seam.script.Messages(),
            std::vector<std::string>{"Error: Header file " + folder.File("Terrainbase.hdr") + " cannot be found"});
  EXPECT_EQ(TimeScaleList.Count(), 1);  // no list is changed
  EXPECT_FALSE(Enabled(kCmSaveAs));
  // It takes no input but a beep, and goes once it has the focus.
  QTest::mouseClick(w->viewport(), Qt::LeftButton, Qt::NoModifier, {10, 10});
  EXPECT_EQ(seam.script.beeps, 1);
  // Getting the focus starts the close, and the window is checked for being gone after Pump has
  // run.
  w->EvSetFocus();
  Pump();
  EXPECT_TRUE(w.isNull());
  EXPECT_EQ(client->ProjectWindow(), nullptr);
  EXPECT_EQ(seam.script.Messages().size(), 1u);
}

TEST_F(ProjectShell, SaveAsWritesBesideTheChosenFileAndAFailureChangesNothing) {
  LayerWin* w = NewProject();
  // A changed, unsaved project, so that each attempt that fails can be seen to leave Modified and
  // IsNew set.
  w->Modified = 1;
  FlowLineList.Append(new LonLatPoint(Units(-30, 10)));

  // Cancelled.
  w->RunCommand(kCmSaveAs);
  EXPECT_EQ(w->ProjectPath, "Ondri Project #1");

  // An existing file, not to be replaced.
  const std::string existing = folder.File("old.txt");
  std::ofstream(existing) << "keep";
  seam.script.files.push_back({true, existing, 1});
  // Answers the question about replacing the file. With No, the old contents, the title and both
  // flags must stay.
  seam.script.answers.push_back(ui::Answer::No);
  w->RunCommand(kCmSaveAs);
  EXPECT_EQ(seam.script.LastText(), "File already exists. Save Anyway?\n" + existing);
  EXPECT_EQ(ReadText(existing), "keep");
  EXPECT_EQ(w->ProjectPath, "Ondri Project #1");
  EXPECT_TRUE(w->IsNew);
  EXPECT_TRUE(w->Modified);

  // A folder that does not exist: the message, and path, folder and names as they were.
  w->ProjectFolder = "/before/";
  w->TimeScalePath = "GTS2012.txt";  // found in the start folder, data/
  // The folder "gone" is never created, so the write fails with ENOENT.
  const std::string missing = folder.File("gone/cruise.txt");
  seam.script.files.push_back({true, missing, 1});
  w->RunCommand(kCmSaveAs);
  // The folder that is not there is told once, as the project file's.
  EXPECT_EQ(seam.script.LastText(), "Error: Unable to save file " + missing + "\ncruise.txt: " + io::SystemReason(ENOENT));
  EXPECT_EQ(w->ProjectPath, "Ondri Project #1");
  EXPECT_EQ(w->ProjectFolder, "/before/");
  EXPECT_EQ(w->TimeScalePath, "GTS2012.txt");
  EXPECT_TRUE(w->IsNew);
  EXPECT_TRUE(w->Modified);

  // Written: the folder is the file's own, whatever the current folder, and
  // follows the file wherever it goes; the extension is added when typed without.
  seam.script.files.push_back({true, folder.File("cruise"), 1});
  // The typed name "cruise" becomes cruise.txt, and the flow line follows as flcruise.txt beside
  // it.
  w->RunCommand(kCmSaveAs);
  EXPECT_EQ(w->ProjectPath, folder.File("cruise.txt"));
  // "./" means the project file's own folder, and it replaces "/before/" only now that the write
  // has succeeded.
  EXPECT_EQ(w->ProjectFolder, "./");
  // Not found from there: saved whole.
  EXPECT_EQ(w->TimeScalePath, (fs::path(SUITE_DATA) / "GTS2012.txt").lexically_normal().generic_string());
  EXPECT_TRUE(fs::exists(folder.File("flcruise.txt")));
  EXPECT_FALSE(w->IsNew);
  EXPECT_FALSE(w->Modified);
  EXPECT_EQ(w->Frame()->windowTitle().toStdString(), folder.File("cruise.txt"));
}

TEST_F(ProjectShell, ClosingAsksAboutChangesAndKeepsTheWindowWhenTheSaveDoesNotHappen) {
  // How the save should go: SaveFails points the project at a folder that does not exist,
  // SaveWorks gives it a writable target, and SaveCancelled queues no file choice, which leaves
  // Save As cancelled.
  enum Save { None, SaveCancelled, SaveFails, SaveWorks };
  // One way of closing: the window's flags, the answer waiting for the question, the fate of the
  // save, and whether the question and the close are expected. In the load failed row Modified is
  // set and Yes is waiting, yet no question may come.
  struct Row {
    const char* what;
    bool loadFailed, modified, isNew;
    ui::Answer answer;
    Save save;
    bool asked, closed;
  } rows[] = {
      {"unchanged: no question", false, false, true, ui::Answer::No, None, false, true},
      {"changed, No", false, true, true, ui::Answer::No, None, true, true},
      // Escape used to answer No, and the project was closed unsaved.
      {"changed, Escape", false, true, false, ui::Answer::Cancel, None, true, false},
      {"changed, Yes, Save As cancelled", false, true, true, ui::Answer::Yes, SaveCancelled, true, false},
      {"changed, Yes, Save As written", false, true, true, ui::Answer::Yes, SaveWorks, true, true},
      {"changed opened project, Yes, write fails", false, true, false, ui::Answer::Yes, SaveFails, true, false},
      {"changed opened project, Yes, written", false, true, false, ui::Answer::Yes, SaveWorks, true, true},
      {"load failed: no question", true, true, false, ui::Answer::Yes, None, false, true},
  };
  for (const Row& r : rows) {
    // Rows that ask nothing leave their answer in the queue; without the reset the next row would
    // take it.
    seam.script.Reset();
    QPointer<LayerWin> w = NewProject();
    auto* view = new ViewStub;
    client->PostView(kWmOpenMagProfile, view);
    Pump();
    QPointer<ViewStub> viewAlive(view);
    w->LoadFailed = r.loadFailed;
    w->Modified = r.modified;
    w->IsNew = r.isNew;
    // The row's index makes the name, p0.txt, p1.txt and so on, so a file written by an earlier
    // row cannot satisfy the check for a later one.
    const std::string target = folder.File(std::string("p") + std::to_string(&r - rows) + ".txt");
    if (!r.isNew) {
      w->ProjectPath = r.save == SaveFails ? folder.File("gone/p.txt") : target;
      w->ProjectFolder = folder.path.string() + "/";
    }
    seam.script.answers.push_back(r.answer);
    // Only a new project asks for a file name. An opened one is saved to its ProjectPath, so
    // nothing is queued for it.
    if (r.save == SaveWorks && r.isNew) seam.script.files.push_back({true, target, 1});

    // Copied before the close, as the window may be gone when the text is compared.
    const std::string asPath = r.isNew ? std::string("Ondri Project #1") : w->ProjectPath;
    w->Frame()->close();
    Pump();
    // Looks at the first dialog and its kind, because a failed save may show a message too and
    // that is not the question.
    const bool asked = !seam.script.shown.empty() && seam.script.shown[0].kind == "yesno";
    EXPECT_EQ(asked, r.asked) << r.what;
    if (asked) {
      EXPECT_EQ(seam.script.shown[0].text,
                asPath + " has been changed.\n\nDo you wish to save the changes?")
          << r.what;
    }
    EXPECT_EQ(w.isNull(), r.closed) << r.what;
    // The project's views close with it, and only with it.
    EXPECT_EQ(viewAlive.isNull(), r.closed) << r.what;
    if (r.save == SaveWorks) {
      EXPECT_TRUE(fs::exists(target)) << r.what;
    }
    if (w) {
      // A window that stays open still has its changes unsaved. The flag is then cleared so that
      // replacing this window in the next row, or closing it at the end, raises no question.
      EXPECT_TRUE(w->Modified) << r.what;
      w->Modified = 0;
    }
  }
}

TEST_F(ProjectShell, FilteredProfileAndSpreadingModelAreTakenOnlyWhenTheyMatch) {
  LayerWin* w = NewProject();
  for (double a : {10.0, 20.0, 30.0}) {
    auto* d = new ShipTrackDatum{};
    d->anomaly = a;
    ProjDataList.Append(d);
  }
  List<FilteredValue> filtered;
  for (double v : {1.0, 2.0}) filtered.Append(new FilteredValue{0, v});

  // The generation number marks changes to the projected data: it must stay put when the update is
  // refused and move when it is taken.
  const uint64_t generation = ProjDataGeneration;
  // Two values against three data: refused as a whole, with result 0 and a message, and the first
  // anomaly stays 10 instead of becoming 1.
  EXPECT_EQ(w->SendMessage(kWmUpdateFilteredProfile, 0, reinterpret_cast<intptr_t>(&filtered)), 0);
  EXPECT_EQ(seam.script.LastText(), "Error: Filtered data do not match existing profile");
  EXPECT_EQ(double(ProjDataList.GetAt(0)->anomaly), 10.0);
  EXPECT_FALSE(w->Modified);
  EXPECT_EQ(ProjDataGeneration, generation);

  // Now the counts agree, and values go over by position: 10, 20, 30 become 1, 2, 3.
  filtered.Append(new FilteredValue{0, 3.0});
  EXPECT_EQ(w->SendMessage(kWmUpdateFilteredProfile, 0, reinterpret_cast<intptr_t>(&filtered)), 1);
  EXPECT_EQ(double(ProjDataList.GetAt(0)->anomaly), 1.0);
  EXPECT_EQ(double(ProjDataList.GetAt(2)->anomaly), 3.0);
  EXPECT_TRUE(w->Modified);
  EXPECT_NE(ProjDataGeneration, generation);
  EXPECT_EQ(filtered.Count(), 3);  // the sender's list stays the sender's
  filtered.Clear();

  auto chron = [](const char* name, double rate) {
    auto* c = new ChronParams{};
    std::strncpy(c->name, name, 11);
    c->velocity = rate;
    c->followsDefaults = 1;
    return c;
  };
  // The model starts as three chrons at rate 40, all following the defaults; the edits below carry
  // 55, so the rate tells who was changed.
  for (const char* n : {"C1n", "C1r", "C2n"}) VelocityModelList.Append(chron(n, 40));
  // firstRate and thirdRate are the model's rates after the row. The rows share one model, so
  // their order counts: the refused ones come first and leave 40, then two chrons become 55, then
  // all three. "C1n, C2n" is refused although both names are in the model, because names are
  // compared by position and the second is C1r.
  struct Row {
    const char* what;
    std::vector<const char*> names;
    intptr_t result;
    double firstRate;
    double thirdRate;
  } rows[] = {{"another chron", {"C1n", "C1r", "C3n"}, 0, 40, 40},
              {"more chrons", {"C1n", "C1r", "C2n", "C3n"}, 0, 40, 40},
              {"fewer chrons of other names", {"C1n", "C2n"}, 0, 40, 40},
              // Was refused: the leading chrons take the edits, the rest keep theirs.
              {"fewer chrons", {"C1n", "C1r"}, 1, 55, 40},
              {"the same chrons", {"C1n", "C1r", "C2n"}, 1, 55, 55}};
  for (const Row& r : rows) {
    // Cleared for each row, so that Modified afterwards tells whether this update was taken.
    w->Modified = 0;
    List<ChronParams> edited;
    for (const char* n : r.names) {
      ChronParams* c = chron(n, 55);
      c->followsDefaults = 0;
      c->ridgeJump = -2;
      edited.Append(c);
    }
    EXPECT_EQ(w->SendMessage(kWmUpdateVelocityModel, 0, reinterpret_cast<intptr_t>(&edited)), r.result) << r.what;
    EXPECT_EQ(double(VelocityModelList.GetAt(0)->velocity), r.firstRate) << r.what;
    EXPECT_EQ(double(VelocityModelList.GetAt(2)->velocity), r.thirdRate) << r.what;
    EXPECT_EQ(VelocityModelList.Count(), 3) << r.what;
    EXPECT_EQ(w->Modified != 0, r.result == 1) << r.what;
    edited.Clear();
  }
  // The last row reached the third chron, so the other edited fields must have come over with the
  // rate, while the name is unchanged.
  EXPECT_EQ(int(VelocityModelList.GetAt(2)->ridgeJump), -2);
  EXPECT_EQ(int(VelocityModelList.GetAt(2)->followsDefaults), 0);
  EXPECT_STREQ(VelocityModelList.GetAt(2)->name, "C2n");
}

TEST_F(ProjectShell, PrintingWithoutABackgroundStillPrintsTheMap) {
  LayerWin* w = NewProject();
  FlowLineList.Append(new LonLatPoint(Units(-30, 10)));
  FlowLineList.Append(new LonLatPoint(Units(-20, 10)));
  // As after a background change whose image could not be read.
  delete w->Background;
  // Set to null after the delete, so that neither painting nor closing the window can touch the
  // freed image.
  w->Background = nullptr;
  w->ShowBackground = 0;
  const std::string pdf = folder.File("map.pdf");
  // A file name ending in .pdf makes QPrinter write a PDF there, so no real printer is needed.
  app->GetPrinter()->Device().setOutputFileName(QString::fromStdString(pdf));
  seam.script.dialogs.push_back([](ui::ModalDialog& d) { d.Press(ui::kIdOk); });
  w->RunCommand(kCmPrint);
  // An empty queue proves that the print dialog opened and took its OK.
  EXPECT_TRUE(seam.script.dialogs.empty());
  // file_size throws when the file is missing, so this fails both for no file and for an empty
  // one.
  EXPECT_GT(fs::file_size(pdf), 0u);
  // The flag is global and has to be down again once the print command returns.
  EXPECT_FALSE(PrintingFlag);
}

}  // namespace
