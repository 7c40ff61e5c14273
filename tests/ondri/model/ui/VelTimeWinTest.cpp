// The velocity-model window: bars, circles and the mid-point line fitted to
// the window, the ticks, the read-out, the printed page, and an empty window
// for a project without a model.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <filesystem>
#include <memory>

#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/VelTimeWin.h"
#include "platform/ui/Interaction.h"
#include "tests/ondri/model/ModelTestSupport.h"
#include "tests/ondri/model/ui/PlotWinTestSupport.h"
#include "tests/support/TempDir.h"

using namespace plottest;
using modeltest::AddChron;

namespace {

constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000;

class VelWindow : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    savedPen = ProjectPens[4];
    ProjectPens[4] = PenRecord{1, RgbColor(255, 0, 0)};
    // 0..20 Ma over 400 pixels, 0..50 mm/yr over 200: 20 pixels a Myr, 4 a mm/yr.
    AddChron("C1n", 0, 4, 40);
    AddChron("C2n", 4, 10, 30);
    AddChron("C3n", 10, 20, 20);
    GlobalParameters.Last_Chron = "C1n";
  }
  void TearDown() override {
    ProjectPens[4] = savedPen;
    ModelTest::TearDown();
  }
  static std::unique_ptr<VelTimeWin> Open(double extent) {
    auto w = std::make_unique<VelTimeWin>(extent);
    w->resize(400, 200);
    w->Create();
    QCoreApplication::processEvents();
    w->UpdateWindow();
    return w;
  }

  ui::ScopedScript seam;
  PenRecord savedPen;
};

TEST_F(VelWindow, DrawsEachChronAsABarAtItsRateJoinedAtTheMidAges) {
  auto w = Open(1000);
  ASSERT_EQ(w->chronRates.Count(), 3);
  const QImage& img = w->Surface();
  EXPECT_EQ(img.pixel(20, 40), kBlack);   // C1n's bar, 0..4 Ma at 40 mm/yr
  EXPECT_EQ(img.pixel(250, 120), kBlack); // C3n's bar, 10..20 Ma at 20 mm/yr
  EXPECT_EQ(img.pixel(0, 43), kBlack);    // its end tick on the rate axis
  EXPECT_EQ(img.pixel(43, 40), kBlack);   // the circle round C1n's mid point (40, 40)
  EXPECT_EQ(img.pixel(90, 60), kRed);     // the line from (40, 40) to (140, 80)
  EXPECT_EQ(img.pixel(220, 100), kRed);   // and on to (300, 120)
  EXPECT_EQ(img.pixel(300, 199), kBlack); // the time axis on the bottom edge
  EXPECT_EQ(img.pixel(300, 150), kWhite);

  const Painting screen = PaintWindow(*w, false);
  for (const char* label : {"   40", "   10", "   5", "  15"}) EXPECT_TRUE(screen.Find(label)) << label;
  EXPECT_FALSE(screen.Find("   50"));  // no tick at the axis top
  EXPECT_FALSE(screen.Find("  20"));   // nor at its right end
  EXPECT_FALSE(screen.Find("Velocity Model"));
  const Painting page = PaintWindow(*w, true);
  ASSERT_TRUE(page.Find("Velocity Model"));
  EXPECT_EQ(page.Find("Velocity Model")->fontHeight, 30);
  EXPECT_TRUE(page.Find("Ma"));
  EXPECT_TRUE(page.Find("mm/yr"));

  ReadOutFields fields;
  QTest::mouseMove(w->viewport(), QPoint(100, 100));
  EXPECT_EQ(fields.Status(2), "  5.0 Ma");
  EXPECT_EQ(fields.Status(3), "v =  25.0 mm/yr");
}

TEST_F(VelWindow, ShowsOnlyTheChronsThatCoverTheExtent) {
  // 4 Myr at 40 mm/yr lays 80 km on one side: extent 80 needs C1n alone.
  auto w = Open(80);
  ASSERT_EQ(w->chronRates.Count(), 1);
  // Its old age 4 rounds to the axis start: the axis gets 10 Myr, 40 pixels each.
  EXPECT_EQ(w->maxAge, 10);
  EXPECT_EQ(w->Surface().pixel(100, 40), kBlack);
  EXPECT_EQ(w->Surface().pixel(160, 42), kBlack);  // the bar's end tick at 4 Ma
  for (int x = 170; x < 400; x += 3)
    for (int y = 0; y < 180; y += 3) ASSERT_EQ(w->Surface().pixel(x, y), kWhite) << x << "," << y;
}

TEST_F(VelWindow, WithoutAModelTheWindowStaysEmptyAndIgnoresItsCommands) {
  const std::filesystem::path dir = TestTempDir("velwin");
  for (const char* last : {"C9n", "C2n"}) {
    seam.script.Reset();
    GlobalParameters.Last_Chron = last;
    // C2n unmagnetized: nothing to draw from.
    VelocityModelList.GetAt(1)->magnetization = 0;
    auto w = Open(1000);
    ASSERT_EQ(w->noModel, 1) << last;
    const QImage& img = w->Surface();
    for (int x = 0; x < 400; x += 4)
      for (int y = 0; y < 200; y += 4) ASSERT_EQ(img.pixel(x, y), kWhite) << last << " " << x << "," << y;
    ReadOutFields fields;
    fields.SetAll("kept");
    QTest::mouseMove(w->viewport(), QPoint(100, 100));
    EXPECT_EQ(fields.Status(2), "kept");
    seam.script.files.push_back({true, (dir / "vel.png").string(), 1});
    w->RunCommand(kCmSaveAs);
    w->RunCommand(kCmPrint);
    EXPECT_TRUE(seam.script.shown.empty()) << last;
    EXPECT_FALSE(std::filesystem::exists(dir / "vel.png"));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
