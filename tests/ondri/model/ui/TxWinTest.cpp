// The time-distance window: its three views as drawn, the read-outs, the
// view commands and their enablers, the stage dialog driven by real clicks
// in the window, the table, and models that give the plot nothing to hold.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ondri/data/BitmapData.h"
#include "ondri/data/LayerData.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/StageDetectorDlg.h"
#include "ondri/model/ui/TxWin.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/DialogUnits.h"
#include "tests/ondri/model/ModelTestSupport.h"
#include "tests/ondri/model/ui/PlotWinTestSupport.h"
#include "tests/support/ScratchFile.h"
#include "tests/support/TempDir.h"

using namespace modeltest;
using namespace plottest;

namespace {

constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF, kDarkBlue = 0xFF000080, kDarkRed = 0xFF800000;

using Points = std::vector<std::pair<double, double>>;

Points Knots(const List<AgeDistancePoint>& list) {
  Points p;
  for (auto* n = list.head; n; n = n->next) p.emplace_back(n->data->distance, n->data->age);
  return p;
}

Points Knots(const std::vector<AgeDistancePoint>& array) {
  Points p;
  for (const AgeDistancePoint& k : array) p.emplace_back(k.distance, k.age);
  return p;
}

void ExpectKnots(const Points& got, const Points& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_NEAR(got[k].first, want[k].first, 1e-9) << what << " knot " << k;
    EXPECT_NEAR(got[k].second, want[k].second, 1e-9) << what << " knot " << k;
  }
}

std::vector<std::string> ComboTexts(const QComboBox* combo) {
  std::vector<std::string> texts;
  for (int k = 0; k < combo->count(); ++k) texts.push_back(combo->itemText(k).toStdString());
  return texts;
}

// Four chrons of 1 Myr at 40 mm/yr with 10 % asymmetry: 22 km a chron on the
// right, 18 on the left, 20 for the mean. With both extents 40 km the mean
// curve is (0, 0), (20, 1), (40, 2), the right side (0, 0), (22, 1), the left
// (0, 0), (18, 1), (36, 2); the axes run to 50 km and 10 Ma, so a window of
// 1000 x 400 has 20 pixels a km and 40 a Myr.
class TxWindow : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    for (int k = 0; k < 4; ++k) {
      const std::string name = "C" + std::to_string(k) + (k % 2 ? "r" : "n");
      AddChron(name.c_str(), k, k + 1, 40, 10);
    }
    GlobalParameters.Last_Chron = "C0n";
    ProjectPens[5] = PenRecord{2, RgbColor(255, 0, 0)};
    ProjectPens[6] = PenRecord{2, RgbColor(0, 0, 255)};
    dir = TestTempDir("txwin");
  }
  void TearDown() override {
    ProjectPens[5] = ProjectPens[6] = PenRecord{};
    std::filesystem::remove_all(dir);
    ModelTest::TearDown();
  }
  std::unique_ptr<TxWin> Open(double left = 40, double right = 40, int width = 1000, int height = 400) {
    auto w = std::make_unique<TxWin>(left, right, EquatorHalf(0, -1, 6, 10), EquatorHalf(0, +1, 6, 10));
    w->resize(width, height);
    w->Create();
    QCoreApplication::processEvents();
    w->UpdateWindow();
    return w;
  }
  static void Click(TxWin& w, Qt::MouseButton button, int x) {
    QTest::mouseClick(w.viewport(), button, Qt::NoModifier, QPoint(x, 200));
  }
  // Plate 101 turning about (60 N, 30 W) at 1 degree a Myr relative to 201,
  // the plates of the two sides; the model's path is not set.
  void StagePole() {
    rot.Open("101 20.0 60.0 -30.0 20.0 201\r\n");
    GlobalParameters.PosOffsetPlateId = 101;
    GlobalParameters.NegOffsetPlateId = 201;
  }
  static CommandEnabler State(TxWin& w, int id) {
    CommandEnabler ce(id);
    w.RunEnabler(ce);
    return ce;
  }
  ui::ScopedScript seam;
  std::filesystem::path dir;
  ScratchFile rot{"pole.rot"};
};

