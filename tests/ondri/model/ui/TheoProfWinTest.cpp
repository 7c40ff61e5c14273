// The theoretical-profile window: its plot, the step commands, the pointer
// read-outs and block picking, its table and images, and its printout.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ondri/data/ProcessData.h"
#include "ondri/model/ModelRecords.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/TheoProfWin.h"
#include "platform/ui/Interaction.h"
#include "tests/ondri/model/ui/PlotWinTestSupport.h"
#include "tests/support/TempDir.h"

using namespace plottest;

namespace {

constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// Four chrons: 10, 15, 5 and 12 km wide at 20 mm/yr (normal, reversed,
// normal, reversed).
void LoadTimeScale() {
  struct Row {
    const char* name;
    double young, old;
    uint8_t polarity;
  };
  for (const Row& r : {Row{"C0n", 0, 1, 0}, {"C1r", 1, 2.5, 1}, {"C2n", 2.5, 3, 0}, {"C3r", 3, 4.2, 1}}) {
    auto* c = new TimeScaleChron{};
    CopyChronName(c->name, r.name);
    c->youngAge = r.young;
    c->oldAge = r.old;
    c->polarity = r.polarity;
    TimeScaleList.Append(c);
  }
}

TheoParams Params() {
  TheoParams p;
  CopyChronName(p.lastChron, "C0n");
  CopyChronName(p.oldestChron, "C3r");
  p.resolution = 0.5;  // 2 pixels a km
  return p;
}

class TheoWindow : public ::testing::Test {
 protected:
  void SetUp() override { LoadTimeScale(); }
  void TearDown() override { ClearProjectLists(); }
  std::unique_ptr<TheoProfWin> Open(const TheoParams& p, int width = 300, int height = 700) {
    auto w = std::make_unique<TheoProfWin>(p);
    w->resize(width, height);
    w->Create();
    QCoreApplication::processEvents();
    w->UpdateWindow();
    return w;
  }
  ui::ScopedScript seam;
};

TEST_F(TheoWindow, DrawsTheAnomalyOverItsBlocks) {
  auto w = Open(Params());
  ASSERT_EQ(w->state, 0);
  const SectionPlotLayout& l = w->plotLayout;
  EXPECT_EQ(l.plotWidth, 86);  // 42 km at 0.5 km, plus one pixel
  EXPECT_EQ(l.originX, -1);
  ASSERT_EQ(w->GetScroller()->XRange(), 0);  // all in view
  ASSERT_EQ(w->GetScroller()->YRange(), 0);
  const QImage& img = w->Surface();
  // Blocks from 4 to 4.5 km deep, black for normal and white for reversed.
  const int y = l.SectionY(-4.25);
  EXPECT_EQ(img.pixel(l.X(5), y), kBlack);
  EXPECT_EQ(img.pixel(l.X(17), y), kWhite);
  EXPECT_EQ(img.pixel(l.X(27), y), kBlack);
  EXPECT_EQ(img.pixel(l.X(36), y), kWhite);
  EXPECT_EQ(img.pixel(l.X(36), l.SectionY(-4)), kBlack);  // its outline
  EXPECT_EQ(img.pixel(l.X(36), l.SectionY(-3.8)), kWhite);
  // The curve through every sample (0 km lies at x -1, the drawing's edge),
  // and nothing right of the plot.
  for (auto* n = w->modelCurve.head->next; n; n = n->next)
    EXPECT_EQ(img.pixel(l.X(n->data->x), l.AnomalyY(n->data->value)), kBlack) << n->data->x;
  EXPECT_EQ(img.pixel(200, l.zeroLineY), kWhite);
  EXPECT_EQ(img.pixel(80, l.zeroLineY), kBlack);

  // A model that could not be built leaves the window empty.
  TheoParams bad = Params();
  bad.resolution = 1e-300;
  auto empty = Open(bad);
  EXPECT_EQ(empty->state, 1);
  EXPECT_EQ(empty->GetScroller(), nullptr);
  const QImage& blank = empty->Surface();
  for (int x = 0; x < blank.width(); x += 7)
    for (int yy = 0; yy < blank.height(); yy += 7) ASSERT_EQ(blank.pixel(x, yy), kWhite) << x << "," << yy;
}

TEST_F(TheoWindow, StepCommandsRebuildOrBeep) {
  struct Case {
    const char* what;
    double rate, obliquity;
    int command;
    bool refused;
    double rateAfter, obliquityAfter;
  };
  const Case cases[] = {
      {"-0.5 at 0.5 mm/yr", 0.5, 90, kCmVelMinus05, true, 0.5, 90},
      {"-0.1 at 0.5 mm/yr", 0.5, 90, kCmVelMinus01, false, 0.4, 90},
      {"+10 mm/yr", 20, 90, kCmVelPlus10, false, 30, 90},
      {"+10 deg at 145", 20, 145, kCmOblPlus10, false, 20, 155},
      {"+1 deg at 150", 20, 150, kCmOblPlus1, true, 20, 150},
      {"-10 deg at 30", 20, 30, kCmOblMinus10, true, 20, 30},
      {"-1 deg at 31", 20, 31, kCmOblMinus1, false, 20, 30},
      {"-1 A/m at 1 A/m", 20, 90, kCmMagMinus1, true, 20, 90},
  };
  for (const Case& c : cases) {
    TheoParams p = Params();
    p.rate = c.rate;
    p.obliquity = c.obliquity;
    p.magnetization = 1;
    auto w = Open(p);
    seam.script.Reset();
    const int width = w->plotLayout.plotWidth;
    w->RunCommand(c.command);
    EXPECT_EQ(seam.script.beeps, c.refused ? 1 : 0) << c.what;
    EXPECT_NEAR(w->params.rate, c.rateAfter, 1e-12) << c.what;
    EXPECT_EQ(w->params.obliquity, c.obliquityAfter) << c.what;
    EXPECT_EQ(w->state, 0) << c.what;
    if (c.command == kCmVelPlus10) {
      // Laid out again: 63 km at 0.5 km.
      EXPECT_EQ(w->plotLayout.plotWidth, 128) << c.what;
    } else if (c.refused) {
      EXPECT_EQ(w->plotLayout.plotWidth, width) << c.what;
    }
  }
  // +1 A/m on every block, not on the parameters; the next rate step goes
  // back to the typed magnetization.
  auto w = Open(Params());
  w->RunCommand(kCmMagPlus1);
  for (auto* b = w->blocks.head; b; b = b->next) EXPECT_EQ(b->data->magnetization, 6);
  w->RunCommand(kCmVelPlus01);
  for (auto* b = w->blocks.head; b; b = b->next) EXPECT_EQ(b->data->magnetization, 5);
}

// A rate step that made the profile too long for the resolution showed its
// progress and left the rate as it was without a word: it is refused before
// anything is built, in the forward model's words, with a step that would do.
TEST_F(TheoWindow, AStepTheResolutionCannotSampleSaysSo) {
  TheoParams p = Params();
  p.rate = 0.5;          // 1.05 km
  p.resolution = 1e-4;   // 10,500 samples
  auto w = Open(p);
  ASSERT_EQ(w->state, 0);
  const int32_t samples = w->modelCurve.Count();
  seam.script.Reset();
  w->RunCommand(kCmVelPlus50);  // 106.05 km: more than a million samples
  const std::string prefix = "Error: Model resolution is too fine for this profile: the finest it allows is ";
  ASSERT_EQ(seam.script.Messages().size(), 1u);
  const std::string text = seam.script.Messages()[0];
  ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
  ASSERT_EQ(text.substr(text.size() - 3), " km") << text;
  EXPECT_EQ(seam.script.shown.back().caption, "Ondri");
  EXPECT_EQ(seam.script.beeps, 0);
  EXPECT_EQ(w->params.rate, 0.5);
  EXPECT_EQ(w->state, 0);
  EXPECT_EQ(w->modelCurve.Count(), samples);

  // The step named samples the stepped profile in a million steps at most;
  // the next finer one of three significant digits does not.
  const double finest = std::stod(text.substr(prefix.size(), text.size() - 3 - prefix.size()));
  const double length = 50.5 * 4.2 * 0.5;
  const double unit = std::pow(10.0, std::floor(std::log10(finest)) - 2);
  EXPECT_LE(length / finest, 1e6);
  EXPECT_GT(length / (finest - unit), 1e6);

  // A refusal of another kind after it only beeps.
  seam.script.Reset();
  for (int k = 0; k < 5; ++k) w->RunCommand(kCmMagMinus1);  // 5 A/m down to 1, then refused
  EXPECT_EQ(seam.script.beeps, 1);
  EXPECT_TRUE(seam.script.Messages().empty());
}

// A rate step down that leaves the profile shorter than the resolution
// would sample it once: refused the same way, with the coarsest step.
TEST_F(TheoWindow, AStepThatLeavesTheProfileShorterThanTheResolutionSaysSo) {
  TheoParams p = Params();  // 42 km at 20 mm/yr
  p.resolution = 30;
  auto w = Open(p);
  ASSERT_EQ(w->state, 0);
  seam.script.Reset();
  w->RunCommand(kCmVelMinus10);  // 21 km
  EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{"Error: Model resolution is too coarse for this "
                                                             "profile: the coarsest it allows is 21 km"});
  EXPECT_EQ(w->params.rate, 20);
  EXPECT_EQ(w->state, 0);
  seam.script.Reset();
  w->RunCommand(kCmVelMinus5);  // 31.5 km
  EXPECT_TRUE(seam.script.Messages().empty());
  EXPECT_EQ(w->params.rate, 15);
  EXPECT_DOUBLE_EQ(w->xMax, 31.5);
}

