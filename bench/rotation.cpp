// bench-deps: kinematics containers Qt6::Gui
// Reconstruction at one age: building the rotation tree of a 1,000-plate
// model, each plate's total rotation once per age, and rotating 1,000,000
// points by their plates' rotations, each point kept with its unit vector.
// The trigonometric baseline (lat/lon to unit vector and back, nothing else)
// is what a rotation from latitude and longitude alone cannot avoid; run
// again right after Qt has painted on the same thread, it shows what the
// window's thread pays for numbers computed after painting.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/SyntheticModel.h"
#include "containers/VectorUpperState.h"
#include "containers/XTree.h"
#include "kinematics/Constants.h"
#include "kinematics/FiniteRotation.h"
#include "kinematics/RotationModel.h"
#include "kinematics/RotationTree.h"

namespace {

constexpr int32_t kPlates = 1000;
constexpr int32_t kPoints = 1000000;
constexpr double kAge = 25.0;  // between records: every plate is interpolated
using geo::kDegree;

struct Model {
  XList<ModelNode> nodes;
  Model() { AppendSyntheticModel(nodes, kPlates); }
  ~Model() { ClearRotationModel(&nodes); }
};

const Model& TheModel() {
  static const Model model;
  return model;
}

// Present-day points of two layouts: scattered evenly over the globe, or
// clustered as the points of map elements are (random walks of 100 points,
// each step up to 0.2 degrees each way, on the walk's plate).
enum class Layout { kScattered, kClustered };

// Each present-day point is kept with its unit vector, ready to rotate.
struct Points {
  std::vector<GeoPoint> presentDay;
  std::vector<Vec3> unit;
  std::vector<int32_t> plate;
  explicit Points(Layout layout) : presentDay(kPoints), unit(kPoints), plate(kPoints) {
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> lat(-89, 89), lon(-180, 180), step(-0.2, 0.2);
    constexpr int32_t kWalk = 100;
    double la = 0, lo = 0;
    for (int32_t i = 0; i < kPoints; ++i) {
      if (layout == Layout::kScattered) {
        presentDay[i] = GeoPoint(lat(gen), lon(gen));
        plate[i] = 1 + i % kPlates;
        continue;
      }
      if (i % kWalk == 0) {
        la = lat(gen);
        lo = lon(gen);
      } else {
        la += step(gen);
        lo += step(gen);
      }
      presentDay[i] = GeoPoint(la, lo);
      plate[i] = 1 + (i / kWalk) % kPlates;
    }
    for (int32_t i = 0; i < kPoints; ++i) unit[i] = presentDay[i].Vector();
  }
};

const Points& ThePoints(Layout layout) {
  static const Points scattered(Layout::kScattered), clustered(Layout::kClustered);
  return layout == Layout::kScattered ? scattered : clustered;
}

// Each plate's total rotation at the age, prepared for applying to points.
std::vector<RotationMatrix> PlateRotations(XTree<FiniteRotation>* tree) {
  std::vector<RotationMatrix> byPlate(kPlates + 1);
  for (int32_t plate = 1; plate <= kPlates; ++plate) {
    FiniteRotation total;
    if (TotalRotation(&total, tree, plate)) byPlate[plate] = RotationMatrix(total);
  }
  return byPlate;
}

void BM_BuildRotationTree(benchmark::State& state) {
  const Model& model = TheModel();
  for (auto _ : state) {
    XTree<FiniteRotation> tree;
    if (!BuildRotationTree(&model.nodes, kAge, &tree)) return state.SkipWithError("build failed");
    benchmark::DoNotOptimize(tree.root);
  }
  state.counters["plates"] = kPlates;
}
BENCHMARK(BM_BuildRotationTree)->Unit(benchmark::kMicrosecond);

// What every age change costs before any point moves: the tree and every
// plate's total rotation.
void BM_TreeAndTotalRotations(benchmark::State& state) {
  const Model& model = TheModel();
  for (auto _ : state) {
    XTree<FiniteRotation> tree;
    if (!BuildRotationTree(&model.nodes, kAge, &tree)) return state.SkipWithError("build failed");
    std::vector<RotationMatrix> byPlate = PlateRotations(&tree);
    benchmark::DoNotOptimize(byPlate.data());
  }
}
BENCHMARK(BM_TreeAndTotalRotations)->Unit(benchmark::kMicrosecond);

void BM_RotatePoints(benchmark::State& state, Layout layout) {
  const Points& points = ThePoints(layout);
  XTree<FiniteRotation> tree;
  if (!BuildRotationTree(&TheModel().nodes, kAge, &tree)) return state.SkipWithError("build failed");
  const std::vector<RotationMatrix> byPlate = PlateRotations(&tree);
  std::vector<GeoPoint> shown(kPoints);
  for (auto _ : state) {
    for (int32_t i = 0; i < kPoints; ++i) {
      shown[i] = points.presentDay[i];
      byPlate[points.plate[i]].Apply(points.unit[i], &shown[i]);
    }
    benchmark::DoNotOptimize(shown.data());
    benchmark::ClobberMemory();
  }
  state.counters["per_point"] =
      benchmark::Counter(kPoints, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_RotatePoints, scattered, Layout::kScattered)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RotatePoints, clustered, Layout::kClustered)->Unit(benchmark::kMillisecond);

// Rotating each point with RotatePoint from the pole and angle, building the
// matrix again for every point.
void BM_RotatePointsUnprepared(benchmark::State& state) {
  const Points& points = ThePoints(Layout::kScattered);
  XTree<FiniteRotation> tree;
  if (!BuildRotationTree(&TheModel().nodes, kAge, &tree)) return state.SkipWithError("build failed");
  std::vector<FiniteRotation> totals(kPlates + 1);
  for (int32_t plate = 1; plate <= kPlates; ++plate) TotalRotation(&totals[plate], &tree, plate);
  std::vector<GeoPoint> shown(kPoints);
  for (auto _ : state) {
    for (int32_t i = 0; i < kPoints; ++i) {
      shown[i] = points.presentDay[i];
      const FiniteRotation& r = totals[points.plate[i]];
      RotatePoint(&shown[i], r.poleLat, r.poleLon, r.angle);
    }
    benchmark::DoNotOptimize(shown.data());
    benchmark::ClobberMemory();
  }
  state.counters["per_point"] =
      benchmark::Counter(kPoints, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RotatePointsUnprepared)->Unit(benchmark::kMillisecond);

// The unavoidable part: lat/lon to unit vector and back.
void TrigLoop(const Points& points, std::vector<GeoPoint>& shown) {
  for (int32_t i = 0; i < kPoints; ++i) {
    const GeoPoint& p = points.presentDay[i];
    const double clat = std::cos(p.lat * kDegree);
    const double x = clat * std::cos(p.lon * kDegree), y = clat * std::sin(p.lon * kDegree);
    const double z = std::sin(p.lat * kDegree);
    shown[i] = GeoPoint(std::asin(z) / kDegree, std::atan2(y, x) / kDegree);
  }
  benchmark::DoNotOptimize(shown.data());
  benchmark::ClobberMemory();
}

void SetPerPoint(benchmark::State& state) {
  state.counters["per_point"] =
      benchmark::Counter(kPoints, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TrigBaseline(benchmark::State& state, Layout layout) {
  const Points& points = ThePoints(layout);
  std::vector<GeoPoint> shown(kPoints);
  for (auto _ : state) TrigLoop(points, shown);
  SetPerPoint(state);
}
BENCHMARK_CAPTURE(BM_TrigBaseline, scattered, Layout::kScattered)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrigBaseline, clustered, Layout::kClustered)->Unit(benchmark::kMillisecond);

// The scattered loop right after Qt filled a window-sized image on this
// thread, with the program's hand-back from painting to numbers in between
// (ClearVectorUpperState), in a process that has started Qt. Registered
// after the baseline, which therefore runs before Qt is started.
void BM_TrigAfterPaint(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication* app = new QGuiApplication(argc, argv);  // lives as long as the program
  benchmark::DoNotOptimize(app);
  const Points& points = ThePoints(Layout::kScattered);
  std::vector<GeoPoint> shown(kPoints);
  QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
  uint32_t colour = 0;
  for (auto _ : state) {
    state.PauseTiming();
    image.fill(colour++);
    state.ResumeTiming();
    ClearVectorUpperState();
    TrigLoop(points, shown);
  }
  SetPerPoint(state);
}
BENCHMARK(BM_TrigAfterPaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
