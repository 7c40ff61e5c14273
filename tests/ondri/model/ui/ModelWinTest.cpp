// The forward-modelling window: its plot, a model that failed, selection by
// keys and mouse with the read-outs, the editing commands and their
// enabling, ridge jumps, closing an edited model, and its output files.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ondri/data/ProcessData.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/ModelWin.h"
#include "ondri/model/ui/RmRidgeJumpDlg.h"
#include "ondri/model/ui/SetRidgeJumpDlg.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/Bars.h"
#include "platform/windows/PainterDrawContext.h"
#include "tests/ondri/model/ModelTestSupport.h"
#include "tests/ondri/model/ui/PlotWinTestSupport.h"
#include "tests/support/FailingAllocations.h"
#include "tests/support/TempDir.h"

using namespace modeltest;
using namespace plottest;

namespace {

constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000;

// Measured data on the equator at these profile km, all 900 nT, well above
// the model's curve; the second datum ends its line.
constexpr double kDataKm[] = {-150, -100, -50, 50, 100, 150};

class ModelWindow : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    ClearProjectLists();
    Chrons(10, 1.0);  // 20 km a chron on each side
    for (int k = 0; k < 6; ++k) {
      auto* d = new ShipTrackDatum{};
      d->longitude = kDataKm[k] / kKmPerDegree;
      d->anomaly = 900;
      d->gap = k == 1;
      ProjDataList.Append(d);
    }
    asymmetry = std::make_unique<TextField>(TextField::Border::Recessed, TextField::Align::Left, 20);
    AsymmetryGadget = asymmetry.get();
  }
  void TearDown() override {
    AsymmetryGadget = nullptr;
    ClearProjectLists();
    ModelTest::TearDown();
  }
  std::unique_ptr<ModelWin> Open(int width = 460, int height = 760) {
    auto w = std::make_unique<ModelWin>(200, 200, EquatorHalf(0, -1, 22, 10), EquatorHalf(0, +1, 22, 10),
                                        FlatGrid(-4000));
    w->resize(width, height);
    w->Create();
    QCoreApplication::processEvents();
    w->UpdateWindow();
    return w;
  }
  // The client pixel of a point of the section, at the block's mid-depth.
  static QPoint SectionPoint(ModelWin& w, double km) {
    const DrawPoint p{w.plotLayout.X(km), w.plotLayout.SectionY(-4.25)};
    const Scroller* s = w.GetScroller();
    return {p.x - s->XPos(), p.y - s->YPos()};
  }
  static bool Enabled(ModelWin& w, int id) {
    CommandEnabler ce(id);
    w.RunEnabler(ce);
    return ce.Enabled();
  }
  static int Selected(ModelWin& w, int k) { return *w.selection.GetAt(k); }
  // A chron's record read by value (the records are packed).
  struct Chron {
    double velocity, asymmetry, obliquity;
    int32_t ridgeJump;
  };
  static Chron Params(ModelWin& w, const char* name) {
    const ChronParams* p = w.ParamsOf(name);
    return {p->velocity, p->asymmetry, p->obliquity, p->ridgeJump};
  }
  static int IndexOf(ModelWin& w, const char* chron, uint8_t side) {
    int k = 0;
    for (auto* n = w.blocks.head; n; n = n->next, ++k)
      if (n->data->side == side && std::string(n->data->chronName) == chron) return k;
    return -1;
  }

  ReadOutFields fields;
  std::unique_ptr<TextField> asymmetry;
  ui::ScopedScript seam;
};

