// Edit > Update Rotation Model, the tree view at the map age, and the grid
// typed into with the keyboard.
#include <QAction>
#include <QImage>
#include <QScrollBar>
#include <QSplitter>
#include <algorithm>
#include <cmath>

#include "kinematics/RotationTree.h"
#include "platform/forms/Picture.h"
#include "tests/rudova/model/ModelViewsFixture.h"

namespace {

using RotationModelUpdate = ModelViews;

// Plates 701 and 901 on the anchor, each with children; 701's rotation at
// 10 Ma is its 10 Ma record, 801 and 902 have one record each.
const char* kTwoFamilies =
    "701 5 20 30 4 000 !\r\n"
    "701 10 12.3456 -45.678 10 000 !\r\n"
    "701 20 12.3456 -45.678 10 000 !\r\n"
    "801 10 50 60 -5 701 !\r\n"
    "802 10 -30 20 3 701 !\r\n"
    "901 10 60 -70 -20 000 !\r\n"
    "902 10 10 10 2 901 !\r\n";

TEST_F(RotationModelUpdate, TreeViewNestsEveryPlateBelowItsFixedPlateAtTheMapAge) {
  MainWin->MapAgeSpinBox->setValue(10);
  Load(kTwoFamilies);
  EXPECT_EQ(TreeLines(), (Lines{"000 - Finite Rotations",
                                "  701 (12.35,-45.68,10.00)",
                                "    801 (50.00,60.00,-5.00)",
                                "    802 (-30.00,20.00,3.00)",
                                "  901 (60.00,-70.00,-20.00)",
                                "    902 (10.00,10.00,2.00)"}));
  EXPECT_TRUE(MainWin->ModelView().TreeRoot->isExpanded());

  // A new map age rebuilds the tree and the view at that age.
  MainWin->MapAgeSpinBox->setValue(0);
  EXPECT_EQ(TreeLines()[1], "  701 (20.00,30.00,4.00)");  // before its first record: that record
  EXPECT_EQ(TreeLines().size(), 6u);
  EXPECT_EQ(ui_.script.Messages(), Lines{});
}

TEST_F(RotationModelUpdate, EachRunOfRowsIsOneSequenceAndARepeatedRunIsRefused) {
  Load(kTwoFamilies);
  const Lines before = ModelRows();
  const Lines treeBefore = TreeLines();
  const Lines r101a = {"0101", "0", "90", "0", "0", "0000", "!"};
  const Lines r101b = {"0101", "10", "80", "20", "-3", "0000", "! b"};
  const Lines r201 = {"0201", "10", "60", "10", "4", "0101", "!"};

  SetRows({r101a, r101b, r201});
  MainWin->MapAgeSpinBox->setValue(10);
  MainWin->ModelView().UpdateModelClick();
  EXPECT_EQ(ui_.script.Messages(), Lines{});
  EXPECT_EQ(MainWin->Workspace().RotationModel.Count(), 2);
  EXPECT_EQ(ModelRows(), (Lines{"101|0|90|0|0|0|!", "101|10|80|20|-3|0|! b", "201|10|60|10|4|101|!"}));
  EXPECT_EQ(TreeLines(), (Lines{"000 - Finite Rotations", "  101 (80.00,20.00,-3.00)", "    201 (60.00,10.00,4.00)"}));
  EXPECT_EQ(MainWin->Project().modified, 1);

  // 101 again after 201: refused, and the model, tree and view stay those of
  // the last good update.
  const Lines applied = ModelRows();
  const Lines appliedTree = TreeLines();
  MainWin->Project().modified = 0;
  SetRows({r101a, r201, r101b});
  MainWin->ModelView().UpdateModelClick();
  // The row where the second run begins is named below the rule.
  EXPECT_EQ(ui_.script.Messages(),
            Lines{"Corrupted rotation model - pid 101 sequence appears twice\nrow 3 of the rotation model"});
  EXPECT_EQ(ui_.script.beeps, 1);
  EXPECT_EQ(ModelRows(), applied);
  EXPECT_EQ(TreeLines(), appliedTree);
  EXPECT_EQ(MainWin->Project().modified, 0);
  EXPECT_NE(applied, before);
  EXPECT_NE(appliedTree, treeBefore);
}

TEST_F(RotationModelUpdate, ABadCellIsRefusedByNameAndNothingChanges) {
  Load(kTwoFamilies);
  const Lines model = ModelRows();
  const Lines tree = TreeLines();
  const Lines good = {"0701", "10", "12.3456", "-45.678", "10", "0000", "!"};
  // Column, text typed there, message.
  const struct {
    int col;
    const char* text;
    const char* message;
  } cases[] = {
      // Taken as 0 before: the model silently got a pole at (0, lon).
      {2, "abc", "Bad value 'abc' in row 2, column Lat of the rotation model - Unable to proceed"},
      {4, "-", "Bad value '-' in row 2, column Ang of the rotation model - Unable to proceed"},
      {1, "1,5", "Bad value '1,5' in row 2, column Age of the rotation model - Unable to proceed"},
      {0, "12.5", "Bad value '12.5' in row 2, column Pid of the rotation model - Unable to proceed"},
      {5, "", "Bad value '' in row 2, column Ref of the rotation model - Unable to proceed"},
  };
  for (const auto& c : cases) {
    ui_.script.Reset();
    Lines bad = good;
    bad[c.col] = c.text;
    SetRows({{"0701", "0", "90", "0", "0", "0000", "!"}, bad});
    MainWin->ModelView().UpdateModelClick();
    EXPECT_EQ(ui_.script.Messages(), Lines{c.message}) << c.text;
    EXPECT_EQ(ui_.script.beeps, 1) << c.text;
    EXPECT_EQ(ModelRows(), model) << c.text;
    EXPECT_EQ(TreeLines(), tree) << c.text;
    EXPECT_EQ(MainWin->Project().modified, 0) << c.text;
  }

  // Rows of blanks are no rotation, and an empty number cell is 0.
  ui_.script.Reset();
  SetRows({{"0701", "0", "90", "0", "0", "0000", "!"}, {" ", "", "", "\t"}, {"0701", "10", "", "", "", "0000", "!"}});
  MainWin->ModelView().UpdateModelClick();
  EXPECT_EQ(ui_.script.Messages(), Lines{});
  EXPECT_EQ(ModelRows(), (Lines{"701|0|90|0|0|0|!", "701|10|0|0|0|0|!"}));
}

// An angle typed as 1e300 was refused with its 300 digits ("Bad Euler pole
// (12.35,-45.68,1000000...000.00)"), a message box wider than the screen; a
// cell of pasted bytes reached the box raw. Typed texts and numbers are
// shown escaped and cut.
TEST_F(RotationModelUpdate, TypedValuesAreShownReadably) {
  Load(kTwoFamilies);
  const struct {
    int col;
    std::string text;
    std::string message;
  } cases[] = {
      {4, "1e300", "Corrupted rotation model - Bad Euler pole (12.35,-45.68,1E300) for pid 701\nrow 2 of the rotation model"},
      {1, "-1e300", "Corrupted rotation model - younger age -1E300 for pid 701\nrow 2 of the rotation model"},
      {2, "PNG\x1a\x01" + std::string(60, 'x'),
       "Bad value 'PNG\\x1A\\x01" + std::string(29, 'x') + "...' in row 2, column Lat of the rotation model - Unable "
       "to proceed"},
  };
  for (const auto& c : cases) {
    ui_.script.Reset();
    Lines row = {"0701", "10", "12.3456", "-45.678", "10", "0000", "!"};
    row[c.col] = c.text;
    SetRows({{"0701", "0", "90", "0", "0", "0000", "!"}, row});
    MainWin->ModelView().UpdateModelClick();
    EXPECT_EQ(ui_.script.Messages(), Lines{c.message}) << c.text;
  }
}

TEST_F(RotationModelUpdate, OneRotationRowIsAppliedAndOneEmptyRowIsNot) {
  // A new project's grid: one empty row, nothing to apply.
  ASSERT_EQ(Grid().RowCount(), 2);
  MainWin->ModelView().UpdateModelClick();
  EXPECT_EQ(ui_.script.Messages(), Lines{});
  EXPECT_EQ(MainWin->Workspace().RotationModel.Count(), 0);
  EXPECT_EQ(MainWin->Project().modified, 0);

  // One real rotation is a model too; it used to be ignored like the empty row.
  Element* spot = AddSpot(701, GeoPoint(0, 0));
  MainWin->MapAgeSpinBox->setValue(10);
  SetRows({{"0701", "10", "0", "90", "30", "0000", "!"}});
  MainWin->ModelView().UpdateModelClick();
  EXPECT_EQ(ui_.script.Messages(), Lines{});
  EXPECT_EQ(ModelRows(), Lines{"701|10|0|90|30|0|!"});
  EXPECT_EQ(TreeLines(), (Lines{"000 - Finite Rotations", "  701 (0.00,90.00,30.00)"}));
  GeoPoint turned(0, 0);
  RotatePoint(&turned, 0, 90, 30);
  EXPECT_NEAR(spot->anchorLat, turned.lat, 1e-9);
  EXPECT_NEAR(spot->anchorLon, turned.lon, 1e-9);
  EXPECT_GT(std::abs(turned.lat), 29);
  EXPECT_EQ(MainWin->Project().modified, 1);
}

TEST_F(RotationModelUpdate, RowsAreDeletedWithCtrlDeleteDownToOne) {
  Load("701 0 90 0 0 000 !\r\n701 10 0 90 30 000 !\r\n");
  Grid().setCurrentCell(0, 0);
  QTest::keyClick(&Grid(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(GridRows(), Lines{"0701|10|0|90|30|0000|!|"});
  QTest::keyClick(&Grid(), Qt::Key_Delete, Qt::ControlModifier);  // the last row stays
  EXPECT_EQ(GridRows(), Lines{"0701|10|0|90|30|0000|!|"});
}

// What the user does with the sample project: a rotation typed into the
// grid and applied from the Edit menu shows in the tree view at the map age
// and moves its plate's elements on the map; a bad cell is refused.
TEST_F(RotationModelUpdate, ARotationTypedIntoTheGridMovesItsPlateOnTheMap) {
  ui_.script.files = {{true, std::string(SUITE_DATA) + "/examples/Sample.txt", 1}};
  MainWin->Project().OpenProjectClick();
  ASSERT_EQ(ui_.script.Messages(), Lines{});
  MainWin->MapAgeSpinBox->setValue(60);
  const Element* pacificHotspot = MainWin->Workspace().DisplayedElements.GetAt(3);
  ASSERT_EQ(pacificHotspot->plateId, 901);
  const GeoPoint before(pacificHotspot->anchorLat, pacificHotspot->anchorLon);
  const QImage mapBefore = MainWin->Painter().DrawLayer->Bitmap();
  const Lines gridBefore = GridRows();

  // Pacific's 80 Ma row is the grid's last; a 60 Ma row goes in before it.
  ShowRotationTab();
  const int row80 = Grid().RowCount() - 1;
  ASSERT_EQ(Grid().Cell(0, row80) + " " + Grid().Cell(1, row80), "0901 80");
  ClickCell(0, row80);
  QTest::keyClick(&Grid(), Qt::Key_Insert);
  Type("0901\t60\t50\t-80\t-40\t0000\t!typed\r");
  ASSERT_EQ(Grid().RowCount(), static_cast<int>(gridBefore.size()) + 2);
  EXPECT_EQ(GridRows()[row80 - 1], "0901|60|50|-80|-40|0000|!typed|");
  EXPECT_EQ(MainWin->Workspace().RotationModel.Count(), 5);  // nothing reaches the model before the update

  MainWin->UpdateModel->trigger();
  EXPECT_EQ(ui_.script.Messages(), Lines{});
  const Lines tree = TreeLines();
  EXPECT_NE(std::find(tree.begin(), tree.end(), "  901 (50.00,-80.00,-40.00)"), tree.end());
  GeoPoint expected(19.40, -155.30);  // the hotspot's present-day place
  RotatePoint(&expected, 50, -80, -40);
  EXPECT_NEAR(pacificHotspot->anchorLat, expected.lat, 1e-9);
  EXPECT_NEAR(pacificHotspot->anchorLon, expected.lon, 1e-9);
  EXPECT_GT(std::abs(pacificHotspot->anchorLat - before.lat) + std::abs(pacificHotspot->anchorLon - before.lon), 1);
  EXPECT_NE(MainWin->Painter().DrawLayer->Bitmap(), mapBefore);
  EXPECT_EQ(MainWin->Project().modified, 1);

  // A letter typed into the new row's latitude is refused by the update;
  // model and map stay.
  const Lines model = ModelRows();
  ClickCell(2, row80);
  Type("6x\r");
  MainWin->UpdateModel->trigger();
  EXPECT_EQ(ui_.script.Messages(),
            Lines{io::Format("Bad value '6x' in row %d, column Lat of the rotation model - Unable to proceed", row80)});
  EXPECT_EQ(ModelRows(), model);
  EXPECT_NEAR(pacificHotspot->anchorLat, expected.lat, 1e-9);
}

// A comment typed without "!" was saved as typed and read back as "!", and
// one holding a second "!" lost its start ("!a ! b" came back "! b"). A
// comment gets its "!" when the cell is committed, and every comment comes
// back whole from Save As and Open, the next save writing the same bytes.
TEST_F(RotationModelUpdate, ACommentTypedIntoTheGridComesBackWholeFromSaveAndOpen) {
  Load(kTwoFamilies);
  AddSpot(701, GeoPoint(0, 0));  // something to save
  ShowRotationTab();
  const struct {
    int row;
    const char* typed;
    const char* kept;
  } cases[] = {
      {1, "pole from my notes", "!pole from my notes"},
      {2, "!a ! b", "!a ! b"},
      {3, "MUL ! see notes", "!MUL ! see notes"},
      {4, "!", "!"},
  };
  for (const auto& c : cases) {
    ClickCell(6, c.row);
    Type(std::string(c.typed) + "\r");
    EXPECT_EQ(Grid().Cell(6, c.row), c.kept) << c.typed;
  }
  const Lines grid = GridRows();

  ui_.script.files = {{true, PathOf("Notes.txt"), 1}};
  MainWin->SaveProjectAs->trigger();
  ASSERT_EQ(ui_.script.Messages(), Lines{});
  const std::string saved = Read(PathOf("Notes.rot"));
  ui_.script.Reset();
  ui_.script.files = {{true, PathOf("Notes.txt"), 1}};
  MainWin->OpenProject->trigger();
  ASSERT_EQ(ui_.script.Messages(), Lines{});
  EXPECT_EQ(GridRows(), grid);
  const Lines model = ModelRows();
  for (const auto& c : cases) EXPECT_EQ(model[c.row - 1].substr(model[c.row - 1].rfind('|') + 1), c.kept);
  MainWin->SaveProject->trigger();
  EXPECT_EQ(Read(PathOf("Notes.rot")), saved);
}

// A model of 1,000 plates, forty families of 25 generations, nests its items
// deeper than the tab is wide: the tree view used to be kept as wide as its
// widest item and left the grid 200 pixels. The grid keeps two thirds of the
// tab, as the window is resized too; the tree scrolls sideways instead.
TEST_F(RotationModelUpdate, AThousandPlatesLeaveTheGridItsShareOfTheTab) {
  std::string model;
  for (int family = 0; family < 40; ++family)
    for (int generation = 0; generation < 25; ++generation) {
      const int plate = 1000 + 25 * family + generation;
      const int fixed = generation == 0 ? 0 : plate - 1;
      model += io::Format("%d 0 90 0 0 %d !\r\n%d 50 %d.25 %d.5 %d.75 %d !\r\n", plate, fixed, plate, generation % 80,
                          family, generation % 20, fixed);
    }
  // Read while the Editor tab is in front, as Open Project reads it.
  MainWin->show();
  MainWin->ControlTab->setCurrentWidget(MainWin->EditorTab);
  QCoreApplication::processEvents();
  Load(model);
  ASSERT_EQ(MainWin->Workspace().RotationModel.Count(), 1000);
  ShowRotationTab();
  for (const QSize size : {QSize(1200, 800), QSize(1600, 900), QSize(900, 700), QSize(1200, 800)}) {
    SCOPED_TRACE(size.width());
    MainWin->resize(size);
    QCoreApplication::processEvents();
    const QSplitter* splitter = MainWin->RotationSplitter;
    const int panes = splitter->width() - splitter->handleWidth();
    EXPECT_GE(Grid().width(), panes * 2 / 3);
    EXPECT_LE(MainWin->RotationTreeView->width(), panes - panes * 2 / 3);
    // What does not fit is reached by scrolling.
    EXPECT_GT(MainWin->RotationTreeView->horizontalScrollBar()->maximum(), 0);
  }
  // A pane the user drags wider stays so while the ages go by.
  QSplitter* splitter = MainWin->RotationSplitter;
  const int panes = splitter->width() - splitter->handleWidth();
  splitter->setSizes({panes / 2, panes - panes / 2});
  MainWin->MapAgeSpinBox->setValue(10);
  QCoreApplication::processEvents();
  EXPECT_EQ(MainWin->RotationTreeView->width(), panes / 2);
}

}  // namespace
