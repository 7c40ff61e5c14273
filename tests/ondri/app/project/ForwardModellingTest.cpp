// Tools > Forward Modelling: the basement grid is checked and opened, the
// modelling window opens over both flow-line halves, and its edited model
// goes back to the project.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kinematics/KeyFile.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/model/ui/ModelWin.h"
#include "platform/io/Numbers.h"
#include "platform/ui/qt/QtInteraction.h"
#include "tests/ondri/app/ShellFixture.h"
#include "tests/ondri/app/project/ProjectTestSupport.h"
#include "tests/support/BoxText.h"

namespace {

constexpr const char* kHeader =
    "ncols 100\nnrows 100\nxllcorner -5\nyllcorner -5\ncellsize 0.1\nNODATA_value -9999\n";
constexpr size_t kGridBytes = 100 * 100 * 4;

class ForwardModelling : public Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    frame->ExecuteCommand(kCmNewProject);
    FillProject();
  }
  // A flow line along the equator from 2 degrees west to 2 east, its origin
  // at 0; data on both sides; fifteen chrons of 20 km a side.
  void FillProject() {
    win = client->ProjectWindow();
    ASSERT_NE(win, nullptr);
    SetFlowLine({{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}});
    win->OriginIndex = 2;
    for (double lon : {-1.5, -0.5, 0.5, 1.5}) {
      auto* d = new ShipTrackDatum{};
      d->longitude = lon;
      d->anomaly = 100;
      ProjDataList.Append(d);
    }
    for (int k = 0; k < 15; ++k) {
      const std::string name = "C" + std::to_string(k) + (k % 2 ? "r" : "n");
      auto* t = new TimeScaleChron{};
      CopyChronName(t->name, name.c_str());
      t->youngAge = k;
      t->oldAge = k + 1;
      t->polarity = k % 2;
      TimeScaleList.Append(t);
      auto* p = new ChronParams{};
      CopyChronName(p->name, name.c_str());
      p->velocity = 40;
      p->magnetization = 5;
      p->obliquity = 90;
      p->followsDefaults = 1;
      VelocityModelList.Append(p);
    }
    GlobalParameters.Last_Chron = "C0n";
    Basement_Grid = folder.File("basement.flt");
  }
  void TearDown() override {
    Basement_Grid.clear();
    Shell::TearDown();
  }
  // Every cell at `elevation` metres (negative below sea level).
  void WriteGrid(const std::string& header, size_t bytes = kGridBytes, float elevation = -4000) {
    std::ofstream(rudova::HeaderFilePath(Basement_Grid), std::ios::binary) << header;
    std::vector<char> cells(bytes);
    for (size_t k = 0; k + 4 <= bytes; k += 4) std::memcpy(&cells[k], &elevation, 4);
    std::ofstream(Basement_Grid, std::ios::binary).write(cells.data(), static_cast<std::streamsize>(bytes));
  }
  // The modelling windows open.
  int ModelWindows() {
    Pump();
    int n = 0;
    for (MdiChild* c : client->Children()) n += dynamic_cast<ModelWin*>(c->ClientWindow()) != nullptr;
    return n;
  }
  ModelWin* Opened() {
    Pump();
    for (MdiChild* c : client->Children())
      if (auto* m = dynamic_cast<ModelWin*>(c->ClientWindow())) return m;
    return nullptr;
  }

  TempFolder folder;
  LayerWin* win = nullptr;
};

