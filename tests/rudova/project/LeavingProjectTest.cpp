// Leaving a project, every way the user can: File > New Project, Open
// Project..., Close and Exit, and closing the window by its frame. What is
// still open (the Object Properties form after a move, a rotation-grid cell
// being edited, an FRP value typed without Enter) is finished first, and the
// question is then asked once.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Grid.h"
#include "platform/io/File.h"
#include "platform/io/Path.h"
#include "platform/io/TextEncoding.h"
#include "platform/ui/qt/QtInteraction.h"
#include "tests/rudova/RealBoxes.h"
#include "tests/rudova/WorkspaceAccess.h"
#include "tests/rudova/editor/EditorFixture.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kSaveQuestion = "Save changes to current project?";

// Plate 901 turns about (10, 20) by 20 degrees up to 40 Ma.
constexpr const char* kModel = "0901 0 90 0 0 000 !\r\n0901 40 10 20 20 000 !\r\n";

struct Way {
  const char* what;
  std::function<void(TMainWin*)> leave;
};
const Way kWaysOut[] = {
    {"New Project", [](TMainWin* w) { w->NewProject->trigger(); }},
    {"Open Project", [](TMainWin* w) { w->OpenProject->trigger(); }},
    {"Close", [](TMainWin* w) { w->Close->trigger(); }},
    {"Exit", [](TMainWin* w) { w->Exit->trigger(); }},
    {"the window's frame", [](TMainWin* w) { w->close(); }},
};

class LeavingProject : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    folder_ = TestTempDir("rudova_leaving");
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    EditorFixture::TearDown();
    std::filesystem::remove_all(folder_);
  }

  // A spot picked and then moved with a click, the properties form still
  // open: nothing is marked modified until the form's commit.
  Element* PickAndMoveASpot() {
    Element* spot = AddSpot(10, 10);
    w->Painter().RedrawMap();
    Click(Pixel(10, 10));
    EXPECT_EQ(MainWin->Workspace().CurrentElement(), spot);
    EXPECT_TRUE(ObjectProperties->isVisible());
    Click(Pixel(12, 14));
    EXPECT_EQ(w->Project().modified, 0);
    return spot;
  }

  void LoadModel() {
    const std::string path = (folder_ / "m.rot").string();
    std::ofstream(path, std::ios::binary) << kModel;
    ASSERT_TRUE(LoadsRotationModel(path));
  }

  // The way out answered Cancel: asked once, nothing lost, the program runs.
  void LeaveAndCancel(const Way& way) {
    ui_.script.Reset();
    ui_.script.answers = {ui::Answer::Cancel};
    way.leave(w);
    ASSERT_EQ(ui_.script.shown.size(), 1u);
    EXPECT_EQ(ui_.script.shown[0].text, kSaveQuestion);
    EXPECT_FALSE(w->Terminated());
    EXPECT_EQ(MainWin->Workspace().DisplayedElements.Count(), 1);
  }

  // Discards the project, to begin the next way out afresh.
  void Discard() {
    ui_.script.Reset();
    ui_.script.answers = {ui::Answer::No};
    ASSERT_TRUE(w->Project().NewProjectClick());
  }

  // The angle of 0901 at 40 Ma typed into its grid cell, the cell opened by
  // a double click, without Enter: the editor stays open in editor_.
  void TypeIntoAngleCell(const char* text) {
    forms::Grid& grid = *w->RotationGrid;
    const QRect cell = grid.visualRect(grid.model()->index(1, 4));
    // Elsewhere first, so that this double click pairs with no click of
    // the way out before; then the first click and the second as Qt sends it.
    const QRect comment = grid.visualRect(grid.model()->index(0, 6));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, comment.center());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    // The editors closed before wait for the event loop to go.
    editor_ = nullptr;
    for (QLineEdit* editor : grid.viewport()->findChildren<QLineEdit*>())
      if (editor->isVisible()) editor_ = editor;
    ASSERT_TRUE(editor_);
    editor_->selectAll();
    QTest::keyClicks(editor_, text);
  }

  std::filesystem::path folder_;
  QPointer<QLineEdit> editor_;  // a grid cell's editor
};