TEST_F(TxWindow, ViewsDrawTheSidesTheMeanAndTheKnots) {
  auto w = Open();
  ASSERT_EQ(w->noModel, 0);
  EXPECT_EQ(w->maxDistance, 50);
  EXPECT_EQ(w->maxAge, 10);
  struct Pixel {
    int x, y;
    QRgb sides, mean, stages;  // in the age-distance view, the mean view, the mean view with the stage dialog
    const char* what;
  };
  const Pixel pixels[] = {
      {220, 380, kRed, kWhite, kWhite, "the right side halfway to 22 km"},
      {540, 340, kBlue, kWhite, kWhite, "the left side halfway from 18 to 36 km"},
      {400, 360, kWhite, kBlack, kDarkBlue, "the mean point at 20 km, on the stage"},
      {400, 357, kWhite, kBlack, kBlack, "the mean point at 20 km, above the stage"},
      {200, 380, kWhite, kWhite, kDarkBlue, "the stage from the first knot to the last"},
      {800, 320, kWhite, kBlack, kRed, "the mean point at 40 km, under the last knot"},
      {900, 399, kBlack, kBlack, kBlack, "the distance axis on the bottom row"},
      {0, 100, kBlack, kBlack, kBlack, "the age axis"},
      {100, 396, kBlack, kBlack, kBlack, "the tick at 5 km"},
      {110, 396, kWhite, kWhite, kWhite, "between two ticks"},
  };
  const QImage sides = w->Surface().copy();
  w->RunCommand(kCmMeanAgeLinearDistance);
  w->UpdateWindow();
  const QImage mean = w->Surface().copy();
  w->RunCommand(kCmFindStages);
  ASSERT_NE(w->stageDialog, nullptr);
  w->UpdateWindow();
  const QImage stages = w->Surface().copy();
  for (const Pixel& p : pixels) {
    EXPECT_EQ(sides.pixel(p.x, p.y), p.sides) << p.what;
    EXPECT_EQ(mean.pixel(p.x, p.y), p.mean) << p.what;
    EXPECT_EQ(stages.pixel(p.x, p.y), p.stages) << p.what;
  }
}

TEST_F(TxWindow, ReadsOutDistanceAndAgeUnderThePointer) {
  ReadOutFields fields;
  auto w = Open();
  QTest::mouseMove(w->viewport(), QPoint(400, 200));
  EXPECT_EQ(fields.Status(2), "    20 Km");
  EXPECT_EQ(fields.Status(3), "Time =   5.0 Ma");
  QTest::mouseMove(w->viewport(), QPoint(999, 399));
  EXPECT_EQ(fields.Status(2), "    50 Km");
  EXPECT_EQ(fields.Status(3), "Time =   0.0 Ma");
}

