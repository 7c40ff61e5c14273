// The work a Model Res. asks of a profile, counted without laying a block:
// the count equals the blocks' own at every step, and the finest step the
// profile allows is the one that building the blocks at every step finds,
// without the seconds that took (the window froze 4 to 7 s on the sample
// project before it refused a step too fine).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ondri/data/LayerData.h"
#include "ondri/data/MapGeometry.h"
#include "tests/ondri/model/ModelTestSupport.h"

namespace {

using namespace modeltest;

// The current folder for the life of the object.
struct CurrentFolder {
  explicit CurrentFolder(const std::filesystem::path& folder) : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() { std::filesystem::current_path(previous); }
  std::filesystem::path previous;
};

class ModelWorkTest : public ModelTest {
 protected:
  void TearDown() override {
    sample_.reset();  // it empties the process-wide lists it filled
    ModelTest::TearDown();
  }

  // The engine of the sample project (data/examples) as Forward Modelling
  // makes it: its flow line seen from the origin, its basement grid, its
  // time scale, spreading model and global parameters.
  std::unique_ptr<TestEngine> SampleEngine() {
    CurrentFolder data(SUITE_DATA);  // its names are relative to data/
    sample_ = std::make_unique<LayerData>("examples/Galapagos86W.txt", false);
    sample_->ReadProject();
    EXPECT_EQ(sample_->LoadFailed, 0);
    LayerData::RasterHeader h;
    std::string fault;
    EXPECT_EQ(sample_->ReadRasterHeader(Basement_Grid, true, h, &fault), LayerData::HeaderRead::kRead);
    List<FlowLineHalfNode>* halves[2];
    double lengths[2];
    for (int side = 0; side < 2; ++side) {
      halves[side] = new List<FlowLineHalfNode>;
      const Node<LonLatPoint>* n = FlowLineList.head;
      for (int32_t k = 0; k < sample_->OriginIndex; ++k) n = n->next;
      LonLatPoint previous = *n->data;
      double total = 0;
      for (;;) {
        halves[side]->Append(new FlowLineHalfNode{previous.x, previous.y, total});
        n = side ? n->next : n->prev;
        if (!n) break;
        total += LayerData::GreatCircleKm(&previous, n->data);
        previous = *n->data;
      }
      lengths[side] = total;
    }
    return std::make_unique<TestEngine>(
        lengths[0], lengths[1], halves[0], halves[1],
        OpenGrid(std::filesystem::absolute(Basement_Grid).string(), h.xllcorner, h.yllcorner, h.cellsize, h.ncols,
                 h.nrows, h.nodata));
  }

  // Halves from (0, 0) to the north-east and south-west across a grid of
  // 0.002 degree cells whose depth changes with both row and column, so
  // that the flow line cuts corners of cells; chrons of 6 km a side, some
  // asymmetric or oblique, under walls dipping 20 degrees.
  static std::unique_ptr<TestEngine> ObliqueEngine() {
    Reset();
    for (int k = 0; k < 12; ++k) {
      const std::string name = "C" + std::to_string(k) + (k % 2 ? "r" : "n");
      AddChron(name.c_str(), k * 0.3, (k + 1) * 0.3, 40, k % 3 == 1 ? 20 : 0, 5, k % 4 == 2 ? 70 : 90);
    }
    GlobalParameters.Last_Chron = "C0n";
    GlobalParameters.Dip = 20;
    GlobalParameters.Cutoff = 30;
    const std::string path = WriteGrid("oblique.flt", 400, 400, [](int c, int r) {
      return float(-3500 + 300 * std::sin(c * 0.7) + 250 * std::cos(r * 1.3));
    });
    auto half = [](int sign) {
      auto* h = new List<FlowLineHalfNode>;
      for (int k = 0; k < 12; ++k) {
        const double d = sign * k * 5 / (kKmPerDegree * std::sqrt(2.0));
        h->Append(new FlowLineHalfNode{d, d, k * 5.0});
      }
      return h;
    };
    return std::make_unique<TestEngine>(40, 40, half(-1), half(1), OpenGrid(path, -0.4, -0.4, 0.002, 400, 400));
  }

