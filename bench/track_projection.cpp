// bench-deps: ondri_model
// Projection of a long cruise onto the flow line: 100,000 ship-track data onto
// a flow line of 1,000 nodes, longitude sorting, everything but decimation.
// Target: well under a second for the whole cruise.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "ondri/data/LayerData.h"
#include "ondri/model/TrackProjection.h"

namespace {

// A flow line winding north across the equator (map units equal degrees in a
// new project's frame) and a ship track zigzagging along it within 0.2 degree.
struct Cruise {
  explicit Cruise(int data, int nodes) {
    for (int i = 0; i < nodes; ++i) {
      const double t = static_cast<double>(i) / (nodes - 1);
      flowLine.Append(new LonLatPoint{-86.6 + 0.5 * std::sin(t * 12), -10 + 20 * t});
    }
    std::mt19937 random(1);
    std::uniform_real_distribution<double> off(-0.2, 0.2);
    for (int i = 0; i < data; ++i) {
      const double t = static_cast<double>(i) / (data - 1);
      auto* d = new ShipTrackDatum{};
      d->longitude = -86.6 + 0.5 * std::sin(t * 12) + off(random);
      d->latitude = -10 + 20 * t + off(random) * 0.01;
      d->anomaly = off(random) * 1000;
      d->kp = 20;
      track.Append(d);
    }
  }
  ~Cruise() {
    flowLine.Clear();
    track.Clear();
  }
  List<LonLatPoint> flowLine;
  List<ShipTrackDatum> track;
};

void BM_ProjectCruise(benchmark::State& state) {
  LayerData layer("", true);
  const Cruise cruise(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const double maxAngle = 30.0 / 111.19849;  // 30 km
  for (auto _ : state) {
    List<ShipTrackDatum> data;
    List<LonLatPoint> points;
    const ProjectionResult r =
        ProjectShipTrackData(layer, cruise.track, cruise.flowLine, maxAngle, kSortByLongitude, data, points);
    benchmark::DoNotOptimize(r);
    state.counters["projected"] = data.Count();
    data.Clear();
    points.Clear();
  }
}
BENCHMARK(BM_ProjectCruise)->Args({100000, 1000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