TEST_F(ForwardModelling, OpensTheModelOverBothHalvesAndTakesItsEditsBack) {
  WriteGrid(kHeader);
  ASSERT_TRUE(Enabled(kCmForwardModelling));
  frame->ExecuteCommand(kCmForwardModelling);
  ModelWin* m = Opened();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(seam.script.Messages().empty());
  EXPECT_EQ(m->Frame()->windowTitle(), "Magnetization Model");
  EXPECT_EQ(ChildWindowList.Count(), 1);
  EXPECT_EQ(m->state, 0);
  const double kmPerDegree = 0.017453292519943295 * 6371.204;
  EXPECT_NEAR(m->xMin, -2 * kmPerDegree, 0.5);
  EXPECT_NEAR(m->xMax, 2 * kmPerDegree, 0.5);
  EXPECT_NEAR(m->observedCurve.GetAt(0)->x, -1.5 * kmPerDegree, 0.5);
  EXPECT_GT(m->blocks.Count(), 20);

  // A step on the right C1r, then Update Project: the project takes it.
  client->setActiveSubWindow(m->Frame());
  m->selection.Append(new int32_t(2));
  ASSERT_EQ(std::string(m->blocks.GetAt(2)->chronName), "C1r");
  ASSERT_EQ(m->blocks.GetAt(2)->side, 1);
  ASSERT_TRUE(Enabled(kCmVelPlus10));
  frame->ExecuteCommand(kCmVelPlus10);
  EXPECT_TRUE(Enabled(kCmUpdateProject));
  win->Modified = 0;
  frame->ExecuteCommand(kCmUpdateProject);
  const double rate = VelocityModelList.GetAt(1)->velocity;  // packed: read by value
  EXPECT_DOUBLE_EQ(rate, 45);
  EXPECT_EQ(win->Modified, 1);
  EXPECT_EQ(m->changed, 0);
  EXPECT_FALSE(Enabled(kCmUpdateProject));
}

