// bench-deps: rudova_app
// Reconstruction at one map age: 10,000 elements of 100 points each
// (1,000,000 points) on 300 plates. ReconstructAll alone, a whole age change
// (tree rebuild, tree view and reconstruction; with the window shown, also
// its paint), and, for comparison, the rotation engine's cost of turning the
// same points held in a plain array. The reconstruction rotates present-day
// points from the unit vectors their elements keep (made on the first pass);
// the engine row does the same from an array of vectors.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <cstdint>
#include <vector>

#include "bench/RudovaWorkspace.h"
#include "bench/SyntheticModel.h"
#include "containers/VectorUpperState.h"
#include "kinematics/RotationTree.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"

namespace {

constexpr int32_t kPlates = 300;
constexpr int32_t kElements = 10000;
constexpr int32_t kPointsPerElement = 100;
constexpr double kAge = 25.0;  // between records: every plate is interpolated

void BuildModel() { AppendSyntheticModel(MainWin->Workspace().RotationModel, kPlates); }

// The forms, model and elements, made once for every benchmark.
struct Workspace {
  Workspace() {
    StartRudovaOffscreen();
    BuildModel();
    AppendRandomWalkElements(kElements, kPointsPerElement, 11, [](int32_t i, Element* e) {
      e->kind = kLineament;
      e->plateId = 1 + i % kPlates;
    });
    MainWin->MapAgeSpinBox->setValue(kAge);  // the age enters the workspace
  }
};

Workspace& TheWorkspace() {
  static Workspace w;
  return w;
}

// The age the spin box steps to: the other of kAge and kAge + 1, so that
// every step changes the age whatever the last one left.
double OtherAge() { return MainWin->MapAgeSpinBox->value() == kAge ? kAge + 1 : kAge; }

void SetPerPoint(benchmark::State& state) {
  state.counters["per_point"] = benchmark::Counter(double(kElements) * kPointsPerElement,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void BM_ReconstructAll(benchmark::State& state) {
  TheWorkspace();
  for (auto _ : state)
    if (!MainWin->ModelView().ReconstructAll()) return state.SkipWithError("reconstruction failed");
  SetPerPoint(state);
}
BENCHMARK(BM_ReconstructAll)->Unit(benchmark::kMillisecond);

// What the user waits for at each step of the age spin box.
void BM_AgeChange(benchmark::State& state) {
  TheWorkspace();
  for (auto _ : state) MainWin->MapAgeSpinBox->setValue(OtherAge());  // runs MapAgeSpinBoxChange
  SetPerPoint(state);
}
BENCHMARK(BM_AgeChange)->Unit(benchmark::kMillisecond);

// The same with the window shown: the step of the spin box until the map is
// painted again. Wall time, since the reconstruction runs on every core.
void BM_AgeChangeShown(benchmark::State& state) {
  TheWorkspace();
  MainWin->resize(1200, 800);
  MainWin->show();
  // The first paint of the window is not part of a step.
  MainWin->MapAgeSpinBox->setValue(OtherAge());
  QApplication::processEvents();
  for (auto _ : state) {
    MainWin->MapAgeSpinBox->setValue(OtherAge());
    QApplication::processEvents();
  }
  MainWin->hide();
  QApplication::processEvents();
  SetPerPoint(state);
}
BENCHMARK(BM_AgeChangeShown)->Unit(benchmark::kMillisecond)->UseRealTime();

// The part of an age change before any point moves: the rotation tree at the
// age and the tree view filled from it.
void BM_RebuildRotationTreeView(benchmark::State& state) {
  TheWorkspace();
  for (auto _ : state) MainWin->ModelView().RebuildRotationTreeView();
}
BENCHMARK(BM_RebuildRotationTreeView)->Unit(benchmark::kMillisecond);

// The rotation engine alone, on one thread: each plate's total rotation
// prepared once, the same points and their unit vectors in contiguous arrays.
void BM_EngineRotatePoints(benchmark::State& state) {
  TheWorkspace();
  std::vector<RotationMatrix> byPlate(kPlates + 1);
  for (int32_t plate = 1; plate <= kPlates; ++plate) {
    FiniteRotation r;
    if (TotalRotation(&r, &MainWin->Workspace().RotationTree, plate)) byPlate[plate] = RotationMatrix(r);
  }
  std::vector<GeoPoint> presentDay;
  std::vector<Vec3> unit;
  std::vector<int32_t> plates;
  for (Node<Element>* n = MainWin->Workspace().PresentDayElements.head; n; n = n->next)
    for (Node<GeoPoint>* p = n->data->points.head; p; p = p->next) {
      presentDay.push_back(*p->data);
      unit.push_back(p->data->Vector());
      plates.push_back(n->data->plateId);
    }
  std::vector<GeoPoint> shown(presentDay.size());
  // The rows before painted on this thread; the program clears what painting
  // leaves in the vector registers before its numbers, and so does this row.
  ClearVectorUpperState();
  for (auto _ : state) {
    for (size_t i = 0; i < presentDay.size(); ++i) {
      shown[i] = presentDay[i];
      byPlate[plates[i]].Apply(unit[i], &shown[i]);
    }
    benchmark::DoNotOptimize(shown.data());
    benchmark::ClobberMemory();
  }
  SetPerPoint(state);
}
BENCHMARK(BM_EngineRotatePoints)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
