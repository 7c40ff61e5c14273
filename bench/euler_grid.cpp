// bench-deps: rudova_core
// The densest Euler-pole grid the form offers: spacing 0.1 degree with pole
// meridians, about 1,800 circles of 361 samples and 3,600 meridians of 180
// (some 1,300,000 point rotations), over the whole globe and over a small
// region where most points are rotated only to be left out.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "rudova/core/EulerGrid.h"

namespace {

// Counts what a grid would store.
struct Count : EulerGridSink {
  int64_t lines = 0;
  int64_t points = 0;
  bool BeginLine() override {
    ++lines;
    return true;
  }
  bool AddPoint(const GeoPoint&) override {
    ++points;
    return true;
  }
};

void Grid(benchmark::State& state, bool smallRegion) {
  OvEulerGrid grid;
  grid.poleLat = 62.5;
  grid.poleLon = -37.2;
  grid.meridians = 1;
  if (smallRegion) {
    grid.north = 10;
    grid.south = -10;
    grid.west = -40;
    grid.east = -20;
  }
  Count count;
  for (auto _ : state) {
    count = Count();
    GenerateEulerGrid(grid, EulerGridSpacing(0), count);
    benchmark::DoNotOptimize(count.points);
  }
  state.counters["lines"] = double(count.lines);
  state.counters["points kept"] = double(count.points);
}

void BM_EulerGridGlobe(benchmark::State& state) { Grid(state, false); }
void BM_EulerGridSmallRegion(benchmark::State& state) { Grid(state, true); }

BENCHMARK(BM_EulerGridGlobe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EulerGridSmallRegion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