TEST_F(ForwardModelling, AGridThatCannotBeUsedOpensNoWindow) {
  const std::string header = folder.File("basement.hdr");
  struct Case {
    const char* what;
    std::string header;  // empty: no header file
    size_t gridBytes;    // 0: no grid file
    std::vector<std::string> messages;
  };
  const std::string bad = "Error: Selected basement grid cannot be used for this project";
  const Case cases[] = {
      {"no NODATA_value", "ncols 100\nnrows 100\nxllcorner -5\nyllcorner -5\ncellsize 0.1\n", kGridBytes, {bad}},
      {"no columns", "ncols 0\nnrows 100\nxllcorner -5\nyllcorner -5\ncellsize 0.1\nNODATA_value 0\n", kGridBytes,
       {bad + "\nline 1, ncols: '0' is not greater than 0"}},
      {"no cell size", "ncols 100\nnrows 100\nxllcorner -5\nyllcorner -5\ncellsize -1\nNODATA_value 0\n",
       kGridBytes, {bad + "\nline 5, cellsize: '-1' is not greater than 0"}},
      {"grid shorter than its header", kHeader, kGridBytes - 4,
       {bad + "\nThe grid file " + Basement_Grid + " holds 39996 bytes: 100 columns by 100 rows of 4 bytes need "
                                                    "40000."}},
      // A corner of "nan" went into the model.
      {"a value that is no number", "ncols 100\nnrows 100\nxllcorner nan\nyllcorner -5\ncellsize 0.1\nNODATA_value 0\n",
       kGridBytes, {bad + "\nline 3, xllcorner: 'nan' is not a valid floating point value"}},
      {"no header", "", kGridBytes, {"Error: Header file " + header + " cannot be found", bad}},
      {"no grid", kHeader, 0, {"Error: Unable to read file " + Basement_Grid}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(header);
    std::filesystem::remove(Basement_Grid);
    if (!c.header.empty()) std::ofstream(header, std::ios::binary) << c.header;
    if (c.gridBytes) {
      WriteGrid(c.header.empty() ? kHeader : c.header, c.gridBytes);
      if (c.header.empty()) std::filesystem::remove(header);
    }
    seam.script.Reset();
    frame->ExecuteCommand(kCmForwardModelling);
    EXPECT_EQ(Opened(), nullptr) << c.what;
    EXPECT_EQ(seam.script.Messages(), c.messages) << c.what;
  }
}

// A project file may hold values that the Global parameters dialog refuses;
// they reached the model (a magnetization of 1e300 gave a plot squeezed into
// one pixel row). They are refused with their field's message, and nothing
// opens.
TEST_F(ForwardModelling, ParametersTheDialogRefusesAreRefusedAtTheLaunch) {
  WriteGrid(kHeader);
  const struct {
    double GlobalParams::*field;
    double value;
    const char* message;
  } cases[] = {
      {&GlobalParams::Magnetization, 1e300, "Error: Magnetization must not be greater than 1000 A/m"},
      {&GlobalParams::Velocity, 1e300, "Error: Full spreading rate must not be greater than 1000 mm/yr"},
      {&GlobalParams::Dip, 0, "Error: Dip must be a positive real number not greater than 90°"},
      {&GlobalParams::Mod_Res, 0, "Error: Model resolution must be a positive number"},
      {&GlobalParams::Cutoff, 1e308, "Error: Cutoff distance must not be greater than 40000 km"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const double kept = GlobalParameters.*c.field;
    GlobalParameters.*c.field = c.value;
    seam.script.Reset();
    frame->ExecuteCommand(kCmForwardModelling);
    EXPECT_EQ(Opened(), nullptr);
    EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{c.message});
    GlobalParameters.*c.field = kept;
  }
  frame->ExecuteCommand(kCmForwardModelling);
  EXPECT_NE(Opened(), nullptr);
}

// A grid that does not cover the profile (its header alone was read when it
// was chosen) said only "Bad Time Scale or Basement Grid", after the whole
// computation. Here the grid starts at longitude 0: the left half has no
// depth from its first step past half a cell west of the axis.
TEST_F(ForwardModelling, AGridThatMissesTheProfileSaysWhere) {
  WriteGrid("ncols 100\nnrows 100\nxllcorner 0\nyllcorner -5\ncellsize 0.1\nNODATA_value -9999\n");
  frame->ExecuteCommand(kCmForwardModelling);
  EXPECT_EQ(Opened(), nullptr);  // closed once it was told
  const double kmPerDegree = 0.017453292519943295 * 6371.204;
  EXPECT_EQ(seam.script.Messages(),
            std::vector<std::string>{"Error: Bad Time Scale or Basement Grid\n\nThe basement grid has no depth at " +
                                     io::FormatGeneral(-std::ceil(0.05 * kmPerDegree)) + " km along the profile."});
}

// The paleomagnetic rotation model is read as strictly as the flow line's:
// a pole latitude "nan" went into every chron's rotation and the model's
// remanence. The field's line and field are told, and no window opens.
TEST_F(ForwardModelling, ARotationFileWithABadFieldSaysWhere) {
  WriteGrid(kHeader);
  GlobalParameters.RotModel = folder.File("apwp.rot");
  GlobalParameters.PosOffsetPlateId = 1;
  GlobalParameters.NegOffsetPlateId = 1;
  std::ofstream(GlobalParameters.RotModel, std::ios::binary)
      << "1 0.0 20.0 10.0 25.0 0\r\n1 10.0 nan 10.0 25.0 0\r\n";
  win->Modified = 0;
  frame->ExecuteCommand(kCmForwardModelling);
  EXPECT_EQ(Opened(), nullptr);
  EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{"Error: Bad Rotation File\n\nline 2, field 3 (pole "
                                                             "latitude): 'nan' is not a valid floating point value"});
  EXPECT_EQ(win->Modified, 0);
  // Rotations after an empty line that ends the data are told, not dropped
  // without a word.
  std::ofstream(GlobalParameters.RotModel, std::ios::binary)
      << "\r\n1 0.0 20.0 10.0 25.0 0\r\n1 10.0 30.0 10.0 25.0 0\r\n";
  seam.script.Reset();
  frame->ExecuteCommand(kCmForwardModelling);
  EXPECT_EQ(Opened(), nullptr);
  EXPECT_EQ(seam.script.Messages(),
            std::vector<std::string>{
                "Error: Bad Rotation File\n\nThe data end at the empty line 1. Lines after it that were not read: 2."});
  // The same file mended opens the model.
  std::ofstream(GlobalParameters.RotModel, std::ios::binary)
      << "1 0.0 20.0 10.0 25.0 0\r\n1 10.0 30.0 10.0 25.0 0\r\n";
  seam.script.Reset();
  frame->ExecuteCommand(kCmForwardModelling);
  EXPECT_NE(Opened(), nullptr);
  EXPECT_TRUE(seam.script.Messages().empty());
  GlobalParameters.RotModel.clear();
}

