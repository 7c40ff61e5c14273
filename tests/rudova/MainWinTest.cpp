/*
 * Runs the main window as the program starts it and checks its first state, its layout, the
 * fitting of the reconstruction image, the save question on leaving a project, and a start with a
 * bad default colour table. The fixture changes to the data folder, creates the forms and lets a
 * script answer the dialogs; tests then call the window's handlers directly and read the state
 * from MainWin and the script's record. The start tests at the end create and destroy the forms
 * themselves, because the table has to be missing or damaged before CreateForms runs.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/forms/Grid.h"
#include "platform/forms/MapCanvas.h"
#include "platform/forms/Picture.h"
#include "platform/forms/RectShape.h"
#include "platform/forms/TrackBar.h"
#include "platform/io/File.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/qt/QtInteraction.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/Program.h"
#include "rudova/tools/ObjectProperties.h"
#include "tests/rudova/RealBoxes.h"
#include "tests/rudova/WorkspaceAccess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Shared by the tests for Exit, the frame's close button and Close, which must all ask the same
// question.
constexpr const char* kSaveQuestion = "Save changes to current project?";

// Starts Rudova's forms from the folder of the default files, as the program
// is started, with every dialog answered by the script.
class MainWindow : public ::testing::Test {
 protected:
  // The folder is changed first because CreateForms looks for Topography.col in the working
  // directory. If the assertion fails, the test body is skipped but TearDown still runs.
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(SUITE_DATA);
    ASSERT_TRUE(CreateForms());
  }
  void TearDown() override {
    DestroyForms();
    fs::current_path(previous_);
  }
  // Separators come out as "-", so a single comparison covers the texts, their order and their
  // grouping.
  std::vector<std::string> Texts(QMenu* menu) {
    std::vector<std::string> out;
    for (QAction* a : menu->actions()) out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return out;
  }

  // As a member it exists before SetUp and outlives TearDown, so messages shown while the forms
  // are created or destroyed reach the script too.
  ui::ScopedScript ui_;
  fs::path previous_;
};

TEST_F(MainWindow, StartsWithAnEmptyNewProject) {
  TMainWin& w = *MainWin;
  EXPECT_TRUE(ui_.script.shown.empty());  // the default colour table loaded quietly
  EXPECT_EQ(ui_.script.beeps, 0);
  EXPECT_GT(MainWin->Workspace().DefaultColorTable.count, 0);
  EXPECT_EQ(w.windowTitle().toStdString(), "Rudova 1.0 - New_Project");
  EXPECT_EQ(w.Project().ProjectName, "New_Project");
  EXPECT_EQ(w.Project().modified, 0);
  EXPECT_EQ(w.Project().untitled, 1);
  EXPECT_EQ(w.MapAgeSpinBox->value(), 0.0);
  EXPECT_EQ(w.OriginSpinBox->value(), -180);
  EXPECT_EQ(w.ScaleBar->Value(), 10.0);
  EXPECT_EQ(w.Painter().ScaleX, 10);
  // The last row of the map: 180 degrees at 10 pixels each make 1800 rows, numbered 0 to 1799. The
  // canvas size checked below follows from the same scale, 360 * 10 by 180 * 10.
  EXPECT_EQ(w.Painter().MaxY, 1799);
  EXPECT_EQ(w.Painter().OriginLon, -180);
  EXPECT_EQ(w.Workspace().CurrentIndex(), -1);
  EXPECT_EQ(w.Editor().Max_Gap, 1.0);
  EXPECT_EQ(w.Editor().AutoFill, 1);
  for (QLineEdit* e : {w.OLat, w.OLon, w.OVel, w.EulerPoleLat, w.EulerPoleLon, w.EulerPoleAng})
    EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
  // With no current element only adding is possible; the commands that work on an existing element
  // stay disabled.
  EXPECT_TRUE(w.AddNew->isEnabled());
  EXPECT_FALSE(w.RemoveCurrent->isEnabled());
  EXPECT_FALSE(w.SelectNodes->isEnabled());
  EXPECT_FALSE(w.ItemComboBox->isEnabled());
  EXPECT_EQ(w.SBStatus->text().toStdString(), "Ready");

  ASSERT_EQ(w.RotationTreeView->topLevelItemCount(), 1);
  EXPECT_EQ(w.RotationTreeView->topLevelItem(0)->text(0).toStdString(), "000 - Finite Rotations");
  EXPECT_EQ(w.RotationTreeView->topLevelItem(0)->childCount(), 0);
  const char* headers[] = {"Pid", "Age", "Lat", "Lon", "Ang", "Ref", "Bibliography/Comments"};
  ASSERT_EQ(w.RotationGrid->ColCount(), 7);
  // Cell takes the column first, then the row; row 0 holds the headers, so the two rows counted
  // below leave one for data.
  for (int c = 0; c < 7; ++c) EXPECT_EQ(w.RotationGrid->Cell(c, 0), headers[c]);
  EXPECT_EQ(w.RotationGrid->ColumnWidth(6), 300);
  EXPECT_EQ(w.RotationGrid->RowCount(), 2);

  EXPECT_EQ(w.Painter().MapCanvas->size(), QSize(3600, 1800));
  // The window is not shown in this test, so isVisible would be false for any child. isVisibleTo
  // tells whether the child would appear if the window were shown.
  EXPECT_FALSE(w.Painter().RubberBand->isVisibleTo(&w));
  EXPECT_FALSE(w.Painter().PreviewLayer->isVisibleTo(&w));
  // Children of the canvas are placed in its coordinates and move with it when the map is
  // scrolled.
  EXPECT_EQ(w.HandIcon->parentWidget(), static_cast<QWidget*>(w.Painter().MapCanvas));
  EXPECT_EQ(w.EulerLocation->parentWidget(), static_cast<QWidget*>(w.Painter().MapCanvas));
}

TEST_F(MainWindow, ControlsStandWhereDesigned) {
  TMainWin& w = *MainWin;
  EXPECT_EQ(Texts(w.FileMenu), (std::vector<std::string>{"New Project", "Open Project...", "Save Project",
                                                        "Save Project As...", "Close", "-", "Import...",
                                                        "Export...", "-", "Print", "Print Setup...", "-", "Exit"}));
  std::vector<std::string> bar;
  for (QAction* a : w.menuBar()->actions()) bar.push_back(a->text().toStdString());
  EXPECT_EQ(bar, (std::vector<std::string>{"File", "Edit", "Options", "View", "Tools", "Help"}));
  EXPECT_EQ(Texts(w.ViewMenu), (std::vector<std::string>{"Zoom In", "Zoom Out", "-", "Manage Overlays..."}));
  std::vector<std::string> tabs;
  for (int i = 0; i < w.ControlTab->count(); ++i) tabs.push_back(w.ControlTab->tabText(i).toStdString());
  EXPECT_EQ(tabs, (std::vector<std::string>{"Editor", "Rotation Model", "Reconstructions",
                                            "Paleomagnetic Database", "Scalar Fields"}));
  std::vector<std::string> buttons;
  // Qt gives a toolbar a button of its own for actions that do not fit, with a name starting with
  // "qt_"; it is left out of the comparison.
  for (QToolButton* b : w.MainToolBar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    if (!b->objectName().startsWith("qt_")) buttons.push_back(b->objectName().toStdString());
  EXPECT_EQ(buttons, (std::vector<std::string>{"FineNew", "FileOpen", "FileSave", "FilePrint", "PrinterSetup",
                                               "ZoomIn", "ZoomOut", "Rotate"}));
  EXPECT_EQ(w.toolBarArea(w.LateralToolBar), Qt::RightToolBarArea);
  EXPECT_EQ(w.LateralToolBar->width(), 80);
  EXPECT_DOUBLE_EQ(w.ScaleBar->Min(), 10);
  EXPECT_DOUBLE_EQ(w.ScaleBar->Max(), 10000);
  EXPECT_EQ(w.MapAgeSpinBox->decimals(), 1);
  EXPECT_DOUBLE_EQ(w.MapAgeSpinBox->maximum(), 4600);
  // The origin starts at -180, and 180 would be the same meridian again, so the range ends at 179.
  EXPECT_EQ(w.OriginSpinBox->maximum(), 179);
  EXPECT_TRUE(w.EulerPoleAng->isReadOnly());
}

// The smaller of the width and twice the height decides. For 1000 x 400 that is 800, leaving 200
// over and so x = 100; for 600 x 400 it is 600, giving a height of 300 and y = 50. An empty area
// gives an empty rectangle.
TEST(FitTwoToOne, LargestCentredTwoToOneRectangle) {
  const struct {
    float w, h;
    FitRect expected;
  } cases[] = {
      {1000, 400, {100, 0, 800, 400}},
      {600, 400, {0, 50, 600, 300}},
      {800, 400, {0, 0, 800, 400}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const FitRect r = FitTwoToOne(c.w, c.h);
    EXPECT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.width, c.expected.width) << c.w << "x" << c.h;
    EXPECT_EQ(r.height, c.expected.height) << c.w << "x" << c.h;
  }
}

TEST_F(MainWindow, ResizeRefitsTheReconstructionImage) {
  TMainWin& w = *MainWin;
  w.show();
  w.ControlTab->setCurrentWidget(w.ReconstructionTab);
  w.resize(1300, 700);
  // Lets the layout deliver the new sizes; the panel measured on the next line would otherwise
  // still have its old one.
  QCoreApplication::processEvents();
  const FitRect fit = FitTwoToOne(w.ReconstructionPanel->width(), w.ReconstructionPanel->height());
  EXPECT_EQ(w.ReconstructionImage->geometry(), QRect(int(fit.x), int(fit.y), int(fit.width), int(fit.height)));
  const QImage& bitmap = w.ReconstructionImage->Bitmap();
  ASSERT_EQ(bitmap.size(), QSize(int(fit.width), int(fit.height)));
  EXPECT_EQ(bitmap.pixel(bitmap.width() / 2, bitmap.height() / 2), 0xFFFFFFFFu);
  ASSERT_NE(w.ModelView().ReconProjection, nullptr);
  // The scale spreads the bitmap's width plus one over 360 degrees, so a bitmap 800 wide gives 801
  // / 360.
  EXPECT_DOUBLE_EQ(w.ModelView().ReconProjection->xScale, (bitmap.width() + 1) / 360.0);
  EXPECT_DOUBLE_EQ(w.ModelView().ReconProjection->height, bitmap.height());
}

TEST_F(MainWindow, APanelSqueezedToNothingIsRefittedWhenItGrowsAgain) {
  TMainWin& w = *MainWin;
  // A height of 0 fits a rectangle of 0 x 0, which leaves a null bitmap. The second FormResize
  // must build bitmap and projection anew from that state.
  w.ReconstructionPanel->resize(300, 0);
  w.FormResize();
  EXPECT_TRUE(w.ReconstructionImage->Bitmap().isNull());
  w.ReconstructionPanel->resize(1000, 400);
  w.FormResize();
  EXPECT_EQ(w.ReconstructionImage->geometry(), QRect(100, 0, 800, 400));
  EXPECT_EQ(w.ReconstructionImage->Bitmap().size(), QSize(800, 400));
  EXPECT_EQ(w.ReconstructionImage->Bitmap().pixel(400, 200), 0xFFFFFFFFu);
  EXPECT_DOUBLE_EQ(w.ModelView().ReconProjection->xScale, 801 / 360.0);
}

TEST_F(MainWindow, ExitOnAnUnmodifiedProjectAsksNothing) {
  MainWin->ExitClick();
  EXPECT_TRUE(ui_.script.shown.empty());
  EXPECT_TRUE(MainWin->Terminated());
  EXPECT_EQ(MainWin->Workspace().DefaultColorTable.count, 0);  // freed on the way out
}

// Goes through the three answers on one window. Cancel and the failed save must leave the project
// modified, or the next ExitClick would have nothing to ask.
TEST_F(MainWindow, ExitOnAModifiedProject) {
  TMainWin& w = *MainWin;
  w.Project().modified = 1;

  ui_.script.answers = {ui::Answer::Cancel};
  w.ExitClick();
  ASSERT_EQ(ui_.script.shown.size(), 1u);
  EXPECT_EQ(ui_.script.shown[0].kind, "yesnocancel");
  EXPECT_EQ(ui_.script.shown[0].text, kSaveQuestion);
  EXPECT_FALSE(w.Terminated());
  EXPECT_EQ(w.Project().modified, 1);
  // The table is freed on the way out, so its entries show that Cancel stopped the exit before any
  // clearing up.
  EXPECT_GT(MainWin->Workspace().DefaultColorTable.count, 0);

  // Yes saves first; a save that does not happen (here: nothing to save)
  // keeps the program and the changes.
  ui_.script.answers = {ui::Answer::Yes};
  w.ExitClick();
  // Messages() leaves out the questions: two have been asked by now, yet only the refusal of the
  // save is listed.
  EXPECT_EQ(ui_.script.Messages(), (std::vector<std::string>{"Project is empty!"}));
  EXPECT_FALSE(w.Terminated());
  EXPECT_EQ(w.Project().modified, 1);

  ui_.script.answers = {ui::Answer::No};
  w.ExitClick();
  EXPECT_TRUE(w.Terminated());
}

TEST_F(MainWindow, ClosingByTheFrameAsksExitsQuestion) {
  TMainWin& w = *MainWin;
  w.show();
  w.Project().modified = 1;
  ui_.script.answers = {ui::Answer::Cancel};
  // QWidget::close returns false when the window refuses the close event, which is how Cancel
  // shows here.
  EXPECT_FALSE(w.close());
  EXPECT_EQ(ui_.script.LastText(), kSaveQuestion);
  EXPECT_TRUE(w.isVisible());
  ui_.script.answers = {ui::Answer::No};
  EXPECT_TRUE(w.close());
  EXPECT_TRUE(w.Terminated());
}

// The same with Qt's own box and the properties form open beside the map:
// the box runs its own loop, so the close is made from the program's loop.
// The form is closed (as Done closes it) before the question is asked.
TEST_F(MainWindow, ClosingWithAFormOpenAsksInARealBoxOnceEachTime) {
  TMainWin& w = *MainWin;
  ui::QtInteraction qt;
  ui::SetUi(&qt);
  w.show();
  ObjectProperties->show();
  w.Project().modified = 1;

  RealBoxes user({QMessageBox::Cancel, QMessageBox::No});
  // formClosed and closed start as false, so the test fails if the function below does not run to
  // its end.
  bool cancelled = true, formClosed = false, closed = false;
  // The first close returns only after the box's own loop has been answered with Cancel. Exit code
  // 0 means the program ended its loop itself; the guard in RealBoxes would give 1.
  EXPECT_EQ(user.Run([&] {
              cancelled = !w.close();
              formClosed = !ObjectProperties->isVisible() && !w.Terminated();
              closed = w.close();  // No: the program ends its loop
            }),
            0);
  // Puts the script back before qt goes out of scope, since TearDown still destroys the forms
  // after that.
  ui::SetUi(&ui_.script);

  EXPECT_EQ(user.asked, (std::vector<std::string>{kSaveQuestion, kSaveQuestion}));
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(formClosed);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(w.Terminated());
}

// Moves name, scale, element lists and current element away from their start values, so that each
// check after CloseClick shows a real reset.
TEST_F(MainWindow, CloseClearsAModifiedProjectAndKeepsRunning) {
  TMainWin& w = *MainWin;
  w.Project().modified = 1;
  w.Project().untitled = 0;
  w.Project().ProjectName = "Atlas.txt";
  w.Painter().ScaleX = w.Painter().ScaleY = 40;
  w.ScaleBar->SetValue(40);
  MainWin->Workspace().DisplayedElements.Append(new Element, 0);
  w.Workspace().PresentDayElements.Append(new Element, 0);
  MakeCurrent(MainWin->Workspace().DisplayedElements.First());
  // Brings the buttons in line with the element just made current; AddNew is available only while
  // none is.
  w.Editor().UpdateCommands();
  EXPECT_FALSE(w.AddNew->isEnabled());

  ui_.script.answers = {ui::Answer::No};
  w.Project().CloseClick();
  EXPECT_EQ(ui_.script.shown.at(0).text, kSaveQuestion);
  EXPECT_FALSE(w.Terminated());
  EXPECT_EQ(w.windowTitle().toStdString(), "Rudova 1.0 - New_Project");
  EXPECT_EQ(w.Project().modified, 0);
  EXPECT_EQ(w.Project().untitled, 1);
  EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 0);
  EXPECT_EQ(w.Workspace().PresentDayElements.Count(), 0);
  EXPECT_EQ(MainWin->Workspace().CurrentElement(), nullptr);
  EXPECT_EQ(w.Painter().ScaleX, 10);
  EXPECT_EQ(w.ScaleBar->Value(), 10.0);
  EXPECT_TRUE(w.AddNew->isEnabled());
  EXPECT_GT(MainWin->Workspace().DefaultColorTable.count, 0);  // loaded again
}

// Does without the fixture, whose SetUp would already have started the forms with the good table
// of the data folder.
TEST(MainWindowStart, MissingDefaultColorTableIsReportedAndStartGoesOn) {
  ui::ScopedScript ui;
  const fs::path previous = fs::current_path();
  // A folder of this test's own, without a colour table.
  const fs::path folder = TestTempDir("rudova_start");
  fs::current_path(folder);
  fs::remove_all("Topography.col");
  // Missing, or a folder of that name: the file and the reason are named.
  for (const int reason : {ENOENT, EISDIR}) {
    // The first pass finds nothing under that name; the second finds a folder, which exists but
    // cannot be read as a file.
    if (reason == EISDIR) fs::create_directory("Topography.col");
    // Clears messages and beeps, so the counts below belong to this start alone.
    ui.script.Reset();
    ASSERT_TRUE(CreateForms());
    EXPECT_EQ(ui.script.Messages(),
              (std::vector<std::string>{"Unable to load default color table - You cannot create scalar field "
                                        "objects\nTopography.col: " + io::SystemReason(reason)}));
    EXPECT_EQ(ui.script.beeps, 1);
    EXPECT_EQ(MainWin->Workspace().DefaultColorTable.count, 0);
    EXPECT_EQ(MainWin->windowTitle().toStdString(), "Rudova 1.0 - New_Project");
    DestroyForms();
  }
  // Removes the folder left by the second pass, so that a file of the same name can be written
  // next.
  fs::remove("Topography.col");

  // The table is looked up, not chosen: the message names it, as it did not.
  std::ofstream("Topography.col", std::ios::binary) << "1 2 3 4\r\n1 2 3\r\n";
  ui.script.Reset();
  ASSERT_TRUE(CreateForms());
  EXPECT_EQ(ui.script.Messages(),
            (std::vector<std::string>{"Corrupted default color table - You cannot create scalar field objects\n"
                                      "Topography.col, line 2, threshold: no number"}));
  // The first row was complete, but the second has three numbers instead of four, and one bad row
  // rejects the whole table.
  EXPECT_EQ(MainWin->Workspace().DefaultColorTable.count, 0);
  DestroyForms();

  // Entries after an empty line are not read, and the start says so.
  std::ofstream("Topography.col", std::ios::binary) << "1 2 3 4\r\n\r\n5 6 7 -4\r\n";
  ui.script.Reset();
  ASSERT_TRUE(CreateForms());
  EXPECT_EQ(ui.script.Messages(),
            (std::vector<std::string>{"Default color table Topography.col\n"
                                      "The data end at the empty line 2 - Lines after it that were not read: 1"}));
  EXPECT_EQ(ui.script.beeps, 1);
  // Unlike a damaged row, an empty line only ends the data: the row before it is kept and the one
  // after it is counted as not read.
  EXPECT_EQ(MainWin->Workspace().DefaultColorTable.count, 1);
  DestroyForms();
  // The working directory is changed back before the folder it pointed to is removed.
  fs::current_path(previous);
  fs::remove_all(folder);
}

}  // namespace
