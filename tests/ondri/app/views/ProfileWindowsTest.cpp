// The ship-track and projected-data profile windows: their curves fitted to
// the window, the axes and ticks, the read-outs under the pointer, the
// printed labels, and Save As and Print.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "ondri/app/views/NgdcProfileWin.h"
#include "ondri/app/views/ProjectedProfileWin.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"
#include "ondri/model/ui/CommandIds.h"
#include "platform/ui/Interaction.h"
#include "tests/ondri/model/ModelTestSupport.h"
#include "tests/ondri/model/ui/PlotWinTestSupport.h"
#include "tests/support/TempDir.h"

using namespace plottest;
using modeltest::EquatorDatum;
using modeltest::EquatorHalf;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000;

class ProfileWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int k : {3, 7, 8}) {
      savedPens[k] = ProjectPens[k];
      ProjectPens[k] = PenRecord{1, RgbColor(255, 0, 0)};
    }
  }
  void TearDown() override {
    for (int k : {3, 7, 8}) ProjectPens[k] = savedPens[k];
    data.Clear();
  }
  // A datum at signed distance x km from the origin of the equator halves,
  // whose distance along the track is |x|.
  void Add(double x, double anomaly, double depth, int32_t kp) { data.Append(EquatorDatum(x, anomaly, depth, kp)); }
  template <class W>
  static std::unique_ptr<W> Show(std::unique_ptr<W> w) {
    w->resize(400, 200);
    w->Create();
    QCoreApplication::processEvents();
    w->UpdateWindow();
    return w;
  }
  std::unique_ptr<NgdcProfileWin> Track(int32_t kind) {
    return Show(std::make_unique<NgdcProfileWin>(data, kind));
  }
  template <class W>
  std::unique_ptr<W> Projected() {
    return Show(std::make_unique<W>(data, EquatorHalf(0, -1, 30, 10), EquatorHalf(0, +1, 30, 10)));
  }
  static bool RedInColumn(const QImage& img, int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
      if (img.pixel(x, y) == kRed) return true;
    return false;
  }
  // The pointer onto `p` of the window: by way of a neighbouring pixel, since a
  // pointer already there (the last test's window stood at the same place)
  // does not move.
  static void PointAt(Window& w, QPoint p) {
    QTest::mouseMove(w.viewport(), p + QPoint(1, 1));
    QTest::mouseMove(w.viewport(), p);
  }
  static bool Blank(const QImage& img) {
    for (int x = 0; x < img.width(); x += 4)
      for (int y = 0; y < img.height(); y += 4)
        if (img.pixel(x, y) != kWhite) return false;
    return true;
  }

  ui::ScopedScript seam;
  List<ShipTrackDatum> data;
  PenRecord savedPens[9];
};

TEST_F(ProfileWindows, ShipTrackMagneticProfileRoundsItsAxisAndReadsOut) {
  // 0..40 km over 400 pixels; 12..57 nT gives the axis 10..70 nT over 200.
  for (auto [x, a] : {std::pair{0.0, 12.0}, {10, 40}, {20, 40}, {30, 57}, {40, 57}}) Add(x, a, 4000, 20);
  auto w = Track(TrackProfile::kAnomaly);
  EXPECT_EQ(w->valueMin, 10);
  EXPECT_EQ(w->valueMax, 70);
  EXPECT_EQ(w->Surface().pixel(150, 100), kRed);  // 10..20 km at 40 nT
  EXPECT_EQ(w->Surface().pixel(350, 43), kRed);   // 30..40 km at 57 nT

  const Painting screen = PaintWindow(*w, false);
  for (const char* label : {"   50", "   5", "  35"}) EXPECT_TRUE(screen.Find(label)) << label;
  EXPECT_FALSE(screen.Find("   10"));  // the axis bottom has no tick
  EXPECT_FALSE(screen.Find("  40"));   // nor the last distance

  ReadOutFields fields;
  PointAt(*w, QPoint(200, 100));
  EXPECT_EQ(fields.Status(2), "    20 Km");
  EXPECT_EQ(fields.Status(3), "dT =  40.0 nT");

  w.reset();
  data.Clear();
  for (auto [x, a] : {std::pair{0.0, -23.0}, {10, 57}}) Add(x, a, 4000, 20);
  auto wide = Track(TrackProfile::kAnomaly);
  EXPECT_EQ(wide->valueMin, -30);
  EXPECT_EQ(wide->valueMax, 70);
}

TEST_F(ProfileWindows, ShipTrackBathymetryJoinsTheDataAroundAMissingDepth) {
  // Depths 4000, missing, 3000, 3000 m: axis 0 down to -4100 m.
  for (auto [x, depth] : {std::pair{0.0, 4000.0}, {10, 999999}, {20, 3000}, {30, 3000}}) Add(x, 0, depth, 20);
  auto w = Track(TrackProfile::kDepth);
  ASSERT_EQ(w->count, 3);
  EXPECT_EQ(w->valueMin, -4100);
  // Across 10 km, where the missing datum was, the line runs from 4000 m to 3000 m.
  EXPECT_TRUE(RedInColumn(w->Surface(), 133, 165, 176));
  ReadOutFields fields;
  PointAt(*w, QPoint(0, 100));
  EXPECT_EQ(fields.Status(3), "depth = -2050.0 m");

  // No depth at all: nothing drawn, nothing read out.
  w.reset();
  data.Clear();
  Add(0, 0, 999999, 20);
  Add(10, 0, 999999, 20);
  auto none = Track(TrackProfile::kDepth);
  EXPECT_TRUE(Blank(none->Surface()));
  fields.SetAll("kept");
  PointAt(*none, QPoint(100, 100));
  EXPECT_EQ(fields.Status(3), "kept");
}