// Forward Modelling stayed greyed until a basement grid was set, and its
// hint only described the command: the hint names what it still waits for.
TEST_F(ForwardModelling, AGreyedLaunchNamesWhatItStillWaitsFor) {
  const std::string hint = "Generate a crustal magnetization model in a modelling window";
  auto tip = [this] {
    frame->UpdateCommands();
    return frame->Action(kCmForwardModelling)->statusTip().toStdString();
  };
  EXPECT_TRUE(Enabled(kCmForwardModelling));
  EXPECT_EQ(tip(), hint);
  Basement_Grid.clear();
  EXPECT_FALSE(Enabled(kCmForwardModelling));
  EXPECT_EQ(tip(), "Forward Modelling still needs the basement grid (Bathymetry/Basement grid).");
  win->OriginIndex = -1;
  EXPECT_EQ(tip(), "Forward Modelling still needs the origin (Set Origin) and the basement grid (Bathymetry/Basement "
                   "grid).");
  ProjDataList.Clear();
  VelocityModelList.Clear();
  EXPECT_EQ(tip(), "Forward Modelling still needs the projected data (Project ship-track data), the spreading model "
                   "(Time Scale), the origin (Set Origin) and the basement grid (Bathymetry/Basement grid).");
  // The control bar's button carries the same hint.
  int buttons = 0;
  for (QToolButton* b : Buttons("control bar")) {
    if (b->defaultAction() != frame->Action(kCmForwardModelling)) continue;
    ++buttons;
    EXPECT_EQ(b->statusTip().toStdString(), tip());
  }
  EXPECT_EQ(buttons, 1);
}

// A grid of depths, positive down, was read as elevations without a word:
// the section drawn upside down, the magnetized layer above the sea. A grid
// that puts the basement above sea level all along the profile is named
// once in a question; No opens nothing, Yes goes on and is not asked again
// for that grid.
TEST_F(ForwardModelling, AGridAboveTheSeaAllAlongTheProfileIsAskedAboutOnce) {
  const std::string question =
      "The basement grid puts the basement above sea level all along the profile. The grid is read as elevation in "
      "metres, negative below sea level: a grid of depths, positive down, gives the section upside down.\n\nModel "
      "with this grid anyway?";
  WriteGrid(kHeader, kGridBytes, 4000);
  seam.script.answers.push_back(ui::Answer::No);
  frame->ExecuteCommand(kCmForwardModelling);
  EXPECT_EQ(ModelWindows(), 0);
  ASSERT_EQ(seam.script.shown.size(), 1u);
  EXPECT_EQ(seam.script.shown[0].kind, "yesno");
  EXPECT_EQ(seam.script.shown[0].text, question);

  seam.script.Reset();
  seam.script.answers.push_back(ui::Answer::Yes);
  frame->ExecuteCommand(kCmForwardModelling);
  EXPECT_EQ(ModelWindows(), 1);
  EXPECT_EQ(seam.script.shown.size(), 1u);
  seam.script.Reset();
  client->setActiveSubWindow(win->Frame());
  frame->ExecuteCommand(kCmForwardModelling);
  EXPECT_EQ(ModelWindows(), 2);
  EXPECT_TRUE(seam.script.shown.empty());

  // Another grid of the same kind is asked about again.
  client->setActiveSubWindow(win->Frame());
  Basement_Grid = folder.File("depths.flt");
  WriteGrid(kHeader, kGridBytes, 4000);
  frame->ExecuteCommand(kCmForwardModelling);
  EXPECT_EQ(ModelWindows(), 2);
  ASSERT_EQ(seam.script.shown.size(), 1u);
  EXPECT_EQ(seam.script.shown[0].text, question);

  // Elevations below the sea somewhere under the profile ask nothing.
  seam.script.Reset();
  std::vector<float> cells(100 * 100, 4000.0f);
  cells[50 * 100 + 50] = -10;  // under the origin, at (0, 0)
  std::ofstream(Basement_Grid, std::ios::binary)
      .write(reinterpret_cast<const char*>(cells.data()), static_cast<std::streamsize>(kGridBytes));
  frame->ExecuteCommand(kCmForwardModelling);
  EXPECT_EQ(ModelWindows(), 3);
  EXPECT_TRUE(seam.script.shown.empty());
}