// At the largest magnetization the Global parameters accept, the drawing
// still holds the whole anomaly and scrolls over all of it (at 1e300 A/m
// its pixel arithmetic overflowed and the plot was squeezed into one row).
TEST_F(ModelWindow, TheLargestMagnetizationAcceptedIsDrawnWhole) {
  for (auto* n = VelocityModelList.head; n; n = n->next) n->data->magnetization = 1000;
  // A north-south profile, across the isochrons of an axial dipole's
  // remanence; no measured data.
  ProjDataList.Clear();
  GlobalParameters.I = 30;
  auto w = std::make_unique<ModelWin>(200, 200, MeridianHalf(0, 0, -1, 22, 10), MeridianHalf(0, 0, 1, 22, 10),
                                      FlatGrid(-4000));
  w->resize(460, 760);
  w->Create();
  QCoreApplication::processEvents();
  ASSERT_EQ(w->state, 0);
  const SectionPlotLayout& l = w->plotLayout;
  double high = 0;
  for (auto* p = w->modelCurve.head; p; p = p->next) {
    high = std::max(high, std::fabs(p->data->value));
    EXPECT_GE(l.AnomalyY(p->data->value), 0) << p->data->x;
    EXPECT_LE(l.AnomalyY(p->data->value), l.SeparatorTop()) << p->data->x;
  }
  EXPECT_GT(high, 10000);  // far beyond one window's height at 0.5 px per nT
  EXPECT_EQ(w->GetScroller()->YRange(), l.plotHeight - w->viewport()->height());
}

TEST_F(ModelWindow, DrawsMeasuredAndModelAnomalyOverTheVisibleBlocks) {
  auto w = Open();
  ASSERT_EQ(w->state, 0);
  EXPECT_TRUE(seam.script.Messages().empty());
  const SectionPlotLayout& l = w->plotLayout;
  EXPECT_EQ(l.plotWidth, 401);
  EXPECT_EQ(l.originX, 199);
  EXPECT_EQ(l.anomalyMax, 910);
  EXPECT_EQ(w->observedCurve.Count(), 6);
  EXPECT_NEAR(w->observedCurve.GetAt(0)->x, -150, 1e-6);
  ASSERT_EQ(w->GetScroller()->XRange(), 0);
  ASSERT_EQ(w->GetScroller()->YRange(), 0);

  const QImage& img = w->Surface();
  // The measured line from datum 0 to 1, none from 1 to 2 (a gap), then on.
  const int y = l.AnomalyY(900);
  EXPECT_NE(img.pixel(l.X(-125), y), kWhite);
  EXPECT_EQ(img.pixel(l.X(-75), y), kWhite);
  EXPECT_NE(img.pixel(l.X(-25), y), kWhite);
  EXPECT_NE(img.pixel(l.X(125), y), kWhite);
  // The model curve through its samples.
  for (auto* n = w->modelCurve.head; n; n = n->next)
    if (n->data->x > -199 && n->data->x < 199) {
      ASSERT_NE(img.pixel(l.X(n->data->x), l.AnomalyY(n->data->value)), kWhite) << n->data->x;
    }
  // Blocks 4 to 4.5 km deep: C0n (black) from -20 to 20 km, then C1r (white
  // in its outline) on both sides.
  EXPECT_EQ(img.pixel(l.X(10), l.SectionY(-4.25)), kBlack);
  EXPECT_EQ(img.pixel(l.X(-10), l.SectionY(-4.25)), kBlack);
  EXPECT_EQ(img.pixel(l.X(30), l.SectionY(-4.25)), kWhite);
  EXPECT_EQ(img.pixel(l.X(30), l.SectionY(-4)), kBlack);
  EXPECT_EQ(img.pixel(l.X(30), l.SectionY(-3.8)), kWhite);
}

