// bench-deps: ondri_model
// The theoretical profile over 1,800 km at 0.1 km: 300 chrons (a
// polarity record to 180 Ma) at 20 mm/yr, every block at every one of the
// 18,001 samples. Measures the window's construction (blocks, anomaly,
// layout); the counter max_diff_nT is the largest difference from the plain
// vertex-by-vertex sum at every 97th sample. And the profile of the sample
// project's time scale observed inside the magnetized layer, which was
// summed vertex by vertex (10 s at 0.03 km).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "kinematics/Constants.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"
#include "ondri/model/BlockField.h"
#include "ondri/model/ModelRecords.h"
#include "ondri/model/TheoProfileEngine.h"

namespace {

constexpr double kDeg = geo::kDegree;

// Chron durations 0.2 to 1 Myr, 180 Myr in all, alternating polarity.
void FillTimeScale(List<TimeScaleChron>& scale) {
  double age = 0, sum = 0;
  std::vector<double> d(300);
  for (size_t k = 0; k < d.size(); ++k) sum += d[k] = 0.2 + 0.8 * std::fmod(k * 0.6180339887, 1.0);
  for (size_t k = 0; k < d.size(); ++k) {
    auto* c = new TimeScaleChron{};
    std::snprintf(c->name, sizeof c->name, "C%zu%s", k, k % 2 ? "r" : "n");
    c->youngAge = age;
    age = k + 1 == d.size() ? 180 : age + d[k] * 180 / sum;
    c->oldAge = age;
    c->polarity = k % 2;
    scale.Append(c);
  }
}

TheoParams Params() {
  TheoParams p;
  CopyChronName(p.lastChron, "C0n");
  CopyChronName(p.oldestChron, "C299r");
  p.resolution = 0.1;
  p.obliquity = 70;
  p.paleoLatitude = 25;
  p.paleoStrike = 20;
  p.presentStrike = 340;
  p.fieldInclination = 40;
  p.fieldDeclination = 5;
  return p;
}

double MaxDifferenceFromPlainSum(TheoProfileEngine& e) {
  const double D = e.params.fieldDeclination * kDeg, I = e.params.fieldInclination * kDeg;
  double worst = 0;
  int k = 0;
  for (auto* p = e.modelCurve.head; p; p = p->next, ++k) {
    if (k % 97) continue;
    FieldSum f;
    for (auto* b = e.blocks.head; b; b = b->next)
      AddBlockField(*b->data, p->data->x, e.params.altitude, std::numeric_limits<double>::infinity(), f);
    const double plain = std::cos(I) * (std::cos(D) * f.X + std::sin(D) * f.Y) + std::sin(I) * f.Z;
    worst = std::max(worst, std::fabs(plain - p->data->value));
  }
  return worst;
}

void BM_TheoreticalProfile1800km(benchmark::State& state) {
  List<TimeScaleChron> scale;
  FillTimeScale(scale);
  int64_t samples = 0, blocks = 0;
  std::unique_ptr<TheoProfileEngine> last;
  for (auto _ : state) {
    auto e = std::make_unique<TheoProfileEngine>(Params(), scale);
    if (e->ComputeModel() != 0) {
      state.SkipWithError("model failed");
      break;
    }
    samples = e->modelCurve.Count();
    blocks = e->blocks.Count();
    last = std::move(e);
  }
  if (state.error_occurred()) {
    scale.Clear();
    return;
  }
  state.counters["samples"] = double(samples);
  state.counters["blocks"] = double(blocks);
  state.counters["km"] = last->xMax;
  state.counters["max_diff_nT"] = MaxDifferenceFromPlainSum(*last);
  scale.Clear();
}

BENCHMARK(BM_TheoreticalProfile1800km)->Unit(benchmark::kMillisecond)->Iterations(3);

// Tools > Theoretical Profile on the sample project (data/examples, the
// GTS2012 scale): C1n to C13n at 20 mm/yr, 0.03 km, the layer's top at
// 4000 m and the observation level 0.2 km below it, inside the layer. The
// counter max_diff_nT is as above.
void BM_TheoProfileInsideLayer(benchmark::State& state) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::error_code error;
  std::filesystem::current_path(SUITE_DATA, error);  // the sample's names are relative to data/
  if (error) return state.SkipWithError("no data folder");
  auto project = std::make_unique<LayerData>("examples/Galapagos86W.txt", false);
  project->ReadProject();
  std::filesystem::current_path(before, error);
  if (project->LoadFailed || TimeScaleList.Count() == 0) return state.SkipWithError("the sample project does not open");
  TheoParams p;
  CopyChronName(p.lastChron, "C1n");
  CopyChronName(p.oldestChron, "C13n");
  p.rate = 20;
  p.depth = 4000;
  p.altitude = -4.2;
  p.resolution = 0.03;
  std::unique_ptr<TheoProfileEngine> last;
  for (auto _ : state) {
    auto e = std::make_unique<TheoProfileEngine>(p, TimeScaleList);
    if (e->ComputeModel() != 0) return state.SkipWithError("model failed");
    last = std::move(e);
  }
  state.counters["samples"] = double(last->modelCurve.Count());
  state.counters["blocks"] = double(last->blocks.Count());
  state.counters["max_diff_nT"] = MaxDifferenceFromPlainSum(*last);
}

BENCHMARK(BM_TheoProfileInsideLayer)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
