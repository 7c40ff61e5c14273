// The magnetic profile window: its plot fitted to the window, the read-out
// under the pointer, the spike-filter dialog, Update Project to the project
// window, its image and its printout.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/MagProfileWin.h"
#include "ondri/model/ui/SetThresholdDlg.h"
#include "platform/ui/Interaction.h"
#include "tests/ondri/model/ModelTestSupport.h"
#include "tests/ondri/model/ui/PlotWinTestSupport.h"
#include "tests/support/FailingAllocations.h"
#include "tests/support/TempDir.h"

using namespace plottest;
using modeltest::EquatorDatum;
using modeltest::EquatorHalf;

namespace {

constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000;

// The project window as far as Update Project needs it: takes the values
// into ProjDataList by position, or refuses them.
struct ProjectStub : Window {
  ProjectStub() {
    OnMessage(kWmUpdateFilteredProfile, [this](uintptr_t, intptr_t lParam) -> intptr_t {
      auto* values = reinterpret_cast<List<FilteredValue>*>(lParam);
      ++sends;
      received.clear();
      for (const Node<FilteredValue>* n = values->head; n; n = n->next) {
        const double value = n->data->value;  // a packed field: read by value
        received.push_back(value);
      }
      if (!accept) return 0;
      CopyFilteredAnomalies(*values);
      return 1;
    });
  }
  bool accept = true;
  int sends = 0;
  std::vector<double> received;
};

class MagWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearProjectLists();
    savedPen = ProjectPens[3];
    ProjectPens[3] = PenRecord{1, RgbColor(255, 0, 0)};
    dir = TestTempDir("magwin");
  }
  void TearDown() override {
    ProjectPens[3] = savedPen;
    SetProjectWindowLink(nullptr);
    data.Clear();
    ClearProjectLists();
    std::filesystem::remove_all(dir);
  }
  static void Fill(List<ShipTrackDatum>& list, std::initializer_list<std::pair<double, double>> samples) {
    for (auto [x, anomaly] : samples) list.Append(EquatorDatum(x, anomaly));
  }
  std::unique_ptr<MagProfileWin> Open(List<ShipTrackDatum>& list, bool sorted, int width = 400, int height = 220) {
    auto w = std::make_unique<MagProfileWin>(list, EquatorHalf(0, -1, 30, 10), EquatorHalf(0, +1, 30, 10), sorted);
    w->resize(width, height);
    w->Create();
    QCoreApplication::processEvents();
    w->UpdateWindow();
    return w;
  }
  static std::vector<double> Values(const MagProfileWin& w) {
    std::vector<double> v;
    for (const ProfilePoint& s : w.samples) v.push_back(s.value);
    return v;
  }
  static bool UpdateEnabled(MagProfileWin& w) { return ResolveCommandState({&w}, kCmUpdateProject).Enabled(); }
  // Types each text into the filter dialog and presses OK.
  void TypeFilterSizes(std::vector<std::string> texts) {
    seam.script.dialogs.push_back([texts](ui::ModalDialog& d) {
      auto& dialog = dynamic_cast<SetThresholdDlg&>(d);
      for (const std::string& t : texts) {
        dialog.sizeEdit->setText(QString::fromStdString(t));
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
      }
    });
  }

  ui::ScopedScript seam;
  List<ShipTrackDatum> data;
  PenRecord savedPen;
  std::filesystem::path dir;
};