TEST_F(ModelWindow, FailedModelSaysSoOnceShowsNothingAndClosesAtItsFocus) {
  // The third datum lies far off the flow line.
  ProjDataList.GetAt(2)->latitude = 10;
  auto w = Open();
  EXPECT_EQ(w->state, 2);
  EXPECT_EQ(w->blocks.Count(), 0);
  EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{"Error: Projected data are corrupted. Please re-project"});
  EXPECT_EQ(w->GetScroller(), nullptr);
  const QImage& blank = w->Surface();
  for (int x = 0; x < blank.width(); x += 5)
    for (int yy = 0; yy < blank.height(); yy += 5) ASSERT_EQ(blank.pixel(x, yy), kWhite) << x << "," << yy;
  // Save As, Print and the editing keys do nothing.
  w->RunCommand(kCmSaveAs);
  QTest::keyClick(w.get(), Qt::Key_Tab);
  EXPECT_EQ(w->selection.Count(), 0);
  EXPECT_TRUE(seam.script.shown.size() == 1);

  QPointer<ModelWin> alive(w.get());
  w->show();
  QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(w.get(), &in);
  QCoreApplication::sendEvent(w.get(), &in);
  QCoreApplication::processEvents();
  EXPECT_TRUE(alive);
  EXPECT_FALSE(w->isVisible());  // closed without a question
  EXPECT_EQ(seam.script.shown.size(), 1u);

  // A model that cannot be built says kIdsBadTimeScale, and which of the two
  // failed.
  ProjDataList.GetAt(2)->latitude = 0;
  seam.script.Reset();
  GlobalParameters.Last_Chron = "C99n";
  auto bad = Open();
  EXPECT_EQ(bad->state, 1);
  EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{"Error: Bad Time Scale or Basement Grid\n\n"
                                                             "The time scale and its spreading model give no "
                                                             "blocks from the Last Chron C99n on."});

  // A positive resolution that cannot sample the profile is too fine for it
  // (it said "must be a positive number"): the finest one is named, the
  // 400 km in kMaxSamples steps, before any work.
  seam.script.Reset();
  GlobalParameters.Last_Chron = "C0n";
  for (const double res : {1e-300, 0.0001}) {
    SCOPED_TRACE(res);
    seam.script.Reset();
    GlobalParameters.Mod_Res = res;
    auto fine = Open();
    EXPECT_EQ(fine->state, ModelEngine::kResolutionTooFine);
    EXPECT_EQ(fine->blocks.Count(), 0);
    EXPECT_EQ(GlobalParameters.Mod_Res, res);
    EXPECT_EQ(seam.script.Messages(),
              std::vector<std::string>{"Error: Model resolution is too fine for this profile: the finest it allows "
                                       "is " + io::FormatGeneral(400.0 / ModelEngine::kMaxSamples) + " km"});
    // The step named builds the model.
    GlobalParameters.Mod_Res = fine->finestResolution;
    EXPECT_EQ(Open()->state, 0);
  }
}

// Memory that runs out while the measured data are placed stops the window
// as a datum that cannot be placed does, without throwing.
TEST_F(ModelWindow, MeasuredDataWithoutMemoryStopTheWindowAtItsFirstStep) {
  const std::string grid = WriteGrid("oom.flt", 1000, 1000, [](int, int) { return -4000.f; });
  const int failed = RunOutAtEveryStep([&] {
    List<FlowLineHalfNode>*left, *right;
    GridDescriptor basement;
    {
      const MemoryForTheTest setUp;
      left = EquatorHalf(0, -1, 22, 10);
      right = EquatorHalf(0, +1, 22, 10);
      basement = OpenGrid(grid, -5, -5, 0.01, 1000, 1000);
    }
    ModelWin w(200, 200, left, right, basement);
    if (w.observedCurve.Count() == 6) return true;
    EXPECT_EQ(w.state, ModelEngine::kDataOffFlowLine);
    EXPECT_EQ(w.blocks.Count(), 0);
    return false;
  });
  EXPECT_GE(failed, 12);  // a point and a node for each of the six data
}