TEST_F(ProfileWindows, PrintedShipTrackProfilesCarryTheirTitleAndUnit) {
  struct Case {
    int32_t kind;
    const char* title;
    const char* unit;  // null: none
  };
  for (auto [x, a] : {std::pair{0.0, 12.0}, {40, 57}}) Add(x, a, 3000, 40);
  for (const Case c : {Case{TrackProfile::kAnomaly, "Magnetic Profile", "nT"},
                       Case{TrackProfile::kDepth, "Bathymetric Profile", "m"},
                       Case{TrackProfile::kKp, "Kp Index Profile", nullptr}}) {
    auto w = Track(c.kind);
    const Painting page = PaintWindow(*w, true);
    ASSERT_TRUE(page.Find(c.title)) << c.title;
    EXPECT_EQ(page.Find(c.title)->y, 10);
    EXPECT_EQ(page.Find(c.title)->fontHeight, 30);
    EXPECT_TRUE(page.Find("Km"));
    for (const char* unit : {"nT", "m"})
      EXPECT_EQ(page.Find(unit) != nullptr, c.unit && std::string(c.unit) == unit) << c.title << " " << unit;
    EXPECT_FALSE(PaintWindow(*w, false).Find(c.title));
  }
  ReadOutFields fields;
  auto kp = Track(TrackProfile::kKp);
  PointAt(*kp, QPoint(100, 100));
  EXPECT_EQ(fields.Status(3), "Kp = 45");
}

TEST_F(ProfileWindows, ProjectedKpProfileRunsBothWaysFromTheOrigin) {
  // -60..60 km over 400 pixels; Kp 0..90 over 200.
  Add(-60, 0, 4000, 20);
  Add(-20, 0, 4000, 40);
  Add(20, 0, 5000, 40);
  Add(60, 0, 5000, 60);
  auto w = Projected<KpiProfileWin>();
  EXPECT_NEAR(w->xMin, -60, 1e-6);
  EXPECT_NEAR(w->xMax, 60, 1e-6);
  EXPECT_EQ(w->Surface().pixel(200, 111), kRed);  // Kp 40 from -20 to 20 km

  const Painting screen = PaintWindow(*w, false);
  for (const char* label : {"80", "10", "   0", "  50", " -10", " -50"}) EXPECT_TRUE(screen.Find(label)) << label;
  for (const char* label : {"90", " 0", "  60", " -60"}) EXPECT_FALSE(screen.Find(label)) << label;
  const Painting page = PaintWindow(*w, true);
  ASSERT_TRUE(page.Find("Kp Index Profile"));
  EXPECT_EQ(page.Find("Kp Index Profile")->y, 50);
  EXPECT_TRUE(page.Find("Km"));
  EXPECT_FALSE(page.Find("m"));

  ReadOutFields fields;
  PointAt(*w, QPoint(100, 100));
  EXPECT_EQ(fields.Status(2), "   -30 Km");
  EXPECT_EQ(fields.Status(3), "Kp = 45");
}

TEST_F(ProfileWindows, ProjectedBathymetryHangsFromSeaLevel) {
  Add(-60, 0, 4000, 20);
  Add(-20, 0, 4000, 20);
  Add(20, 0, 5000, 20);
  Add(60, 0, 5000, 20);
  auto w = Projected<BatProfileWin>();
  EXPECT_EQ(w->valueMin, -5100);
  EXPECT_EQ(w->Surface().pixel(60, 157), kRed);  // 4000 m from -60 to -20 km
  const Painting page = PaintWindow(*w, true);
  ASSERT_TRUE(page.Find("Bathymetric Profile"));
  EXPECT_EQ(page.Find("Bathymetric Profile")->y, 10);
  EXPECT_TRUE(page.Find("m"));
  EXPECT_TRUE(page.Find("-1000"));
  ReadOutFields fields;
  PointAt(*w, QPoint(100, 100));
  EXPECT_EQ(fields.Status(2), "   -30 Km");
  EXPECT_EQ(fields.Status(3), "depth = 2550.0 m");

  // Without any depth the window draws, reads out, saves and prints nothing.
  w.reset();
  data.Clear();
  Add(-20, 0, 999999, 20);
  Add(20, 0, 999999, 20);
  auto none = Projected<BatProfileWin>();
  EXPECT_TRUE(Blank(none->Surface()));
  fields.SetAll("kept");
  PointAt(*none, QPoint(100, 100));
  EXPECT_EQ(fields.Status(3), "kept");
  none->RunCommand(kCmSaveAs);
  none->RunCommand(kCmPrint);
  EXPECT_TRUE(seam.script.shown.empty());
}

TEST_F(ProfileWindows, EachWindowSavesItsImageAndPrints) {
  const std::filesystem::path dir = TestTempDir("profiles");
  Add(-20, 30, 4000, 20);
  Add(20, 60, 5000, 40);
  const std::string pdf = (dir / "page.pdf").string();
  PdfApp app(pdf);
  std::unique_ptr<PlotWin> windows[] = {Track(TrackProfile::kAnomaly), Projected<KpiProfileWin>(),
                                        Projected<BatProfileWin>()};
  int k = 0;
  for (auto& w : windows) {
    const std::filesystem::path png = dir / ("w" + std::to_string(k++) + ".png");
    seam.script.files.push_back({true, png.string(), 1});
    w->RunCommand(kCmSaveAs);
    const QImage saved(png.c_str(), "PNG");
    EXPECT_EQ(saved.size(), QSize(400, 200)) << png;
    seam.script.dialogs.push_back([](ui::ModalDialog& d) { d.Press(ui::kIdOk); });
    std::filesystem::remove(pdf);
    w->RunCommand(kCmPrint);
    EXPECT_GT(std::filesystem::file_size(pdf), 0u) << png;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