// A Block Walls Dip that no wall can take over this basement (1e-300 lays
// a wall across half the Earth) gave vertical walls without a word. The
// window says so once; at Dip 90, vertical walls are what was asked.
TEST_F(ForwardModelling, WallsLaidVerticalInsteadOfAtTheDipAreSaid) {
  WriteGrid(kHeader);
  GlobalParameters.Dip = 1e-300;
  frame->ExecuteCommand(kCmForwardModelling);
  ModelWin* m = Opened();
  ASSERT_NE(m, nullptr);
  const long long blocks = m->blocks.Count();
  ASSERT_GT(blocks, 0);
  EXPECT_EQ(seam.script.Messages(),
            std::vector<std::string>{"Block walls are laid vertical instead of at the Dip of " +
                                     io::FormatGeneral(1e-300) + "\u00B0 in " +
                                     std::to_string(blocks) + " of the " + std::to_string(blocks) +
                                     " blocks: walls at that dip would rise above the basement or reach beyond "
                                     "the grid."});
  ASSERT_FALSE(seam.script.shown.empty());
  EXPECT_EQ(seam.script.shown.back().icon, ui::Icon::Information);
  // A step that keeps the walls vertical says nothing again.
  client->setActiveSubWindow(m->Frame());
  m->selection.Append(new int32_t(2));
  frame->ExecuteCommand(kCmVelPlus10);
  EXPECT_EQ(seam.script.Messages().size(), 1u);
  // Walls at 45 degrees over a level basement, and vertical ones at 90: nothing said.
  for (double dip : {45.0, 90.0}) {
    GlobalParameters.Dip = dip;
    seam.script.Reset();
    client->setActiveSubWindow(win->Frame());
    frame->ExecuteCommand(kCmForwardModelling);
    Pump();
    EXPECT_TRUE(seam.script.Messages().empty()) << dip;
  }
  EXPECT_EQ(ModelWindows(), 3);
  GlobalParameters.Dip = 90;
}

// Real message boxes, each answered by a timer once it is up (`answer`, or OK
// where the box has no such button): the box runs its own event loop, which
// delivers whatever was posted meanwhile. File dialogs are answered with
// `openPath` (Open Project) without a window.
class RealBoxes : public ui::QtInteraction {
 public:
  // Not buttons: the user leaves the box by Escape, or by its close button.
  static constexpr QMessageBox::StandardButton kEscape = QMessageBox::NoButton;
  static constexpr QMessageBox::StandardButton kCloseBox = QMessageBox::Escape;

  explicit RealBoxes(QMessageBox::StandardButton answer) : RealBoxes(std::vector{answer}) {}
  // The answers for the boxes in turn, the last one for every box after it.
  explicit RealBoxes(std::vector<QMessageBox::StandardButton> answers) {
    ui::SetUi(this);
    QObject::connect(&timer_, &QTimer::timeout, [this, answers] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box != answered_) {
        answered_ = box;
        texts.push_back(BoxText(box));
        const QMessageBox::StandardButton answer = answers[std::min(texts.size(), answers.size()) - 1];
        if (answer == kEscape) {
          QMetaObject::invokeMethod(
              box, [box] { QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape); },
              Qt::QueuedConnection);
          return;
        }
        if (answer == kCloseBox) {
          QMetaObject::invokeMethod(box, [box] { box->close(); }, Qt::QueuedConnection);
          return;
        }
        QAbstractButton* button = box->button(answer) ? box->button(answer) : box->button(QMessageBox::Ok);
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
      }
    });
    timer_.start(10);
  }
  ~RealBoxes() override { ui::SetUi(nullptr); }
  ui::FileChoice OpenFile(const ui::FileDialogRequest&) override { return {true, openPath, 1}; }
  std::vector<std::string> texts;
  std::string openPath;

 private:
  QTimer timer_;
  // Null once the box answered is gone: the next box may take its address.
  QPointer<QMessageBox> answered_;
};

// The edited model asks once whether to update the project, whatever else is
// open and however the program closes them. The project window's close posts
// the close of every view; the question's own loop delivered it, which asked
// the question again and destroyed frames that the closing still walked.
TEST_F(ForwardModelling, ClosingAnEditedModelAsksOnceWithARealBox) {
  WriteGrid(kHeader);
  const std::string question =
      "Magnetization model has been changed.\n\nDo you wish to update the main project?\n\nMagnetization Model";
  // The frame that Exit closes is shown again for the next round.
  for (int command : {kCmNewProject, kCmExit}) {
    for (bool velocityView : {false, true}) {
      SCOPED_TRACE(std::to_string(command) + (velocityView ? " with the velocity view" : " model alone"));
      frame->show();
      if (!client->ProjectWindow()) {
        frame->ExecuteCommand(kCmNewProject);
        FillProject();
        WriteGrid(kHeader);
      }
      frame->ExecuteCommand(kCmForwardModelling);
      ModelWin* m = Opened();
      ASSERT_NE(m, nullptr);
      client->setActiveSubWindow(m->Frame());
      m->selection.Append(new int32_t(2));
      frame->ExecuteCommand(kCmVelPlus10);
      ASSERT_TRUE(m->changed);
      client->setActiveSubWindow(win->Frame());
      if (velocityView) {
        frame->ExecuteCommand(kCmViewVelocityModel);
        Pump();
        ASSERT_EQ(ChildWindowList.Count(), 2);
      }
      win->Modified = 0;
      {
        RealBoxes user(QMessageBox::No);
        EXPECT_EQ(RunInEventLoop([this, command] { frame->ExecuteCommand(command); }), 0);
        Pump();
        EXPECT_EQ(user.texts, std::vector<std::string>{question});
      }
      // The answer was No: the project keeps its rate.
      if (command == kCmNewProject) {
        EXPECT_EQ(client->Children().size(), 1u);
        // A new, empty project (its window may well have the old one's address).
        ASSERT_NE(client->ProjectWindow(), nullptr);
        EXPECT_EQ(FlowLineList.Count(), 0);
      } else {
        EXPECT_FALSE(frame->isVisible());
        EXPECT_DOUBLE_EQ(double(VelocityModelList.GetAt(1)->velocity), 40.0);
      }
      client->CloseChildren();
      ClearProjectLists();
    }
  }
}