TEST_F(ModelWindow, KeysAndMouseSelectBlocksAndShowTheirReadOuts) {
  auto w = Open();
  const int n = w->blocks.Count();
  ASSERT_GT(n, 4);
  // Tab: block 0 alone, then block 1 alone.
  QTest::keyClick(w.get(), Qt::Key_Tab);
  ASSERT_EQ(w->selection.Count(), 1);
  EXPECT_EQ(Selected(*w, 0), 0);
  EXPECT_EQ(ChronGadget->Text(), w->blocks.GetAt(0)->chronName);
  EXPECT_EQ(VelocityGadget->Text(), "v = 40.00 mm/yr");
  EXPECT_EQ(AsymmetryGadget->Text(), "asym = 0.0%");
  EXPECT_EQ(MagnetizationGadget->Text(), "M = 5 A/m");
  QTest::keyClick(w.get(), Qt::Key_Tab);
  ASSERT_EQ(w->selection.Count(), 1);
  EXPECT_EQ(Selected(*w, 0), 1);
  // Shift+Tab adds block 2; Space adds the next block of block 2's side.
  QTest::keyClick(w.get(), Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(w->selection.Count(), 2);
  EXPECT_EQ(Selected(*w, 1), 2);
  const uint8_t side = w->blocks.GetAt(2)->side;
  QTest::keyClick(w.get(), Qt::Key_Space);
  ASSERT_EQ(w->selection.Count(), 3);
  EXPECT_EQ(w->blocks.GetAt(Selected(*w, 2))->side, side);
  EXPECT_GT(Selected(*w, 2), 2);
  // Tab on the last block wraps to block 0.
  w->selection.Clear();
  w->selection.Append(new int32_t(n - 1));
  QTest::keyClick(w.get(), Qt::Key_Tab);
  EXPECT_EQ(Selected(*w, 0), 0);
  // The selected block is outlined in red.
  w->UpdateWindow();
  const SectionPlotLayout& l = w->plotLayout;
  const Block& b0 = *w->blocks.GetAt(0);
  const int x0 = l.X(b0.vertices.head->data->x);
  bool red = false;
  for (int dy = -2; dy <= 2 && !red; ++dy)
    for (int dx = -2; dx <= 2 && !red; ++dx)
      red = w->Surface().pixel(x0 + dx + 10 * (b0.side ? 1 : -1), l.SectionY(-4) + dy) == kRed;
  EXPECT_TRUE(red);

  // The pointer's age on the left side counts outward from the axis.
  QTest::mouseMove(w->viewport(), QPoint(l.X(-30), l.zeroLineY));
  EXPECT_EQ(fields.Status(0), "T =   1.50 Ma");
  EXPECT_EQ(fields.Status(1), "x =  -30.0 Km");

  // A click picks the block under the pointer; Shift adds; beside every block
  // a beep and nothing selected.
  const int right1r = IndexOf(*w, "C1r", 1), left2n = IndexOf(*w, "C2n", 0);
  QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, SectionPoint(*w, 30));
  ASSERT_EQ(w->selection.Count(), 1);
  EXPECT_EQ(Selected(*w, 0), right1r);
  EXPECT_EQ(ChronGadget->Text(), "C1r");
  EXPECT_EQ(ObliquityGadget->Text(), "Obl = 90\u00B0");
  QTest::mouseClick(w->viewport(), Qt::LeftButton, Qt::ShiftModifier, SectionPoint(*w, -50));
  ASSERT_EQ(w->selection.Count(), 2);
  EXPECT_EQ(Selected(*w, 1), left2n);
  EXPECT_EQ(ChronGadget->Text(), "C2n");
  EXPECT_EQ(seam.script.beeps, 0);
  QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, QPoint(SectionPoint(*w, 30).x(), 5));
  EXPECT_EQ(seam.script.beeps, 1);
  EXPECT_EQ(w->selection.Count(), 0);
  EXPECT_EQ(ChronGadget->Text(), "");
  EXPECT_EQ(AsymmetryGadget->Text(), "");

  // Losing the focus blanks the bars; the focus brings the last block back.
  QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, SectionPoint(*w, 30));
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(w.get(), &out);
  EXPECT_EQ(ChronGadget->Text(), "");
  EXPECT_EQ(VelocityGadget->Text(), "");
  QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(w.get(), &in);
  EXPECT_EQ(ChronGadget->Text(), "C1r");

  // Grouping mode: checked, clears the selection, Tab takes a chron's group.
  w->RunCommand(kCmChronGrouping);
  EXPECT_EQ(w->groupingMode, 1);
  EXPECT_EQ(w->selection.Count(), 0);
  CommandEnabler check(kCmChronGrouping);
  w->RunEnabler(check);
  EXPECT_EQ(check.Check(), 1);
}