  // Halves along the equator over cells 300 m above or below -3.5 km with
  // the observation level at -3.5 km: the blocks that reach a high cell
  // keep every vertex in the anomaly's sum. A ridge jump of two chrons to
  // the left, and the right side ended by its first chron.
  static std::unique_ptr<TestEngine> AboveTheLevelEngine() {
    Reset();
    for (int k = 0; k < 14; ++k) {
      const std::string name = "C" + std::to_string(k) + (k % 2 ? "r" : "n");
      AddChron(name.c_str(), k * 0.25, (k + 1) * 0.25, 40, 0, 5, 90, k == 4 ? 2 : 0);
    }
    GlobalParameters.Last_Chron = "C0n";
    GlobalParameters.First_ChronR = "C9r";
    GlobalParameters.Altitude = -3.5;
    GlobalParameters.Cutoff = 20;
    const std::string path = WriteGrid("above.flt", 600, 3, [](int c, int) { return c % 7 < 3 ? -3200.f : -3800.f; });
    return std::make_unique<TestEngine>(45, 45, EquatorHalf(0, -1, 7, 10), EquatorHalf(0, 1, 7, 10),
                                        OpenGrid(path, -1.5, -0.0075, 0.005, 600, 3));
  }

  struct Profile {
    const char* what;
    std::function<std::unique_ptr<TestEngine>()> make;
  };
  std::vector<Profile> Profiles() {
    return {{"the sample project", [this] { return SampleEngine(); }},
            {"an oblique line over fine cells, dipping walls", [] { return ObliqueEngine(); }},
            {"blocks above the observation level", [] { return AboveTheLevelEngine(); }}};
  }