// Exit and the frame used to quit at once, the move lost: only New, Open and
// Close closed the form (and so committed the element) before asking.
TEST_F(LeavingProject, EveryWayOutCommitsTheOpenPropertiesFormThenAsksOnce) {
  for (const Way& way : kWaysOut) {
    SCOPED_TRACE(way.what);
    Element* spot = PickAndMoveASpot();
    LeaveAndCancel(way);
    EXPECT_FALSE(ObjectProperties->isVisible());
    EXPECT_EQ(MainWin->Workspace().CurrentElement(), nullptr);  // committed, as Done commits
    EXPECT_EQ(w->Project().modified, 1);
    EXPECT_NEAR(spot->anchorLat, 12, 0.1);
    EXPECT_NEAR(PresentDay(0)->anchorLat, 12, 0.1);
    EXPECT_NEAR(PresentDay(0)->anchorLon, 14, 0.1);
    Discard();
  }
}

// A value still in its editor used to be left out of the check for
// unapplied edits: the program quit or cleared without a question.
TEST_F(LeavingProject, EveryWayOutTakesAnEditStillOpenThenAsksOnce) {
  w->ControlTab->setCurrentWidget(w->RotationTab);
  QApplication::setActiveWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));

  const struct {
    const char* what;
    std::function<void()> type;   // begins the edit, without Enter
    std::function<void()> check;  // after the Cancel: the value is kept
  } edits[] = {
      {"the angle typed into its grid cell",
       [this] { TypeIntoAngleCell("-26"); },
       [this] {
         EXPECT_EQ(w->RotationGrid->Cell(4, 2), "-26");
         EXPECT_TRUE(!editor_ || !editor_->isVisible());  // closed
         EXPECT_TRUE(w->ModelView().HasUnappliedRotationEdits());
       }},
      {"an FRP angle typed at 40 Ma",
       [this] {
         w->MapAgeSpinBox->setValue(40);
         MainWin->Workspace().SetCurrent(0);
         w->ModelView().ShowElementFRP();
         w->OVel->selectAll();
         QTest::keyClicks(w->OVel, "25");
       },
       [this] {
         ASSERT_EQ(w->ModelView().PendingEdits.Count(), 1);
         EXPECT_EQ(w->ModelView().PendingEdits.GetAt(0)->angle, 25);
       }},
  };
  for (const auto& edit : edits) {
    for (const Way& way : kWaysOut) {
      SCOPED_TRACE(std::string(edit.what) + ", " + way.what);
      LoadModel();
      Element* spot = AddSpot(0, 30);
      spot->plateId = 901;
      PresentDay(0)->plateId = 901;
      w->Project().modified = 0;
      ASSERT_FALSE(w->ModelView().HasUnappliedRotationEdits());
      edit.type();
      LeaveAndCancel(way);
      edit.check();
      Discard();
    }
  }
}

// Save and Save As write what the screen shows: a cell still in its editor
// and a name typed into the properties form used to be left out, the cell
// showing -46 while the file kept the old angle.
TEST_F(LeavingProject, SaveWritesTheEditStillOpen) {
  w->ControlTab->setCurrentWidget(w->RotationTab);
  QApplication::setActiveWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  const std::string key = (folder_ / "Shown.txt").string();
  const auto fileText = [](const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(io::ReadWholeFile(path, bytes));
    return bytes;
  };

  const struct {
    const char* what;
    std::function<void()> save;
  } saves[] = {
      {"File > Save Project", [this] { w->SaveProject->trigger(); }},
      {"the Save speed button", [this] { w->FileSave->click(); }},
      {"File > Save Project As onto its own name",
       [this, &key] {
         ui_.script.files = {{true, key, 1}};
         ui_.script.answers = {ui::Answer::Yes};  // its files are there
         w->SaveProjectAs->trigger();
       }},
  };
  for (const auto& save : saves) {
    SCOPED_TRACE(save.what);
    LoadModel();
    Element* spot = AddSpot(0, 30);
    spot->plateId = 901;
    PresentDay(0)->plateId = 901;
    ui_.script.Reset();
    ui_.script.files = {{true, key, 1}};
    ui_.script.answers = {ui::Answer::Yes};
    ASSERT_TRUE(w->Project().SaveProjectAsClick());

    TypeIntoAngleCell("-46");
    // A name typed into the properties form of the spot, the form still open.
    w->Painter().RedrawMap();
    Click(Pixel(0, 30));
    ASSERT_TRUE(ObjectProperties->isVisible());
    ObjectProperties->PlateNameEdit->selectAll();
    QTest::keyClicks(ObjectProperties->PlateNameEdit, "Ridge crest");

    ui_.script.Reset();
    save.save();
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
    EXPECT_EQ(w->Project().modified, 0);
    EXPECT_FALSE(ObjectProperties->isVisible());
    const std::string model = io::DecodeText(fileText(io::ChangeExtension(key, ".rot")));
    EXPECT_NE(model.find("-46"), std::string::npos) << model;
    EXPECT_NE(fileText(io::ChangeExtension(key, ".rdvbin")).find(io::EncodeText("Ridge crest", io::TextEncoding::Utf16LE, false)),
              std::string::npos);
    Discard();
  }
}