TEST_F(MagWindow, DrawsTheProfileFittedToTheWindowAndReadsOutThePointer) {
  // -40..60 km and -50..150 nT: axis -60..160 nT; 4 pixels a km, 1 a nT.
  Fill(data, {{-40, 50}, {-20, 50}, {0, -50}, {20, 150}, {60, 150}});
  data.GetAt(2)->gap = 1;  // no line from 0 km to 20 km
  auto w = Open(data, false);
  ASSERT_EQ(w->count, 5);
  EXPECT_EQ(w->anomalyMin, -60);
  EXPECT_EQ(w->anomalyMax, 160);
  const QImage& img = w->Surface();
  EXPECT_EQ(img.pixel(40, 110), kRed);   // -40 .. -20 km at 50 nT
  EXPECT_EQ(img.pixel(100, 135), kRed);  // down to 0 km at -50 nT
  EXPECT_EQ(img.pixel(156, 205), kRed);
  EXPECT_EQ(img.pixel(300, 10), kRed);   // 20 .. 60 km at 150 nT
  for (int y = 0; y < 220; ++y) ASSERT_NE(img.pixel(200, y), kRed) << y;  // the gap
  EXPECT_EQ(img.pixel(300, 160), kBlack);  // the zero line
  EXPECT_EQ(img.pixel(0, 30), kBlack);     // the anomaly axis
  EXPECT_EQ(img.pixel(3, 60), kBlack);     // the 100 nT tick
  EXPECT_EQ(img.pixel(3, 30), kWhite);
  EXPECT_EQ(img.pixel(280, 157), kBlack);  // the 30 km tick across the zero line
  EXPECT_EQ(img.pixel(280, 150), kWhite);

  // Ticks every 10 km both ways from 0, anomaly labels every 100 nT.
  const Painting screen = PaintWindow(*w, false);
  for (const char* label : {"   0", "  50", " -10", " -30", "  100", "    0"})
    EXPECT_TRUE(screen.Find(label)) << label;
  EXPECT_FALSE(screen.Find(" -50"));  // not beyond the profile's ends
  EXPECT_FALSE(screen.Find("  60"));
  EXPECT_FALSE(screen.Find("Magnetic Profile"));

  ReadOutFields fields;
  QTest::mouseMove(w->viewport(), QPoint(164, 60));
  EXPECT_EQ(fields.Status(2), "     1 Km");
  EXPECT_EQ(fields.Status(3), "dT = 100.0 nT");
  QTest::mouseMove(w->viewport(), QPoint(399, 219));
  EXPECT_EQ(fields.Status(2), "    60 Km");
  EXPECT_EQ(fields.Status(3), "dT = -59.0 nT");
}

TEST_F(MagWindow, ProfilesWithoutDataOrWithoutASpanStayDrawableAndReadable) {
  ReadOutFields fields;
  // No data: nothing drawn, the read-outs left as they are.
  auto empty = Open(data, true);
  const QImage& blank = empty->Surface();
  for (int x = 0; x < blank.width(); x += 5)
    for (int y = 0; y < blank.height(); y += 5) ASSERT_EQ(blank.pixel(x, y), kWhite) << x << "," << y;
  fields.SetAll("kept");
  QTest::mouseMove(empty->viewport(), QPoint(100, 100));
  EXPECT_EQ(fields.Status(2), "kept");
  EXPECT_EQ(fields.Status(3), "kept");
  empty.reset();  // one top-level window at a time: the pointer goes to it

  // One sample (no distance span) and a constant profile after filtering (no
  // anomaly span): the scales are widened, never divided by zero.
  Fill(data, {{5, 42}});
  auto one = Open(data, false);
  EXPECT_EQ(one->Surface().pixel(0, 100), kBlack);  // the axis is drawn
  QTest::mouseMove(one->viewport(), QPoint(200, 0));
  EXPECT_EQ(fields.Status(2), "     5 Km");
  EXPECT_EQ(fields.Status(3), "dT =  50.0 nT");
  one.reset();

  data.Clear();
  Fill(data, {{5, 7}, {15, 7}, {25, 7}});
  auto flat = Open(data, false);
  TypeFilterSizes({"3"});
  flat->RunCommand(kCmSpikeFilter);
  flat->UpdateWindow();
  QTest::mouseMove(flat->viewport(), QPoint(1, 0));  // (0, 0) would mean the centre
  EXPECT_EQ(fields.Status(3), "dT =  17.0 nT");
  EXPECT_EQ(flat->Surface().pixel(200, 110), kRed);  // the constant line, mid-height
}