  std::unique_ptr<LayerData> sample_;
};

// The work at `res` as the blocks count it: laid at that step (NaN when
// they cannot be).
double WorkByBuilding(ModelEngine& e, double res) {
  const double kept = GlobalParameters.Mod_Res;
  GlobalParameters.Mod_Res = res;
  e.DiscardModel();
  const double work = ModelEngine::SamplesFit(e.rightLength + e.leftLength, res) && e.GenerateModel()
                          ? e.AnomalyWork()
                          : std::nan("");
  e.DiscardModel();
  GlobalParameters.Mod_Res = kept;
  return work;
}

bool FitsByBuilding(ModelEngine& e, double res) { return WorkByBuilding(e, res) <= ModelEngine::kMaxAnomalyWork; }

// The finest step as the window searched it until now, building the blocks
// at every step it tried: from the current step, doubled until one fits,
// the ratio between the last refused and the first fitting halved eight
// times, rounded up to three digits where that fits.
double FinestByBuilding(ModelEngine& e, double work) {
  const double current = GlobalParameters.Mod_Res, length = e.rightLength + e.leftLength;
  const double coarsest = std::max(length, current);
  double sampled = std::max(current, length / double(ModelEngine::kMaxSamples));
  while (!ModelEngine::SamplesFit(length, sampled) && sampled < coarsest) sampled = std::nextafter(sampled, coarsest);
  double lo = current, hi = sampled;
  std::vector<double> tries;
  if (std::isfinite(work) && work > ModelEngine::kMaxAnomalyWork) {
    tries.push_back(std::max(sampled, current * std::sqrt(work / ModelEngine::kMaxAnomalyWork)));
    tries.push_back(std::max(sampled, current * work / ModelEngine::kMaxAnomalyWork));
  } else {
    tries.push_back(sampled);
  }
  bool found = false;
  for (double t : tries) {
    if (t <= current || t > coarsest) continue;
    if ((found = FitsByBuilding(e, t))) {
      hi = t;
      break;
    }
    lo = t;
  }
  for (hi = std::max(hi, lo); !found && hi < coarsest;) {
    lo = hi;
    hi = std::min(hi * 2, coarsest);
    found = FitsByBuilding(e, hi);
  }
  for (int k = 0; found && k < 8 && hi > sampled; ++k) {
    const double mid = std::max(sampled, std::sqrt(lo * hi));
    (FitsByBuilding(e, mid) ? hi : lo) = mid;
  }
  if (!found) return 0;
  const double finest = RoundUpToThreeDigits(hi);
  return finest != hi && !FitsByBuilding(e, finest) ? hi : finest;
}

TEST_F(ModelWorkTest, TheWorkOfAStepIsCountedAsTheBlocksCountIt) {
  for (const Profile& p : Profiles()) {
    SCOPED_TRACE(p.what);
    auto engine = p.make();
    GlobalParameters.Mod_Res = 0.000001;
    const double finest = engine->FinestResolution();
    ASSERT_GT(finest, 0);
    for (double res : {0.1, 0.01, finest * 3, finest, PreviousThreeDigits(finest)}) {
      SCOPED_TRACE(res);
      EXPECT_EQ(engine->PredictedWork(res), WorkByBuilding(*engine, res));
    }
  }
  // A step that cannot sample the profile, or a Last Chron without blocks.
  auto engine = ObliqueEngine();
  EXPECT_EQ(engine->PredictedWork(80.0 / ModelEngine::kMaxSamples / 2), INFINITY);
  GlobalParameters.Last_Chron = "C99n";
  EXPECT_TRUE(std::isnan(engine->PredictedWork(0.1)));
}

TEST_F(ModelWorkTest, AStepTooFineIsRefusedBeforeABlockWithTheFinestStepTheBlocksAllow) {
  for (const Profile& p : Profiles()) {
    SCOPED_TRACE(p.what);
    const bool sample = std::string(p.what) == "the sample project";
    // A step too fine to sample the profile, and one that samples it and
    // asks too much work: their blocks were laid to count it.
    for (const bool samples : {false, true}) {
      auto engine = p.make();
      const double length = engine->rightLength + engine->leftLength;
      const double res = samples ? 1.25 * length / ModelEngine::kMaxSamples : 0.000001;
      SCOPED_TRACE(res);
      GlobalParameters.Mod_Res = res;
      const double work = WorkByBuilding(*engine, res);
      engine->logs.clear();
      EXPECT_EQ(engine->ComputeModel(), ModelEngine::kResolutionTooFine);
      EXPECT_TRUE(engine->failure == ModelEngine::Failure::Resolution);
      EXPECT_TRUE(engine->logs.empty());  // no block laid, no anomaly begun
      EXPECT_EQ(engine->blocks.Count(), 0);
      const double finest = engine->finestResolution;
      // The finest step of three digits whose blocks fit, never coarser
      // than the search by building found.
      EXPECT_TRUE(FitsByBuilding(*engine, finest)) << finest;
      EXPECT_FALSE(FitsByBuilding(*engine, PreviousThreeDigits(finest))) << finest;
      // The search by building takes some seconds on the sample: once there,
      // from the step of the issue, where it named 0.00121 km as this does.
      // From other steps it could stop a digit coarser.
      if (sample && samples) continue;
      const double byBuilding = FinestByBuilding(*engine, work);
      EXPECT_LE(finest, byBuilding);
      if (sample) {
        EXPECT_EQ(finest, byBuilding);
      }
      std::printf("%s from %g: %g, by building %g\n", p.what, res, finest, byBuilding);
    }
  }
}

// A step longer than the profile, or one at which the blocks' reads a step
// from their starts leave the grid, is refused before a block is laid with
// the coarsest step of three digits whose blocks can be laid. On the sample
// 100 km was told as the grid's or the time scale's fault, and 51,000,000 km
// probed the grid for seconds, then opened a model of one step.
TEST_F(ModelWorkTest, AStepTooCoarseIsRefusedBeforeABlockWithTheCoarsestStepTheBlocksAllow) {
  for (const Profile& p : Profiles()) {
    SCOPED_TRACE(p.what);
    double named = 0;
    for (int round = 0; round < 2; ++round) {
      auto engine = p.make();
      const double length = engine->rightLength + engine->leftLength;
      // Beyond the profile, then just coarser than the step named there.
      const double res = round == 0 ? 51e6 : NextThreeDigits(named);
      if (round == 1 && res > length) break;  // every step of the profile gives the blocks
      SCOPED_TRACE(res);
      GlobalParameters.Mod_Res = res;
      EXPECT_EQ(engine->ComputeModel(), ModelEngine::kResolutionTooCoarse);
      EXPECT_TRUE(engine->failure == ModelEngine::Failure::CoarseResolution);
      EXPECT_TRUE(engine->logs.empty());  // no block laid, no anomaly begun
      EXPECT_EQ(engine->blocks.Count(), 0);
      const double coarsest = engine->coarsestResolution;
      EXPECT_LE(coarsest, length);
      EXPECT_TRUE(FitsByBuilding(*engine, coarsest)) << coarsest;
      if (NextThreeDigits(coarsest) <= length) {
        EXPECT_FALSE(FitsByBuilding(*engine, NextThreeDigits(coarsest)));
      }
      if (round == 1) {
        EXPECT_EQ(coarsest, named);
      }
      named = coarsest;
      std::printf("%s from %g: %g of %g km\n", p.what, res, coarsest, length);
    }
  }
}

}  // namespace