TEST_F(ModelWindow, StepsEditTheModelAndRedrawOrBeep) {
  auto w = Open();
  const int right0 = IndexOf(*w, "C1r", 1);
  // No selection: the steps are disabled, the rest available.
  EXPECT_FALSE(Enabled(*w, kCmVelPlus10));
  EXPECT_FALSE(Enabled(*w, kCmUpdateProject));
  EXPECT_FALSE(Enabled(*w, kCmAddRidgeJump));
  EXPECT_FALSE(Enabled(*w, kCmRemoveRidgeJump));
  EXPECT_TRUE(Enabled(*w, kCmCrossingPoints));

  QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, SectionPoint(*w, 30));
  ASSERT_EQ(Selected(*w, 0), right0);
  EXPECT_TRUE(Enabled(*w, kCmVelPlus10));
  EXPECT_TRUE(Enabled(*w, kCmAddRidgeJump));
  EXPECT_EQ(VelocityGadget->Text(), "v = 40.00 mm/yr");
  w->RunCommand(kCmVelPlus10);
  EXPECT_DOUBLE_EQ(Params(*w, "C1r").velocity, 45);
  EXPECT_NEAR(Params(*w, "C1r").asymmetry, 100.0 / 9, 1e-9);
  // The read-outs follow the step (they kept the old rate until the block was
  // selected again).
  EXPECT_EQ(VelocityGadget->Text(), "v = 45.00 mm/yr");
  EXPECT_EQ(AsymmetryGadget->Text(), "asym = 11.1%");
  EXPECT_EQ(w->changed, 1);
  EXPECT_TRUE(Enabled(*w, kCmUpdateProject));
  // The right C1r is now 25 km wide: C2n starts at 45 km.
  EXPECT_EQ(w->Surface().pixel(w->plotLayout.X(43), w->plotLayout.SectionY(-4.25)), kWhite);
  w->UpdateWindow();
  EXPECT_EQ(w->Surface().pixel(w->plotLayout.X(47), w->plotLayout.SectionY(-4.25)), kBlack);

  // Refused at a limit: a beep, nothing changes.
  w->ParamsOf("C1r")->obliquity = 150;
  w->RunCommand(kCmOblPlus1);
  EXPECT_EQ(seam.script.beeps, 1);
  EXPECT_EQ(Params(*w, "C1r").obliquity, 150);

  // Reset asks first; No keeps the model.
  seam.script.answers.push_back(ui::Answer::No);
  w->RunCommand(kCmResetModel);
  EXPECT_EQ(seam.script.LastText(), "Current magnetization model will be reset. Proceed anyway?");
  EXPECT_DOUBLE_EQ(Params(*w, "C1r").velocity, 45);
  seam.script.answers.push_back(ui::Answer::Yes);
  w->RunCommand(kCmResetModel);
  EXPECT_DOUBLE_EQ(Params(*w, "C1r").velocity, 40);

  // A rebuild that cannot be done, here for its resolution: kIdsBadResolution
  // for one that is no positive number, and the window stops showing the model.
  seam.script.Reset();
  const double resolution = GlobalParameters.Mod_Res;
  GlobalParameters.Mod_Res = -1;
  w->RunCommand(kCmRebuild);
  EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{"Error: Model resolution must be a positive number"});
  EXPECT_NE(w->state, 0);
  w->UpdateWindow();
  EXPECT_EQ(w->Surface().pixel(w->plotLayout.X(10), w->plotLayout.SectionY(-4.25)), kWhite);
  EXPECT_FALSE(Enabled(*w, kCmVelPlus10));
  EXPECT_EQ(VelocityGadget->Text(), "");

  // A sound resolution put back: the rebuild shows the model again (the window
  // stayed blank for good).
  seam.script.Reset();
  GlobalParameters.Mod_Res = resolution;
  w->RunCommand(kCmRebuild);
  EXPECT_TRUE(seam.script.Messages().empty());
  EXPECT_EQ(w->state, 0);
  w->UpdateWindow();
  EXPECT_EQ(w->Surface().pixel(w->plotLayout.X(10), w->plotLayout.SectionY(-4.25)), kBlack);
  EXPECT_TRUE(Enabled(*w, kCmVelPlus10));
  EXPECT_EQ(VelocityGadget->Text(), "v = 40.00 mm/yr");
}