// Escape at "... update the main project?" or at "... Do you wish to save the
// changes?" answered No: the edited model, or the whole project, was closed
// and its work lost. Escape now cancels the command that asked, and every
// window stays with its work; so does the close button of Qt's own box.
TEST_F(ForwardModelling, EscapeAtAQuestionThatKeepsWorkCancelsTheClosing) {
  WriteGrid(kHeader);
  frame->ExecuteCommand(kCmForwardModelling);
  QPointer<ModelWin> m = Opened();
  ASSERT_TRUE(m);
  client->setActiveSubWindow(m->Frame());
  m->selection.Append(new int32_t(2));
  frame->ExecuteCommand(kCmVelPlus10);
  ASSERT_TRUE(m->changed);
  win->Modified = 1;
  const auto rates = [] {
    std::vector<double> all;
    for (const ChronParams* p = VelocityModelList.First(); VelocityModelList.status == 0; p = VelocityModelList.Next())
      all.push_back(double{p->velocity});  // a copy: the record is packed
    return all;
  };
  const std::vector<double> before = rates();
  const std::string modelQuestion =
      "Magnetization model has been changed.\n\nDo you wish to update the main project?\n\nMagnetization Model";
  const std::string saveQuestion = win->ProjectPath + " has been changed.\n\nDo you wish to save the changes?";
  const auto kept = [&] {
    EXPECT_TRUE(m && m->changed);
    EXPECT_EQ(ModelWindows(), 1);
    EXPECT_EQ(client->ProjectWindow(), win);
    EXPECT_TRUE(win->Modified);
    EXPECT_EQ(rates(), before);
    EXPECT_TRUE(frame->isVisible());
  };

  const struct {
    const char* what;
    int command;
    bool modelActive;
    std::vector<ui::Answer> answers;  // Cancel: Escape
    std::vector<std::string> asked;
  } rows[] = {
      {"closing the model window", kCmClose, true, {ui::Answer::Cancel}, {modelQuestion}},
      {"New Project, at the model's question", kCmNewProject, false, {ui::Answer::Cancel}, {modelQuestion}},
      {"New Project, at the project's question", kCmNewProject, false, {ui::Answer::No, ui::Answer::Cancel},
       {modelQuestion, saveQuestion}},
      {"Close, at the project's question", kCmClose, false, {ui::Answer::No, ui::Answer::Cancel},
       {modelQuestion, saveQuestion}},
      {"Exit, at the model's question", kCmExit, false, {ui::Answer::Cancel}, {modelQuestion}},
      {"Exit, at the project's question", kCmExit, false, {ui::Answer::No, ui::Answer::Cancel},
       {modelQuestion, saveQuestion}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    seam.script.Reset();
    seam.script.answers = {row.answers.begin(), row.answers.end()};
    client->setActiveSubWindow(row.modelActive ? m->Frame() : win->Frame());
    frame->ExecuteCommand(row.command);
    Pump();
    std::vector<std::string> asked;
    for (const auto& shown : seam.script.shown) asked.push_back(shown.text);
    EXPECT_EQ(asked, row.asked);
    kept();
  }

  // Qt's own box, left by Escape or by its close button: the model window
  // closed alone, and File > New and Exit at the project's question.
  for (QMessageBox::StandardButton leave : {RealBoxes::kEscape, RealBoxes::kCloseBox}) {
    const struct {
      const char* what;
      int command;
      bool modelActive;
      std::vector<QMessageBox::StandardButton> answers;
      std::vector<std::string> asked;
    } real[] = {
        {"closing the model window", kCmClose, true, {leave}, {modelQuestion}},
        {"New Project", kCmNewProject, false, {QMessageBox::No, leave}, {modelQuestion, saveQuestion}},
        {"Exit", kCmExit, false, {QMessageBox::No, leave}, {modelQuestion, saveQuestion}},
    };
    for (const auto& row : real) {
      SCOPED_TRACE(std::string(row.what) + (leave == RealBoxes::kEscape ? ", Escape" : ", close button"));
      client->setActiveSubWindow(row.modelActive ? m->Frame() : win->Frame());
      {
        RealBoxes user(row.answers);
        EXPECT_EQ(RunInEventLoop([this, &row] { frame->ExecuteCommand(row.command); }), 0);
        Pump();
        EXPECT_EQ(user.texts, row.asked);
      }
      kept();
    }
  }
}

// With two edited model windows open, closing the project asked the same
// question twice without saying which window each meant: each names its
// window, and the second window open at once has a title of its own.
TEST_F(ForwardModelling, EachEditedModelsQuestionNamesItsWindow) {
  WriteGrid(kHeader);
  const std::string question = "Magnetization model has been changed.\n\nDo you wish to update the main project?";
  auto questions = [&] {
    std::vector<std::string> asked;
    for (const auto& shown : seam.script.shown)
      if (shown.kind == "yesno") asked.push_back(shown.text);
    std::sort(asked.begin(), asked.end());
    return asked;
  };
  std::vector<ModelWin*> windows;
  for (int k = 0; k < 2; ++k) {
    client->setActiveSubWindow(win->Frame());
    frame->ExecuteCommand(kCmForwardModelling);
    Pump();
    auto* m = dynamic_cast<ModelWin*>(client->ActiveChild()->ClientWindow());
    ASSERT_NE(m, nullptr);
    windows.push_back(m);
    m->selection.Append(new int32_t(2));
    frame->ExecuteCommand(kCmVelPlus10);
    ASSERT_TRUE(m->changed);
  }
  EXPECT_EQ(windows[0]->Frame()->windowTitle(), "Magnetization Model");
  EXPECT_EQ(windows[1]->Frame()->windowTitle(), "Magnetization Model:2");
  // Closing one asks about that one.
  client->setActiveSubWindow(windows[1]->Frame());
  seam.script.answers.push_back(ui::Answer::No);
  frame->ExecuteCommand(kCmClose);
  Pump();
  EXPECT_EQ(questions(), std::vector<std::string>{question + "\n\nMagnetization Model:2"});
  ASSERT_EQ(ModelWindows(), 1);
  // A window opened then takes the first title free; leaving asks about each.
  client->setActiveSubWindow(win->Frame());
  frame->ExecuteCommand(kCmForwardModelling);
  Pump();
  auto* third = dynamic_cast<ModelWin*>(client->ActiveChild()->ClientWindow());
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->Frame()->windowTitle(), "Magnetization Model:2");
  third->selection.Append(new int32_t(2));
  frame->ExecuteCommand(kCmVelPlus10);
  win->Modified = 0;
  seam.script.Reset();
  seam.script.answers = {ui::Answer::No, ui::Answer::No};
  client->setActiveSubWindow(win->Frame());
  frame->ExecuteCommand(kCmClose);
  Pump();
  EXPECT_EQ(questions(), (std::vector<std::string>{question + "\n\nMagnetization Model",
                                             question + "\n\nMagnetization Model:2"}));
  EXPECT_EQ(ModelWindows(), 0);
}