// The view commands form a small state machine; Find Stages and Angular
// Distances are offered only where they can work.
TEST_F(TxWindow, ViewCommandsAndTheirEnablers) {
  StagePole();
  auto w = Open();
  struct Step {
    int command;  // 0: none
    bool setRotModel;
    uint8_t mean, angular;
    bool meanChecked, findEnabled, angularEnabled, angularChecked;
    const char* what;
  };
  const Step steps[] = {
      {0, false, 0, 0, false, false, false, false, "the age-distance view"},
      {kCmMeanAgeLinearDistance, false, 1, 0, true, true, false, false, "the mean view, no rotation model"},
      {0, true, 1, 0, true, true, true, false, "a rotation model set"},
      {kCmAngularDistances, true, 1, 1, true, false, true, true, "the angular view"},
      {kCmAngularDistances, true, 1, 0, true, true, true, false, "back to the mean view"},
      {kCmAngularDistances, true, 1, 1, true, false, true, true, "the angular view again"},
      {kCmMeanAgeLinearDistance, true, 0, 0, false, false, false, false, "straight to the age-distance view"},
      {kCmMeanAgeLinearDistance, true, 1, 0, true, true, true, false, "the mean view, not the angular one"},
  };
  for (const Step& s : steps) {
    GlobalParameters.RotModel = s.setRotModel ? rot.path : "";
    if (s.command) w->RunCommand(s.command);
    EXPECT_EQ(w->meanMode, s.mean) << s.what;
    EXPECT_EQ(w->angularMode, s.angular) << s.what;
    const CommandEnabler mean = State(*w, kCmMeanAgeLinearDistance);
    EXPECT_TRUE(mean.Enabled()) << s.what;
    EXPECT_EQ(mean.Check(), s.meanChecked ? 1 : 0) << s.what;
    EXPECT_EQ(State(*w, kCmFindStages).Enabled(), s.findEnabled) << s.what;
    const CommandEnabler angular = State(*w, kCmAngularDistances);
    EXPECT_EQ(angular.Enabled(), s.angularEnabled) << s.what;
    EXPECT_EQ(angular.Check(), s.angularChecked ? 1 : 0) << s.what;
  }
  // With the stage dialog open neither Find Stages nor Angular Distances.
  w->RunCommand(kCmFindStages);
  ASSERT_NE(w->stageDialog, nullptr);
  EXPECT_FALSE(State(*w, kCmFindStages).Enabled());
  EXPECT_FALSE(State(*w, kCmAngularDistances).Enabled());
  // The mean view off with the dialog open: the clicks still work, and the
  // knots come back with the view.
  w->RunCommand(kCmMeanAgeLinearDistance);
  Click(*w, Qt::LeftButton, 400);
  EXPECT_EQ(w->knots.Count(), 3);
  EXPECT_EQ(seam.script.beeps, 0);
}