TEST_F(ModelWindow, RidgeJumpsAreAddedAfterACheckedCountAndRemoved) {
  auto w = Open();
  QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, SectionPoint(*w, 30));  // right C1r
  // Cancel changes nothing; "abc", "0" and "" keep the dialog open with
  // kIdsBadBlockCount; more chrons than are left, either way, with the room
  // there is (they were told that a negative integer is no integer); "3" is
  // taken.
  w->RunCommand(kCmAddRidgeJump);
  EXPECT_EQ(Params(*w, "C1r").ridgeJump, 0);
  const int64_t room = w->RidgeJumpRoom();
  ASSERT_GT(room, 3);
  const std::string tooMany = std::to_string(room + 1);
  seam.script.dialogs.push_back([&](ui::ModalDialog& d) {
    auto& g = dynamic_cast<SetRidgeJumpDlg&>(d);
    const QLabel* label = g.findChild<QLabel*>();
    EXPECT_EQ(label->text(), "Number of Blocks (+/-):");
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));  // not cut short
    for (const std::string& bad : {std::string("abc"), std::string("0"), std::string(""), std::string("2.5"),
                                   tooMany, std::string("-9999")}) {
      g.countEdit->setText(QString::fromStdString(bad));
      QTest::mouseClick(g.okButton, Qt::LeftButton);
    }
    g.countEdit->setText("3");
    QTest::mouseClick(g.okButton, Qt::LeftButton);
  });
  w->RunCommand(kCmAddRidgeJump);
  const std::string noInteger = "Error: Number of Blocks must be a positive or negative integer";
  const std::string noRoom = "Error: There is room for a ridge jump of at most " + std::to_string(room) +
                             " chrons from the selected chron on";
  // "2.5" was taken as 2; what the text is stands below the message.
  EXPECT_EQ(seam.script.Messages(),
            (std::vector<std::string>{noInteger + "\n'abc' is not a valid integer value", noInteger, noInteger,
                                      noInteger + "\n'2.5' is not a valid integer value", noRoom, noRoom}));
  EXPECT_EQ(Params(*w, "C1r").ridgeJump, 3);
  EXPECT_EQ(w->state, 0);
  EXPECT_EQ(w->selection.Count(), 0);
  EXPECT_EQ(w->changed, 1);
  // The three chrons from C1r lie twice on the left, none on the right.
  EXPECT_EQ(IndexOf(*w, "C2n", 1), -1);
  EXPECT_NE(IndexOf(*w, "C2n", 0), -1);
  EXPECT_TRUE(Enabled(*w, kCmRemoveRidgeJump));

  std::vector<std::string> offered;
  seam.script.dialogs.push_back([&](ui::ModalDialog& d) {
    auto& g = dynamic_cast<RmRidgeJumpDlg&>(d);
    const QLabel* label = g.findChild<QLabel*>();
    EXPECT_EQ(label->text(), "Chron of Ridge Extinction:");
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    for (int k = 0; k < g.chronCombo->count(); ++k) offered.push_back(g.chronCombo->itemText(k).toStdString());
    QTest::mouseClick(g.okButton, Qt::LeftButton);
  });
  w->RunCommand(kCmRemoveRidgeJump);
  EXPECT_EQ(offered, std::vector<std::string>{"C1r"});
  EXPECT_EQ(Params(*w, "C1r").ridgeJump, 0);
  EXPECT_NE(IndexOf(*w, "C2n", 1), -1);
  EXPECT_FALSE(Enabled(*w, kCmRemoveRidgeJump));
}

TEST_F(ModelWindow, ClosingAnEditedModelOffersItToTheProject) {
  auto w = Open();
  EXPECT_TRUE(w->CanClose());
  EXPECT_TRUE(seam.script.shown.empty());
  QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, SectionPoint(*w, 30));
  w->RunCommand(kCmVelPlus1);
  seam.script.answers.push_back(ui::Answer::No);
  EXPECT_TRUE(w->CanClose());
  EXPECT_EQ(seam.script.LastText(),
            "Magnetization model has been changed.\n\nDo you wish to update the main project?");
  // Yes without a project to take it: a beep, the change still unsent.
  seam.script.answers.push_back(ui::Answer::Yes);
  EXPECT_TRUE(w->CanClose());
  EXPECT_EQ(seam.script.beeps, 1);
  EXPECT_EQ(w->changed, 1);
}