TEST_F(TheoWindow, ReadsOutThePointerAndPicksBlocks) {
  ReadOutFields fields;
  auto w = Open(Params());
  const SectionPlotLayout& l = w->plotLayout;
  QTest::mouseMove(w->viewport(), QPoint(l.X(20), l.zeroLineY));
  EXPECT_EQ(fields.Status(0), "T =   2.00 Ma");  // 2 x / rate
  EXPECT_EQ(fields.Status(1), "x =   20.0 Km");
  EXPECT_EQ(fields.Status(2), "dT =   0.0 nT");
  QTest::mouseMove(w->viewport(), QPoint(l.X(20), l.SectionY(-4.25)));
  EXPECT_EQ(fields.Status(2), "Depth =     4.2 km");
  // Right of the profile's end all three go.
  QTest::mouseMove(w->viewport(), QPoint(l.X(43), l.zeroLineY));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(fields.Status(k), "") << k;

  // A click on the reversed block C1r shows it on the control bar.
  QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, QPoint(l.X(17), l.SectionY(-4.25)));
  EXPECT_EQ(w->selectedBlock, 1);
  EXPECT_EQ(ChronGadget->Text(), "C1r");
  EXPECT_EQ(MagnetizationGadget->Text(), "M = 5 A/m");
  EXPECT_EQ(ObliquityGadget->Text(), "Obl = 90\u00B0");
  EXPECT_EQ(VelocityGadget->Text(), "v = 20.00 mm/yr");
  EXPECT_EQ(seam.script.beeps, 0);
  // A click beside every block: a beep and blank read-outs, the pick kept.
  QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, QPoint(l.X(17), l.SectionY(-3.7)));
  EXPECT_EQ(seam.script.beeps, 1);
  EXPECT_EQ(ChronGadget->Text(), "");
  EXPECT_EQ(VelocityGadget->Text(), "");
  EXPECT_EQ(w->selectedBlock, 1);
  // The focus brings the pick back; losing it blanks the bars.
  QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(w.get(), &in);
  EXPECT_EQ(ChronGadget->Text(), "C1r");
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(w.get(), &out);
  EXPECT_EQ(ChronGadget->Text(), "");
  EXPECT_EQ(ObliquityGadget->Text(), "");
  EXPECT_EQ(fields.Status(0), "");
}