// The columns from the first to the last that hold ink (a pixel darker than
// mid grey) between `from` and `to`, exclusive; 0 for none.
int InkWidth(const QImage& image, int from, int to) {
  int first = -1, last = -1;
  for (int x = from + 1; x < to; ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

// Whether the line edit shows its whole text: its ink as wide as that of the
// text drawn alone in its font (a text wider than the edit is scrolled, its
// first or last characters out of sight). The frame's two pixels a side are
// no ink of the text.
bool ShowsWholeText(QLineEdit& edit) {
  const QImage shown = edit.grab().toImage();
  const QFontMetrics fm(edit.font());
  QImage alone(fm.horizontalAdvance(edit.text()) + 20, fm.height() + 4, QImage::Format_RGB32);
  alone.fill(Qt::white);
  QPainter painter(&alone);
  painter.setFont(edit.font());
  painter.setPen(Qt::black);
  painter.drawText(10, fm.ascent() + 2, edit.text());
  painter.end();
  return InkWidth(shown, 1, shown.width() - 2) == InkWidth(alone, -1, alone.width());
}

// The Anomaly field of the stage dialog is as wide as the longest chron name:
// GTS2012's M11An.1r (the Jurassic chrons keep their M) showed cut in its
// 40 units. The knot column and the dialog move right with it.
TEST_F(TxWindow, TheStageDialogShowsTheLongestChronNameWhole) {
  CopyChronName(TimeScaleList.GetAt(1)->name, "M11An.1r");
  CopyChronName(VelocityModelList.GetAt(1)->name, "M11An.1r");
  auto w = Open();
  w->RunCommand(kCmMeanAgeLinearDistance);
  w->RunCommand(kCmFindStages);
  QPointer<StageDetectorDlg> dlg = w->stageDialog;
  ASSERT_TRUE(dlg);
  // The knot at 2 Ma, the old edge of the second chron.
  EXPECT_EQ(dlg->anomalyEdit->text().toStdString(), "M11An.1r");
  EXPECT_TRUE(ShowsWholeText(*dlg->anomalyEdit));
  EXPECT_GE(dlg->knotCombo->x(), dlg->anomalyEdit->geometry().right());
  EXPECT_LE(dlg->knotCombo->geometry().right(), dlg->width());
  // Short names keep the field's 40 units: "1r" for C1r.
  w.reset();
  CopyChronName(TimeScaleList.GetAt(1)->name, "C1r");
  auto plain = Open();
  plain->RunCommand(kCmMeanAgeLinearDistance);
  plain->RunCommand(kCmFindStages);
  ASSERT_TRUE(plain->stageDialog);
  EXPECT_EQ(plain->stageDialog->anomalyEdit->text().toStdString(), "1r");
  EXPECT_TRUE(ShowsWholeText(*plain->stageDialog->anomalyEdit));
  EXPECT_EQ(plain->stageDialog->anomalyEdit->width(), DialogUnitsX(QFontMetrics(plain->stageDialog->font()), 40));
}

// The stage dialog and the window keep one list of knots: every click the
// window accepts reaches the dialog, and the dialog's refit comes back.
TEST_F(TxWindow, KnotClicksAndTheStageDialog) {
  auto w = Open();
  // Without the dialog every click only beeps.
  Click(*w, Qt::LeftButton, 400);
  Click(*w, Qt::RightButton, 400);
  EXPECT_EQ(seam.script.beeps, 2);

  w->RunCommand(kCmMeanAgeLinearDistance);
  w->RunCommand(kCmFindStages);
  QPointer<StageDetectorDlg> dlg = w->stageDialog;
  ASSERT_TRUE(dlg);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(dlg->windowTitle().toStdString(), "Stage Analysis");
  ExpectKnots(Knots(w->knots), {{0, 0}, {40, 2}}, "the least-squares line through the first point");
  // The stage example: a perfect fit, 2 Ma at 40 mm/yr, nearest chron C1r.
  EXPECT_EQ(dlg->rmsEdit->text().toStdString(), "0.00");
  EXPECT_EQ(dlg->timeEdit->text().toStdString(), "2.00");
  EXPECT_EQ(dlg->velocityEdit->text().toStdString(), "40.00");
  EXPECT_EQ(dlg->anomalyEdit->text().toStdString(), "1r");
  EXPECT_EQ(ComboTexts(dlg->knotCombo), std::vector<std::string>{"40.00"});

  struct ClickCase {
    Qt::MouseButton button;
    int x;  // 20 pixels a km
    bool refused;
    std::vector<double> knots;  // distances
    // The fitted ages where the knots leave a perfect fit; empty where a knot
    // touches no data and the damping decides.
    std::vector<double> ages;
    const char* what;
  };
  const ClickCase clicks[] = {
      {Qt::LeftButton, 799, true, {0, 40}, {0, 2}, "0.05 km before the last knot"},
      {Qt::LeftButton, 801, true, {0, 40}, {0, 2}, "beyond the last knot"},
      {Qt::LeftButton, 400, false, {0, 20, 40}, {0, 1, 2}, "a knot at 20 km"},
      {Qt::LeftButton, 401, false, {0, 20, 20.05, 40}, {}, "0.05 km after a knot and far enough before the next"},
      {Qt::LeftButton, 399, true, {0, 20, 20.05, 40}, {}, "0.05 km before a knot"},
      {Qt::RightButton, 10, true, {0, 20, 20.05, 40}, {}, "within 1 km of the first knot"},
      {Qt::RightButton, 790, true, {0, 20, 20.05, 40}, {}, "within 1 km of the last knot"},
      {Qt::RightButton, 200, true, {0, 20, 20.05, 40}, {}, "no knot within 1 km"},
      {Qt::RightButton, 402, false, {0, 20.05, 40}, {0, 1.0025, 2}, "the first knot within 1 km goes"},
      {Qt::RightButton, 401, false, {0, 40}, {0, 2}, "the last interior knot: the single line"},
  };
  for (const ClickCase& c : clicks) {
    const int beeps = seam.script.beeps;
    Click(*w, c.button, c.x);
    EXPECT_EQ(seam.script.beeps, beeps + (c.refused ? 1 : 0)) << c.what;
    // The window draws what the dialog fitted.
    const Points knots = Knots(w->knots);
    ExpectKnots(knots, Knots(dlg->knotArray), c.what);
    ASSERT_EQ(knots.size(), c.knots.size()) << c.what;
    std::vector<std::string> combo;
    for (size_t k = 0; k < knots.size(); ++k) {
      EXPECT_NEAR(knots[k].first, c.knots[k], 1e-9) << c.what;
      if (!c.ages.empty()) {
        EXPECT_NEAR(knots[k].second, c.ages[k], 1e-9) << c.what;
      }
      if (k > 0) combo.push_back(io::Format("%.2f", c.knots[k]));
    }
    EXPECT_EQ(ComboTexts(dlg->knotCombo), combo) << c.what;
    if (c.refused) continue;
    EXPECT_EQ(dlg->knotCombo->currentIndex(), dlg->selectedKnot) << c.what;
    if (!c.ages.empty()) {
      EXPECT_EQ(dlg->rmsEdit->text().toStdString(), "0.00") << c.what;
    }
  }

  // An added knot is selected; choosing another shows that one's stage.
  Click(*w, Qt::LeftButton, 400);
  EXPECT_EQ(dlg->knotCombo->currentIndex(), 0);
  EXPECT_EQ(dlg->timeEdit->text().toStdString(), "1.00");
  QTest::keyClick(dlg->knotCombo, Qt::Key_Down);
  EXPECT_EQ(dlg->selectedKnot, 1);
  EXPECT_EQ(dlg->timeEdit->text().toStdString(), "2.00");
  EXPECT_EQ(dlg->velocityEdit->text().toStdString(), "40.00");

  // Close: the window forgets the dialog and keeps its knots, undrawn.
  QTest::mouseClick(dlg->closeButton, Qt::LeftButton);
  EXPECT_EQ(w->stageDialog, nullptr);
  EXPECT_EQ(w->knots.Count(), 3);
  w->UpdateWindow();
  EXPECT_EQ(w->Surface().pixel(800, 320), kBlack);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(dlg);
  const int beeps = seam.script.beeps;
  Click(*w, Qt::LeftButton, 300);
  EXPECT_EQ(seam.script.beeps, beeps + 1);

  // Opened again it starts from two knots; Esc closes it the same way.
  w->RunCommand(kCmFindStages);
  dlg = w->stageDialog;
  ASSERT_TRUE(dlg);
  EXPECT_EQ(w->knots.Count(), 2);
  QTest::keyClick(dlg, Qt::Key_Escape);
  EXPECT_EQ(w->stageDialog, nullptr);

  // A dialog still open goes with its window.
  w->RunCommand(kCmFindStages);
  dlg = w->stageDialog;
  w.reset();
  EXPECT_FALSE(dlg);
}

TEST_F(TxWindow, FindStagesBeepsWithoutALineToFit) {
  struct Case {
    double rate, extent;
    const char* what;
  };
  const Case cases[] = {
      {0, 40, "every rate 0: all mean points at the axis"},
      {40, 0, "a single mean point"},
  };
  for (const Case& c : cases) {
    for (auto* n = VelocityModelList.head; n; n = n->next) n->data->velocity = c.rate;
    auto w = Open(c.extent, c.extent);
    w->RunCommand(kCmMeanAgeLinearDistance);
    const int beeps = seam.script.beeps;
    w->RunCommand(kCmFindStages);
    EXPECT_EQ(seam.script.beeps, beeps + 1) << c.what;
    EXPECT_EQ(w->stageDialog, nullptr) << c.what;
    EXPECT_EQ(w->knots.Count(), 0) << c.what;
  }
}

TEST_F(TxWindow, SavesTheTableFromTheMeanView) {
  auto w = Open();
  // The age-distance view offers images only.
  seam.script.files.push_back({false, "", 1});
  w->RunCommand(kCmSaveAs);
  EXPECT_EQ(seam.script.shown.back().filter, "PNG Image (*.png)|*.png|BMP Image (*.bmp)|*.bmp|");

  w->RunCommand(kCmMeanAgeLinearDistance);
  const auto table = dir / "stages.txt";
  seam.script.files.push_back({true, table.string(), 3});
  w->RunCommand(kCmSaveAs);
  EXPECT_EQ(seam.script.shown.back().filter,
            "PNG Image (*.png)|*.png|BMP Image (*.bmp)|*.bmp|Ascii Table (*.txt)|*.txt|");
  EXPECT_EQ(ReadBytes(table), "0.0000\t0.0000\r\n20.0000\t1.0000\r\n40.0000\t2.0000\r\n");

  // A table that cannot be written is reported, not passed over.
  const std::string missing = (dir / "missing" / "stages.txt").string();
  seam.script.files.push_back({true, missing, 3});
  w->RunCommand(kCmSaveAs);
  EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{"Error: Unable to save file " + missing +
                                                             "\nstages.txt: " + io::SystemReason(ENOENT)});
  EXPECT_EQ(seam.script.shown.back().caption, "Ondri");
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// A flow line along the equator and a stage pole at (60 N, 30 W) turning 1
// degree a Myr: the angular distances and the half stage angles of the three
// mean points, each drawn at its age.
TEST_F(TxWindow, AngularView) {
  StagePole();
  auto w = Open();
  w->RunCommand(kCmMeanAgeLinearDistance);

  // Failures leave the view off, with the message, and the cursor restored.
  struct Failure {
    std::string path;
    int32_t negPlate;
    std::string message;
  };
  // A field that is no number gave a NaN pole to every angular distance.
  ScratchFile bad{"bad.rot"};
  bad.Open("101 0.0 90.0 0.0 0.0 201\r\n101 20.0 1e999 -30.0 20.0 201\r\n");
  // Plate 202's rotations after the empty line that ended the data were
  // dropped without a word.
  ScratchFile cut{"cut.rot"};
  cut.Open("101 0.0 90.0 0.0 0.0 201\r\n101 20.0 60.0 -30.0 20.0 201\r\n\r\n202 0.0 90.0 0.0 0.0 201\r\n"
           "202 20.0 60.0 -30.0 -20.0 201\r\n");
  const Failure failures[] = {
      {rot.path + ".missing", 201, "Error: Unable to read file " + rot.path + ".missing"},
      {bad.path, 201,
       "Error: Bad Rotation File\n\nline 2, field 3 (pole latitude): '1e999' is not a valid floating point value"},
      {rot.path, 202, "Error: Bad Rotation File"},
      {cut.path, 202,
       "Error: Bad Rotation File\n\nThe data end at the empty line 3. Lines after it that were not read: 2."},
  };
  for (const Failure& f : failures) {
    seam.script.Reset();
    GlobalParameters.RotModel = f.path;
    GlobalParameters.NegOffsetPlateId = f.negPlate;
    w->RunCommand(kCmAngularDistances);
    EXPECT_EQ(w->angularMode, 0) << f.message;
    EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{f.message});
    EXPECT_EQ(seam.script.shown.back().caption, "Ondri");
    EXPECT_EQ(seam.script.shown.back().icon, ui::Icon::None);
    EXPECT_NE(w->viewport()->cursor().shape(), Qt::WaitCursor);
  }

  GlobalParameters.NegOffsetPlateId = 201;
  w->RunCommand(kCmAngularDistances);
  ASSERT_EQ(w->angularMode, 1);
  ASSERT_EQ(w->angularCurve.Count(), 3);
  EXPECT_NE(w->viewport()->cursor().shape(), Qt::WaitCursor);
  const double axisMax = w->AngularAxisMax();
  ASSERT_EQ(axisMax, 1);  // 1000 pixels a degree
  w->UpdateWindow();
  const QImage& img = w->Surface();
  auto* mean = w->meanCurve.head;
  for (auto* a = w->angularCurve.head->next; a; a = a->next) {
    mean = mean->next;
    const int y = static_cast<int>(std::lround((10 - mean->data->age) * 40));
    EXPECT_EQ(img.pixel(static_cast<int>(std::lround(a->data->distance * 1000)), y), kBlack) << mean->data->age;
    if (a->data->age < 1) {
      EXPECT_EQ(img.pixel(static_cast<int>(std::lround(a->data->age * 1000)), y), kDarkRed);
    }
  }
  EXPECT_EQ(img.pixel(250, 380), kDarkRed);  // the half-angle line from the axis to 0.5 degree at 1 Ma
  EXPECT_EQ(img.pixel(500, 396), kBlack);    // the tick at 0.5 degree

  ReadOutFields fields;
  QTest::mouseMove(w->viewport(), QPoint(250, 200));
  EXPECT_EQ(fields.Status(2), "0.2500\u00B0");
  EXPECT_EQ(fields.Status(3), "Time =   5.0 Ma");

  // The table from this view carries the angular distances.
  const auto table = dir / "angular.txt";
  seam.script.files.push_back({true, table.string(), 3});
  w->RunCommand(kCmSaveAs);
  const std::string text = ReadBytes(table);
  EXPECT_EQ(text.substr(0, 15), "0.0000\t0.0000\r\n");
  EXPECT_NE(text.find(io::Format("%.4f\t1.0000\r\n", w->angularCurve.head->next->data->distance)),
            std::string::npos);
}

// Models without room on an axis, without end, or without a build draw what
// they can and never stall a paint or divide by zero.
TEST_F(TxWindow, DegenerateModelsNeitherHangNorDivideByZero) {
  ReadOutFields fields;
  struct Case {
    const char* lastChron;
    double rate, extent;
    bool drawn;
    const char* what;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"C9n", 40, 40, false, "Last_Chron not in the model"},
      {"C0n", 40, -30, false, "negative extents: a distance axis without room"},
      {"C0n", 40, 1e300, true, "extents without end: ticks capped"},
      {"C0n", inf, 40, true, "an infinite rate"},
      {"C0n", 0, 40, true, "every rate 0"},
  };
  int move = 0;  // a pointer that moves nowhere reads out nothing new
  for (const Case& c : cases) {
    GlobalParameters.Last_Chron = c.lastChron;
    for (auto* n = VelocityModelList.head; n; n = n->next) n->data->velocity = c.rate;
    auto w = Open(c.extent, c.extent, 300, 200);
    for (int view = 0; view < 2; ++view) {
      w->Invalidate(true);
      w->UpdateWindow();
      const QImage& img = w->Surface();
      EXPECT_EQ(img.pixel(0, 100) == kBlack, c.drawn) << c.what << " view " << view;
      fields.SetAll("x");
      QTest::mouseMove(w->viewport(), QPoint(100 + ++move, 100));
      EXPECT_EQ(fields.Status(2) != "x", c.drawn) << c.what;
      w->RunCommand(kCmMeanAgeLinearDistance);
    }
    if (w->noModel == 0) continue;
    // Nothing to save or print either.
    seam.script.Reset();
    w->RunCommand(kCmSaveAs);
    EXPECT_TRUE(seam.script.shown.empty()) << c.what;
  }
}

TEST_F(TxWindow, PrintedPageAddsUnitsAndTitle) {
  auto w = Open();
  auto inkAt = [&](const DrawRect& box) {
    const std::unique_ptr<BitmapData> bitmap = w->RenderToBitmap(w->ClientRect());
    int ink = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) {
        const uint8_t* p = bitmap->bits + (bitmap->info->height - 1 - y) * bitmap->stride + 3 * x;
        ink += p[0] != 255 || p[1] != 255 || p[2] != 255;
      }
    return ink;
  };
  const DrawRect title{400, 10, 600, 40}, myrs{30, 20, 60, 30}, km{975, 385, 995, 395};
  for (const DrawRect& box : {title, myrs, km}) EXPECT_EQ(inkAt(box), 0);
  PrintingFlag = true;
  for (const DrawRect& box : {title, myrs, km}) EXPECT_GT(inkAt(box), 0);
  PrintingFlag = false;

  // Through the printer: one page.
  const std::string pdf = (dir / "page.pdf").string();
  PdfApp app(pdf);
  seam.script.dialogs.push_back([](ui::ModalDialog& d) { d.Press(ui::kIdOk); });
  w->RunCommand(kCmPrint);
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
}

}  // namespace