TEST_F(ModelWindow, WritesCrossingPointsAndTheAnomalyTable) {
  const std::filesystem::path dir = TestTempDir("modelwin");
  auto w = Open(300, 400);  // smaller than the drawing: it scrolls
  const auto points = dir / "points.txt";
  std::filesystem::create_directories(dir);
  { std::ofstream(points) << "old"; }
  // An existing file is replaced only when the user agrees, the question
  // naming it: it used to be replaced without a word.
  seam.script.files.push_back({true, points.string(), 1});
  w->RunCommand(kCmCrossingPoints);
  EXPECT_EQ(seam.script.shown.back().kind, "yesno");
  EXPECT_EQ(seam.script.LastText(), "File already exists. Save Anyway?\n" + points.string());
  EXPECT_EQ(ReadBytes(points), "old");
  seam.script.files.push_back({true, points.string(), 1});
  seam.script.answers.push_back(ui::Answer::Yes);
  w->RunCommand(kCmCrossingPoints);
  EXPECT_EQ(seam.script.shown[seam.script.shown.size() - 2].filter, "Text File (*.txt)|*.txt|");
  const std::string text = ReadBytes(points);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), w->rightBoundaries.Count() + w->leftBoundaries.Count());
  // Right side first, outward; then the left, distances never negative.
  const size_t right = text.find("\r\n         C1r\t  1.00\t  20.000\t   0.1799\t  0.0000\r\n");
  const size_t left = text.find("\r\n         C1r\t  1.00\t  20.000\t  -0.1799\t -0.0000\r\n");
  EXPECT_NE(right, std::string::npos);
  EXPECT_NE(left, std::string::npos);
  EXPECT_LT(right, left);
  EXPECT_TRUE(seam.script.Messages().empty());

  // A folder that cannot be written: kIdsCannotSaveFile with the name, and
  // the system's reason below it.
  const auto blocked = dir / "no" / "points.txt";
  seam.script.files.push_back({true, blocked.string(), 1});
  w->RunCommand(kCmCrossingPoints);
  EXPECT_EQ(seam.script.LastText(),
            "Error: Unable to save file " + blocked.string() + "\npoints.txt: " + io::SystemReason(ENOENT));

  // Save As, first entry: the measured and the model anomaly side by side.
  seam.script.files.push_back({true, (dir / "table.txt").string(), 1});
  w->RunCommand(kCmSaveAs);
  const std::string table = ReadBytes(dir / "table.txt");
  EXPECT_EQ(table.rfind("--- Observed Data - Model Profile ---\r\n  -150.000  900.0  -200.000", 0), 0u)
      << table.substr(0, 80);
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), w->modelCurve.Count() + 1);
  // A PNG of the client area.
  seam.script.files.push_back({true, (dir / "plot.png").string(), 2});
  w->RunCommand(kCmSaveAs);
  const QImage image((dir / "plot.png").c_str());
  EXPECT_EQ(image.size(), QSize(w->ClientRect().right, w->ClientRect().bottom));

  // The printed page: the whole drawing, without the selection's outline.
  QTest::keyClick(w.get(), Qt::Key_Tab);
  ASSERT_EQ(w->selection.Count(), 1);
  EXPECT_EQ(w->PrintExtent().width, w->plotLayout.plotWidth);
  EXPECT_EQ(w->PrintExtent().height, w->plotLayout.plotHeight);
  QImage page(w->plotLayout.plotWidth, w->plotLayout.plotHeight, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    PainterDrawContext dc(painter);
    PrintingFlag = true;
    w->Paint(dc, false, {0, 0, page.width(), page.height()});
    PrintingFlag = false;
  }
  int red = 0, black = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      red += page.pixel(x, y) == kRed;
      black += page.pixel(x, y) == kBlack;
    }
  EXPECT_EQ(red, 0);
  EXPECT_GT(black, 1000);
  const std::string pdf = (dir / "page.pdf").string();
  PdfApp app(pdf);
  seam.script.dialogs.push_back([](ui::ModalDialog& d) { d.Press(ui::kIdOk); });
  w->RunCommand(kCmPrint);
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  std::filesystem::remove_all(dir);
}

}  // namespace