// An FRP angle typed without Enter, then the Save or New speed button: the
// value is saved once and nothing else is said. The boxes were emptied as
// typed into, and the focused one then told "FRP pole latitude: '' is not a
// valid floating point value".
TEST_F(LeavingProject, TheSpeedButtonsSaveATypedFRPValueWithoutAFalseMessage) {
  QApplication::setActiveWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  const std::string key = (folder_ / "Speed.txt").string();
  const struct {
    const char* what;
    QToolButton* button;
    std::vector<ui::Answer> answers;
  } buttons[] = {
      {"Save", w->FileSave, {}},
      {"New", w->FineNew, {ui::Answer::Yes}},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.what);
    LoadModel();
    Element* spot = AddSpot(0, 30);
    spot->plateId = 901;
    PresentDay(0)->plateId = 901;
    ui_.script.Reset();
    ui_.script.files = {{true, key, 1}};
    ui_.script.answers = {ui::Answer::Yes};
    ASSERT_TRUE(w->Project().SaveProjectAsClick());

    w->MapAgeSpinBox->setValue(40);
    w->Painter().RedrawMap();
    Click(Pixel(spot->anchorLat, spot->anchorLon));
    ASSERT_EQ(MainWin->Workspace().CurrentElement(), spot);
    ASSERT_TRUE(w->OVel->isEnabled());
    w->OVel->setFocus();
    w->OVel->selectAll();
    QTest::keyClicks(w->OVel, "-14");

    ui_.script.Reset();
    ui_.script.answers.assign(b.answers.begin(), b.answers.end());
    b.button->click();
    QApplication::processEvents();
    EXPECT_EQ(ui_.script.Messages(), std::vector<std::string>{});
    std::string model;
    ASSERT_TRUE(io::ReadWholeFile(io::ChangeExtension(key, ".rot"), model));
    model = io::DecodeText(model);
    EXPECT_NE(model.find("-14"), std::string::npos) << model;
    Discard();
  }
}

// The same with Qt's own box, as the user meets it: the window's frame and
// then File > Exit, the properties form open after a move. The box runs its
// own loop, so the closing is made from the program's loop.
TEST_F(LeavingProject, ExitAndTheFrameAskInARealBoxAfterAMove) {
  ui::QtInteraction qt;
  ui::SetUi(&qt);
  PickAndMoveASpot();

  RealBoxes user({QMessageBox::Cancel, QMessageBox::No});
  bool cancelled = false, committed = false;
  EXPECT_EQ(user.Run([&] {
              cancelled = !w->close();
              committed = !ObjectProperties->isVisible() && w->Project().modified == 1 && !w->Terminated();
              w->Exit->trigger();  // No: the program ends its loop
            }),
            0);
  ui::SetUi(&ui_.script);

  EXPECT_EQ(user.asked, (std::vector<std::string>{kSaveQuestion, kSaveQuestion}));
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(committed);
  EXPECT_TRUE(w->Terminated());
}

// The question as the user meets it in Qt's own box, left by Escape or by
// the box's close button: every way out is cancelled and the project kept.
TEST_F(LeavingProject, EscapeOrClosingTheRealBoxKeepsTheProject) {
  ui::QtInteraction qt;
  ui::SetUi(&qt);
  AddSpot(10, 10);
  w->Project().modified = 1;

  std::vector<RealBoxes::BoxAnswer> answers;
  for (size_t k = 0; k < std::size(kWaysOut); ++k) {
    answers.push_back(RealBoxes::Escape());
    answers.push_back(RealBoxes::CloseBox());
  }
  RealBoxes user(answers);
  std::vector<std::string> kept;  // the ways out that left the project as it was
  EXPECT_EQ(user.Run([&] {
              for (const Way& way : kWaysOut) {
                for (int k = 0; k < 2; ++k) {
                  way.leave(w);
                  if (!w->Terminated() && w->Project().modified == 1 &&
                      MainWin->Workspace().DisplayedElements.Count() == 1)
                    kept.push_back(way.what);
                }
              }
              QApplication::exit(0);
            }),
            0);
  ui::SetUi(&ui_.script);

  EXPECT_EQ(user.asked, std::vector<std::string>(answers.size(), kSaveQuestion));
  std::vector<std::string> everyWay;
  for (const Way& way : kWaysOut) everyWay.insert(everyWay.end(), 2, way.what);
  EXPECT_EQ(kept, everyWay);
}

}  // namespace