// Closing the project with an edited model open asks the model's question
// first, so that a Yes sends the model to the project before the project is
// asked about saving, and a Yes there saves it. The project was asked first
// (unmodified: nothing), the model after it, whose update reached a project
// already on its way out: the saved spreading model kept the old rate.
TEST_F(ForwardModelling, AnUpdatedModelReachesTheSavedProjectWithRealBoxes) {
  const std::string modelQuestion =
      "Magnetization model has been changed.\n\nDo you wish to update the main project?\n\nMagnetization Model";
  const struct {
    const char* what;
    int command;
  } cases[] = {{"Close", kCmClose}, {"New Project", kCmNewProject}, {"Open Project", kCmOpenProject},
               {"Exit", kCmExit}};
  int serial = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frame->show();
    client->CloseChildren();
    ClearProjectLists();
    frame->ExecuteCommand(kCmNewProject);
    FillProject();
    WriteGrid(kHeader);
    // A project saved before, so that Save writes without asking for a name.
    const std::string project = folder.File("Project" + std::to_string(serial++) + ".txt");
    win->ProjectPath = project;
    win->ProjectFolder = folder.path.string() + "/";
    win->IsNew = 0;
    frame->ExecuteCommand(kCmForwardModelling);
    ModelWin* m = Opened();
    ASSERT_NE(m, nullptr);
    client->setActiveSubWindow(m->Frame());
    m->selection.Append(new int32_t(2));  // C1r on the right
    frame->ExecuteCommand(kCmVelPlus10);
    ASSERT_TRUE(m->changed);
    client->setActiveSubWindow(win->Frame());
    win->Modified = 0;
    {
      RealBoxes user(QMessageBox::Yes);
      user.openPath = project;
      EXPECT_EQ(RunInEventLoop([this, &c] { frame->ExecuteCommand(c.command); }), 0);
      Pump();
      ASSERT_GE(user.texts.size(), 2u);
      EXPECT_EQ(user.texts[0], modelQuestion);
      EXPECT_EQ(user.texts[1], project + " has been changed.\n\nDo you wish to save the changes?");
    }
    std::ifstream md(folder.File("md" + std::filesystem::path(project).filename().string()));
    const std::string saved((std::istreambuf_iterator<char>(md)), std::istreambuf_iterator<char>());
    // The step of 10 mm/yr on the right side: a full rate of 45.
    EXPECT_NE(saved.find("         C1r\t45.00\t"), std::string::npos) << saved;
  }
  client->CloseChildren();
  ClearProjectLists();
}

