// bench-deps: rudova_core
// The workspace at a new map age without any window: the rotation tree of a
// 300-plate model built at the age and 10,000 elements of 100 points each
// (1,000,000 points, random walks as in the window's benchmarks) shown at it.
// Present-day points are rotated from the unit vectors their elements keep,
// made on the first pass. Wall time, since the reconstruction runs on every
// core.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "bench/SyntheticModel.h"
#include "rudova/core/Workspace.h"

namespace {

constexpr int32_t kPlates = 300;
constexpr int32_t kElements = 10000;
constexpr int32_t kPointsPerElement = 100;
constexpr double kAge = 25.0;  // between records: every plate is interpolated

struct Project {
  Workspace<ElementRecord> work;
  Project() {
    AppendSyntheticModel(work.RotationModel, kPlates);
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180), step(-0.2, 0.2);
    for (int32_t i = 0; i < kElements; ++i) {
      for (XList<ElementRecord>* list : {&work.PresentDayElements, &work.DisplayedElements}) {
        auto* e = new ElementRecord;
        e->kind = kLineament;
        e->plateId = 1 + i % kPlates;
        list->Append(e);
      }
      ElementRecord* e = work.PresentDayElements.GetAt(i);
      ElementRecord* twin = work.DisplayedElements.GetAt(i);
      double la = lat(gen), lo = lon(gen);
      for (int32_t k = 0; k < kPointsPerElement; ++k, la += step(gen), lo += step(gen)) {
        AppendCopy(e->points, GeoPoint(la, lo));
        AppendCopy(twin->points, GeoPoint(la, lo));
      }
      e->anchorLat = twin->anchorLat = la;
      e->anchorLon = twin->anchorLon = lo;
    }
  }
  ~Project() {
    for (XList<ElementRecord>* list : {&work.PresentDayElements, &work.DisplayedElements}) {
      for (Node<ElementRecord>* n = list->head; n; n = n->next) n->data->points.Clear();
      list->Clear();  // an owning list: the records go with their nodes
    }
    ClearRotationModel(&work.RotationModel);
  }
};

Project& TheProject() {
  static Project project;
  return project;
}

void BM_SetAge(benchmark::State& state) {
  Workspace<ElementRecord>& work = TheProject().work;
  std::string error;
  double age = kAge;
  for (auto _ : state) {
    age = age == kAge ? kAge + 1 : kAge;
    if (!work.SetAge(age, &error)) return state.SkipWithError(error.c_str());
  }
  state.counters["per_point"] = benchmark::Counter(double(kElements) * kPointsPerElement,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_SetAge)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