TEST_F(TheoWindow, SavesItsTableAndImagesAndPrintsTheWholePlot) {
  const std::filesystem::path dir = TestTempDir("theowin");
  auto w = Open(Params(), 60, 80);  // smaller than the plot: it scrolls
  const auto table = dir / "profile.txt";
  seam.script.files.push_back({true, table.string(), 1});
  w->RunCommand(kCmSaveAs);
  const std::string text = ReadBytes(table);
  EXPECT_EQ(text.rfind("--- Observed Data - Model Profile ---\r\n", 0), 0u);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), w->modelCurve.Count() + 1);
  EXPECT_NE(text.find("    10.000"), std::string::npos);
  EXPECT_EQ(seam.script.shown.back().filter,
            "Magnetic Anomalies Table (*.txt)|*.txt|PNG Image (*.png)|*.png|BMP Image (*.bmp)|*.bmp|");

  seam.script.files.push_back({true, (dir / "plot.bmp").string(), 3});
  w->RunCommand(kCmSaveAs);
  EXPECT_TRUE(IsBmp(ReadBytes(dir / "plot.bmp")));
  const QImage image((dir / "plot.bmp").c_str());
  EXPECT_EQ(image.size(), QSize(w->ClientRect().right, w->ClientRect().bottom));

  const std::string pdf = (dir / "page.pdf").string();
  PdfApp app(pdf);
  EXPECT_EQ(w->PrintExtent().width, w->plotLayout.plotWidth);
  EXPECT_EQ(w->PrintExtent().height, w->plotLayout.plotHeight);
  seam.script.dialogs.push_back([](ui::ModalDialog& d) { d.Press(ui::kIdOk); });
  w->RunCommand(kCmPrint);
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  EXPECT_TRUE(seam.script.Messages().empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