// Two model windows edited on different chrons, the project closed with
// Qt's own boxes answered Yes: each question names its window, and the saved
// spreading model holds both windows' edits. The second window's update
// used to send every chron, bringing back the first window's as it had it.
TEST_F(ForwardModelling, TwoEditedModelsClosedWithRealBoxesBothReachTheSavedProject) {
  WriteGrid(kHeader);
  const std::string project = folder.File("Two.txt");
  win->ProjectPath = project;
  win->ProjectFolder = folder.path.string() + "/";
  win->IsNew = 0;
  const std::string md = folder.File("mdTwo.txt");
  auto lines = [&] {
    std::ifstream in(md);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
  };
  ASSERT_TRUE(win->SaveProject());
  const std::vector<std::string> before = lines();

  for (int32_t block : {2, 6}) {
    client->setActiveSubWindow(win->Frame());
    frame->ExecuteCommand(kCmForwardModelling);
    Pump();
    auto* m = dynamic_cast<ModelWin*>(client->ActiveChild()->ClientWindow());
    ASSERT_NE(m, nullptr);
    m->selection.Append(new int32_t(block));
    frame->ExecuteCommand(kCmVelPlus10);
    ASSERT_TRUE(m->changed);
  }
  client->setActiveSubWindow(win->Frame());
  win->Modified = 0;
  std::vector<std::string> asked;
  {
    RealBoxes user(QMessageBox::Yes);
    EXPECT_EQ(RunInEventLoop([this] { frame->ExecuteCommand(kCmClose); }), 0);
    Pump();
    asked = user.texts;
  }
  const std::string question = "Magnetization model has been changed.\n\nDo you wish to update the main project?";
  ASSERT_EQ(asked.size(), 3u);
  std::sort(asked.begin(), asked.begin() + 2);
  EXPECT_EQ(asked[0], question + "\n\nMagnetization Model");
  EXPECT_EQ(asked[1], question + "\n\nMagnetization Model:2");
  EXPECT_EQ(asked[2], project + " has been changed.\n\nDo you wish to save the changes?");

  const std::vector<std::string> after = lines();
  ASSERT_EQ(after.size(), before.size());
  int changed = 0;
  for (size_t k = 0; k < after.size(); ++k) changed += after[k] != before[k];
  EXPECT_EQ(changed, 2);  // one chron of each window
}

}  // namespace