TEST_F(MagWindow, SpikeFilterDialogTakesOnlyAPositiveOddSize) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> samples;
    std::vector<std::string> typed;  // the last one is accepted
    std::vector<double> filtered;
  };
  const Case cases[] = {
      {"N = 1 changes nothing", {{5, 3}, {15, 8}}, {"1"}, {3, 8}},
      {"N = 3 repeats the end samples", {{5, 0}, {15, 10}, {25, 0}, {35, 0}}, {"4", "0", "-3", "x", "", "3"},
       {10.0 / 3, 10.0 / 3, 10.0 / 3, 0}},
      // 5.9 was taken as 5.
      {"N = 5 over two samples", {{5, 2}, {15, 4}}, {"5.9", "5"}, {2.8, 3.2}},
  };
  for (const Case& c : cases) {
    seam.script.Reset();
    data.Clear();
    for (auto [x, a] : c.samples) data.Append(EquatorDatum(x, a));
    auto w = Open(data, true);
    EXPECT_FALSE(UpdateEnabled(*w)) << c.what;
    TypeFilterSizes(c.typed);
    w->RunCommand(kCmSpikeFilter);
    // Every refused size got kIdsBadFilterSize under the product caption with
    // the stop icon.
    ASSERT_EQ(seam.script.shown.size(), c.typed.size()) << c.what;  // the dialog and the messages
    EXPECT_EQ(seam.script.shown[0].text, "Set Filter Size");
    for (size_t k = 1; k < seam.script.shown.size(); ++k) {
      EXPECT_EQ(seam.script.shown[k].text, "Error: Median filter size must be a positive odd integer");
      EXPECT_EQ(seam.script.shown[k].caption, "Ondri");
      EXPECT_EQ(seam.script.shown[k].icon, ui::Icon::Stop);
    }
    const std::vector<double> v = Values(*w);
    ASSERT_EQ(v.size(), c.filtered.size()) << c.what;
    for (size_t k = 0; k < v.size(); ++k) EXPECT_NEAR(v[k], c.filtered[k], 1e-12) << c.what << " " << k;
    // The axis spans exactly the filtered values (unless they are all equal).
    EXPECT_DOUBLE_EQ(w->anomalyMin, *std::min_element(v.begin(), v.end())) << c.what;
    EXPECT_DOUBLE_EQ(w->anomalyMax, *std::max_element(v.begin(), v.end())) << c.what;
    EXPECT_EQ(w->filteredValues.Count(), static_cast<int32_t>(v.size()));
    EXPECT_TRUE(UpdateEnabled(*w)) << c.what;
  }

  // Cancel leaves the profile as it was.
  data.Clear();
  Fill(data, {{5, 0}, {15, 10}, {25, 0}});
  auto w = Open(data, true);
  w->RunCommand(kCmSpikeFilter);  // no script: the dialog is cancelled
  EXPECT_EQ(Values(*w), (std::vector<double>{0, 10, 0}));
  EXPECT_EQ(w->filtered, 0);
}

// A positive size too large to hold used to be told that it must be a
// positive odd integer, which it is: it is told that it is too large, and the
// largest size allowed.
TEST_F(MagWindow, SpikeFilterDialogSaysASizeIsTooLarge) {
  Fill(data, {{5, 0}, {15, 10}, {25, 0}});
  auto w = Open(data, true);
  TypeFilterSizes({"99999999999", "1e999", "-99999999999", "3"});
  w->RunCommand(kCmSpikeFilter);
  const std::string tooLarge = "Error: Median filter size is too large: the largest allowed is " +
                               std::to_string(std::numeric_limits<int32_t>::max());
  ASSERT_EQ(seam.script.shown.size(), 4u);
  EXPECT_EQ(seam.script.shown[1].text, tooLarge);
  EXPECT_EQ(seam.script.shown[2].text, tooLarge);
  EXPECT_EQ(seam.script.shown[3].text, "Error: Median filter size must be a positive odd integer");
  for (size_t k = 1; k < 4; ++k) {
    EXPECT_EQ(seam.script.shown[k].caption, "Ondri");
    EXPECT_EQ(seam.script.shown[k].icon, ui::Icon::Stop);
  }
  EXPECT_EQ(Values(*w), (std::vector<double>{10.0 / 3, 10.0 / 3, 10.0 / 3}));
}

// A run that finds no memory for its values is refused with a beep; the
// plot stays as it was and Update Project stays off.
TEST_F(MagWindow, AFilterRunWithoutMemoryBeepsAndChangesNothing) {
  Fill(data, {{5, 0}, {15, 10}, {25, 0}});
  auto w = Open(data, true);
  TypeFilterSizes({"3"});
  {
    const MemoryRunsOutAfter none(0);
    w->RunCommand(kCmSpikeFilter);
  }
  EXPECT_EQ(seam.script.beeps, 1);
  EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{});
  EXPECT_EQ(Values(*w), (std::vector<double>{0, 10, 0}));
  EXPECT_EQ(w->filteredValues.Count(), 0);
  EXPECT_FALSE(UpdateEnabled(*w));
}

