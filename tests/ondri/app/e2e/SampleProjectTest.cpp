// The generator of the Ondri sample project in data/examples, and the check
// that the committed files are what it makes. Run with ONDRI_WRITE_SAMPLE=1
// to write the project into data/examples instead (after a change of the
// importer, projection, model or file formats):
//   ONDRI_WRITE_SAMPLE=1 build/test/test_ondri_app --gtest_filter='SampleProject.*'
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/ui/Interaction.h"
#include "tests/ondri/app/e2e/SampleProject.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Fit {
  double rate = 0;           // full spreading rate, mm/yr
  double magnetization = 0;  // A/m, every chron but the axial one
  double correlation = 0;
  int count = 0;             // data within the judged reach
};

// Builds the sample project in the current folder, which holds the time
// scale, the background and examples/ with the track, as data/ does.
Fit BuildSample(const std::string& scratch) {
  StartupFolder.clear();  // the default background by its path relative to data/
  ClearProjectLists();
  ResetGlobalParameters();
  Fit fit;
  LayerWin win("Galapagos86W", true);
  win.ProjectPath = sample::kProject;
  win.ProjectFolder = sample::kFolder;

  io::File track, copy;
  EXPECT_TRUE(track.OpenRead(sample::kTrack));
  EXPECT_TRUE(copy.Create(scratch + "/m77t_copy.txt"));
  EXPECT_TRUE(win.ImportMgd77t(track, copy));
  copy.Close();
  win.GeoToScreenList(TrackPointList);
  win.ShowShipTrackPoints = 1;

  sample::PoleSource pole;
  win.EulerDlg = &pole;
  LonLatPoint click{sample::kAxisLongitude, sample::kAxisLatitude};
  win.GeoToScreen(&click);
  win.FlowLineFromEulerPole(click);
  win.EulerDlg = nullptr;
  EXPECT_GT(win.OriginIndex, 0);

  EXPECT_TRUE(sample::ProjectTrack(win));

  win.TimeScalePath = sample::kTimeScale;
  io::File scale;
  EXPECT_TRUE(scale.OpenRead(sample::kTimeScale));
  EXPECT_TRUE(win.ReadTimeScale(scale));
  EXPECT_TRUE(sample::WriteBasementGrid(sample::kGrid, sample::kGridHeader));
  Basement_Grid = sample::kGrid;

  // The regional field at the site (IGRF, 1979, 1 N 86.5 W); remanence from
  // the axial dipole at each block.
  GlobalParams& g = GlobalParameters;
  g.D = 6;
  g.I = 22;
  g.Cutoff = 100;

  // The full rate that fits best near the axis, whole mm/yr.
  for (int rate = 50; rate <= 80; ++rate) {
    g.Velocity = rate;
    VelocityModelList.Clear();
    LayerData::BuildDefaultVelocityModel();
    auto model = sample::MakeModel(win);
    EXPECT_TRUE(model && model->state == ModelEngine::kComplete);
    if (!model) break;
    int count = 0;
    const double r = sample::AnomalyCorrelation(win, true, *model, sample::kFitWithinKm, &count);
    if (r > fit.correlation) fit = Fit{double(rate), g.Magnetization, r, count};
  }
  // Magnetizations scaled to the measured amplitudes, in half A/m.
  g.Velocity = fit.rate;
  VelocityModelList.Clear();
  LayerData::BuildDefaultVelocityModel();
  if (auto model = sample::MakeModel(win)) {
    double gain = 1;
    sample::AnomalyCorrelation(win, true, *model, sample::kFitWithinKm, nullptr, &gain);
    g.Magnetization = std::max(0.5, std::round(2 * gain * g.Magnetization) / 2);
    g.Axial_Magnetization = std::max(0.5, std::round(2 * gain * g.Axial_Magnetization) / 2);
    fit.magnetization = g.Magnetization;
  }
  VelocityModelList.Clear();
  LayerData::BuildDefaultVelocityModel();
  if (auto model = sample::MakeModel(win))
    fit.correlation = sample::AnomalyCorrelation(win, true, *model, sample::kFitWithinKm, &fit.count);
  EXPECT_TRUE(win.WriteProject());
  return fit;
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether a file the generator made says what the committed one says: the
// same words, and the same numbers to one unit of the last digit written
// (of a whole metre in a float grid). The last bits of sines, logarithms and
// their sums vary with the C library's variant and the processor, and may
// tip a rounding; the committed files were written on one machine.
bool SameToTheLastDigit(const fs::path& made, const fs::path& committed) {
  const std::string a = Contents(made), b = Contents(committed);
  if (committed.extension() == ".flt") {
    if (a.size() != b.size() || a.size() % 4 != 0) return false;
    for (size_t k = 0; k < a.size(); k += 4) {
      float x, y;
      std::memcpy(&x, a.data() + k, 4);
      std::memcpy(&y, b.data() + k, 4);
      if (!(std::fabs(x - y) <= 1)) return false;
    }
    return true;
  }
  std::istringstream wordsA(a), wordsB(b);
  std::string x, y;
  for (;;) {
    const bool moreA = static_cast<bool>(wordsA >> x), moreB = static_cast<bool>(wordsB >> y);
    if (moreA != moreB) return false;
    if (!moreA) return std::count(a.begin(), a.end(), '\n') == std::count(b.begin(), b.end(), '\n');
    if (x == y) continue;
    char* endX = nullptr;
    char* endY = nullptr;
    const double u = std::strtod(x.c_str(), &endX), v = std::strtod(y.c_str(), &endY);
    const size_t point = y.find('.');
    if (*endX != '\0' || *endY != '\0' || point == std::string::npos) return false;
    const double unit = std::pow(10.0, -static_cast<double>(y.size() - point - 1));
    if (!(std::fabs(u - v) <= 1.01 * unit)) return false;
  }
}

TEST(SampleProject, IsWhatItsGeneratorMakes) {
  const fs::path data = SUITE_DATA;
  const fs::path scratch = TestTempDir("sample");
  if (std::getenv("ONDRI_WRITE_SAMPLE")) {
    sample::ScopedCurrentFolder here(data);
    const Fit fit = BuildSample(scratch.string());
    std::printf("full rate %.0f mm/yr, magnetization %.1f A/m, correlation %.3f over %d data\n", fit.rate,
                fit.magnetization, fit.correlation, fit.count);
    return;
  }
  const fs::path root = scratch / "data";
  fs::create_directories(root / "examples");
  for (const char* f : {"GTS2012.txt", "Terrainbase.bmp", "Terrainbase.hdr"}) fs::copy_file(data / f, root / f);
  fs::copy_file(data / sample::kTrack, root / sample::kTrack);
  Fit fit;
  {
    sample::ScopedCurrentFolder here(root);
    fit = BuildSample(scratch.string());
  }
  std::printf("full rate %.0f mm/yr, magnetization %.1f A/m, correlation %.3f over %d data\n", fit.rate,
                fit.magnetization, fit.correlation, fit.count);
  EXPECT_GE(fit.correlation, 0.8);
  for (const std::string& f : sample::kWrittenFiles)
    EXPECT_TRUE(SameToTheLastDigit(root / f, data / f)) << f << " differs from what the generator makes";
  ClearProjectLists();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The sample as Ondri reads it back: every number of its files passes the
// strict reading, and saving it again writes the same bytes.
TEST(SampleProject, OpensAndSavesBackByteForByte) {
  const fs::path data = SUITE_DATA;
  const fs::path root = TestTempDir("sample_round_trip") / "data";
  fs::remove_all(root);
  fs::create_directories(root / "examples");
  for (const char* f : {"GTS2012.txt", "Terrainbase.bmp", "Terrainbase.hdr"}) fs::copy_file(data / f, root / f);
  for (const std::string& f : sample::kWrittenFiles) fs::copy_file(data / f, root / f);
  {
    sample::ScopedCurrentFolder here(root);
    StartupFolder.clear();
    ClearProjectLists();
    ResetGlobalParameters();
    ui::ScopedScript seam;
    LayerWin win(sample::kProject, false);
    ASSERT_FALSE(win.LoadFailed) << seam.script.LastText();
    EXPECT_EQ(TrackDataList.Count(), 1669);
    ASSERT_TRUE(win.WriteProject());
    EXPECT_TRUE(seam.script.Messages().empty());
  }
  for (const std::string& f : sample::kWrittenFiles)
    EXPECT_TRUE(Contents(root / f) == Contents(data / f)) << f << " is not written back as it was read";
  ClearProjectLists();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