TEST_F(MagWindow, UpdateProjectHandsTheLastFilterRunToTheProjectOnce) {
  ProjectStub project;
  SetProjectWindowLink(&project);
  Fill(ProjDataList, {{5, 0}, {15, 10}, {25, 0}, {35, 0}});
  auto w = Open(ProjDataList, true);
  TypeFilterSizes({"3"});
  w->RunCommand(kCmSpikeFilter);
  TypeFilterSizes({"3"});
  w->RunCommand(kCmSpikeFilter);
  const std::vector<double> second = Values(*w);
  EXPECT_NEAR(second[0], (10.0 / 3 * 3) / 3, 1e-12);

  w->RunCommand(kCmUpdateProject);
  ASSERT_EQ(project.sends, 1);
  ASSERT_EQ(project.received.size(), 4u);  // one per sample, from the second run
  for (size_t k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(project.received[k], second[k]) << k;
  EXPECT_DOUBLE_EQ(ProjDataList.GetAt(3)->anomaly, second[3]);
  EXPECT_EQ(w->filteredValues.Count(), 0);
  EXPECT_FALSE(UpdateEnabled(*w));
  EXPECT_EQ(Values(*w), second);  // the window keeps showing the filtered samples
  EXPECT_TRUE(seam.script.Messages().empty());

  // The values written back are the window's data again: a further run can follow.
  TypeFilterSizes({"1"});
  w->RunCommand(kCmSpikeFilter);
  w->RunCommand(kCmUpdateProject);
  EXPECT_EQ(project.sends, 2);

  // Refused by the project, or no project window: the result stays to be sent.
  project.accept = false;
  TypeFilterSizes({"1"});
  w->RunCommand(kCmSpikeFilter);
  w->RunCommand(kCmUpdateProject);
  EXPECT_EQ(project.sends, 3);
  EXPECT_TRUE(UpdateEnabled(*w));
  SetProjectWindowLink(nullptr);
  w->RunCommand(kCmUpdateProject);
  EXPECT_TRUE(UpdateEnabled(*w));
  EXPECT_EQ(w->filteredValues.Count(), 4);
}

TEST_F(MagWindow, UpdateProjectIsRefusedOnceTheProjectedDataChanged) {
  ProjectStub project;
  SetProjectWindowLink(&project);
  Fill(ProjDataList, {{5, 0}, {15, 10}, {25, 0}, {35, 0}});
  auto w = Open(ProjDataList, true);
  // Re-projected meanwhile: fewer data, other places. Sent by position, the
  // values would land on other data and past their end.
  ProjDataList.Clear();
  Fill(ProjDataList, {{7, 1}, {9, 2}});
  ProjectedDataChanged();
  TypeFilterSizes({"3"});
  w->RunCommand(kCmSpikeFilter);
  w->RunCommand(kCmUpdateProject);
  EXPECT_EQ(project.sends, 0);
  ASSERT_EQ(seam.script.Messages(), std::vector<std::string>{"Error: Filtered data do not match existing profile"});
  EXPECT_EQ(seam.script.shown.back().caption, "Ondri");
  EXPECT_EQ(ProjDataList.GetAt(0)->anomaly, 1);
  EXPECT_EQ(ProjDataList.GetAt(1)->anomaly, 2);

  // A window over another list (the unsorted profile) filters but never updates.
  List<ShipTrackDatum> unsorted;
  Fill(unsorted, {{5, 0}, {15, 10}, {25, 0}});
  auto u = Open(unsorted, false);
  unsorted.Clear();  // the command frees its list once the window is made
  TypeFilterSizes({"3"});
  u->RunCommand(kCmSpikeFilter);
  EXPECT_EQ(u->filtered, 1);
  EXPECT_FALSE(UpdateEnabled(*u));
  u->RunCommand(kCmUpdateProject);
  EXPECT_EQ(project.sends, 0);
}

TEST_F(MagWindow, SavesAndPrintsItsPlot) {
  Fill(data, {{-40, 50}, {0, -50}, {60, 150}});
  auto w = Open(data, false, 300, 200);
  seam.script.files.push_back({true, (dir / "mag.bmp").string(), 1});
  w->RunCommand(kCmSaveAs);
  const QImage saved((dir / "mag.bmp").c_str(), "PNG");  // the first entry: PNG
  ASSERT_EQ(saved.size(), QSize(300, 200));
  // Inside its one-pixel frame the image is the plot on the screen.
  int red = 0;
  for (int x = 1; x < 299; ++x)
    for (int y = 1; y < 199; ++y) {
      ASSERT_EQ(saved.pixel(x, y), w->Surface().pixel(x, y)) << x << "," << y;
      red += saved.pixel(x, y) == kRed;
    }
  EXPECT_GT(red, 200);

  // The printed page adds the units and the title.
  const Painting page = PaintWindow(*w, true);
  ASSERT_TRUE(page.Find("Magnetic Profile"));
  EXPECT_EQ(page.Find("Magnetic Profile")->y, 10);
  EXPECT_EQ(page.Find("Magnetic Profile")->fontHeight, 30);
  EXPECT_TRUE(page.Find("Km"));
  EXPECT_TRUE(page.Find("nT"));
  const std::string pdf = (dir / "mag.pdf").string();
  PdfApp app(pdf);
  seam.script.dialogs.push_back([](ui::ModalDialog& d) { d.Press(ui::kIdOk); });
  w->RunCommand(kCmPrint);
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  EXPECT_FALSE(PrintingFlag);
}

}  // namespace
