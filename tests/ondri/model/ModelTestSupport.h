#pragma once
// Shared set-up of the model tests: flow-line halves along the equator, float
// grids written to a temporary folder, a time scale and spreading model in
// the process-wide lists, and an engine that records its progress displays.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kinematics/Constants.h"
#include "ondri/data/ProcessData.h"
#include "ondri/model/FloatGridReader.h"
#include "ondri/model/ModelEngine.h"
#include "ondri/model/ProfileGeometry.h"
#include "ondri/model/Progress.h"
#include "tests/support/TempDir.h"

namespace modeltest {

using geo::kKmPerDegree;

// A half of `nodes` nodes every `stepKm` km along the equator from longitude
// lon0, eastward (sign +1) or westward (sign -1).
inline List<FlowLineHalfNode>* EquatorHalf(double lon0, int sign, int nodes, double stepKm) {
  auto* half = new List<FlowLineHalfNode>;
  for (int k = 0; k < nodes; ++k) {
    const double lon = lon0 + sign * k * stepKm / kKmPerDegree;
    half->Append(new FlowLineHalfNode{lon, 0.0, k * stepKm});
  }
  return half;
}

// A ship-track datum on the equator at signed distance x km from longitude 0
// (the origin of EquatorHalf(0, +-1, ...)).
inline ShipTrackDatum* EquatorDatum(double x, double anomaly, double depth = 4000, int32_t kp = 20,
                                    uint8_t gap = 0) {
  auto* d = new ShipTrackDatum{};
  d->distance = std::fabs(x);
  d->longitude = x / kKmPerDegree;
  d->anomaly = anomaly;
  d->depth = depth;
  d->kp = kp;
  d->gap = gap;
  return d;
}

// Half along a meridian from latitude lat0 northward (+1) or southward (-1).
inline List<FlowLineHalfNode>* MeridianHalf(double lon, double lat0, int sign, int nodes, double stepKm) {
  auto* half = new List<FlowLineHalfNode>;
  for (int k = 0; k < nodes; ++k)
    half->Append(new FlowLineHalfNode{lon, lat0 + sign * k * stepKm / kKmPerDegree, k * stepKm});
  return half;
}

// Writes ncols x nrows little-endian f32 values (row 0 first) and returns the path.
inline std::string WriteGrid(const std::string& name, int ncols, int nrows,
                             const std::function<float(int col, int row)>& value, size_t keepBytes = SIZE_MAX) {
  const std::string path = (TestTempDir("ondri_model") / name).string();
  std::vector<unsigned char> bytes;
  for (int r = 0; r < nrows; ++r)
    for (int c = 0; c < ncols; ++c) {
      const float v = value(c, r);
      uint32_t bits;
      std::memcpy(&bits, &v, 4);
      for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<unsigned char>(bits >> (8 * b)));
    }
  if (keepBytes < bytes.size()) bytes.resize(keepBytes);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

// A grid around the equator from longitude -5 to 5 and latitude -5 to 5.
inline GridDescriptor OpenGrid(const std::string& path, double xll, double yll, double cellsize, int ncols,
                               int nrows, double nodata = -99999) {
  GridDescriptor g;
  g.file = new FloatGridReader;
  g.file->Open(path);
  g.xllcorner = xll;
  g.yllcorner = yll;
  g.cellsize = cellsize;
  g.NODATA_value = nodata;
  g.ncols = ncols;
  g.nrows = nrows;
  return g;
}

inline GridDescriptor FlatGrid(float depthMetres) {
  static int serial = 0;
  const std::string path = WriteGrid("flat" + std::to_string(serial++) + ".flt", 1000, 1000,
                                     [&](int, int) { return depthMetres; });
  return OpenGrid(path, -5, -5, 0.01, 1000, 1000);
}

// One progress display as the tests see it.
struct ProgressLog {
  std::string caption;
  bool parented = false;
  std::vector<std::pair<int64_t, int64_t>> steps;
  bool done = false;
  bool deleted = false;
};

class RecordingProgress : public Progress {
 public:
  explicit RecordingProgress(ProgressLog* log) : log_(log) {}
  ~RecordingProgress() override { log_->deleted = true; }
  void EvProgress(int64_t done, int64_t total) override { log_->steps.emplace_back(done, total); }
  void EvDone() override { log_->done = true; }

 private:
  ProgressLog* log_;
};

// An engine (ModelEngine, TheoProfileEngine) that records the progress
// displays it opens.
template <class Engine>
class RecordingEngine : public Engine {
 public:
  using Engine::Engine;
  std::vector<std::unique_ptr<ProgressLog>> logs;

 protected:
  Progress* CreateProgress(bool parented, const char* caption) override {
    logs.push_back(std::make_unique<ProgressLog>());
    logs.back()->caption = caption;
    logs.back()->parented = parented;
    return new RecordingProgress(logs.back().get());
  }
};

using TestEngine = RecordingEngine<ModelEngine>;

inline void AddChron(const char* name, double young, double old, double rate = 40, double asym = 0,
                     double magnetization = 5, double obliquity = 90, int32_t jump = 0) {
  auto* t = new TimeScaleChron{};
  CopyChronName(t->name, name);
  t->youngAge = young;
  t->oldAge = old;
  const char last = name[std::strlen(name) - 1];
  t->polarity = (last == 'r' || last == 'R') ? 1 : 0;
  TimeScaleList.Append(t);
  auto* p = new ChronParams{};
  CopyChronName(p->name, name);
  p->velocity = rate;
  p->asymmetry = asym;
  p->magnetization = magnetization;
  p->obliquity = obliquity;
  p->followsDefaults = 1;
  p->ridgeJump = jump;
  VelocityModelList.Append(p);
}

// Three chrons whose blocks lie 0 to 20, 20 to 20.5 and 20.5 to 40 km from
// the axis, and halves of 40 km over a grid of 0.005 degree cells at -3.5 km
// with a trough: the cell under 21.5 km (the third block's second sample),
// which steps of 1 km from 20 km miss, 300 m deeper. At Dip 5, Thickness
// 0.5 and Mod_Res 1 the first block's walls reach 5.7 km, past the second
// block and over the trough.
inline constexpr double kTroughKm = 21.5;
inline int TroughColumn(double km) { return int(std::lround((km / kKmPerDegree + 1.5) / 0.005)); }
template <class Engine>
std::unique_ptr<Engine> EngineOverATrough() {
  AddChron("C0n", 0, 1);
  AddChron("C0r", 1, 1.025);
  AddChron("C1n", 1.025, 2);
  GlobalParameters.Last_Chron = "C0n";
  GlobalParameters.Dip = 5;
  GlobalParameters.Thickness = 0.5;
  GlobalParameters.Mod_Res = 1;
  const int trough = TroughColumn(kTroughKm);
  const std::string path =
      WriteGrid("trough.flt", 600, 3, [&](int col, int) { return col == trough ? -3800.f : -3500.f; });
  return std::make_unique<Engine>(40, 40, EquatorHalf(0, -1, 6, 10), EquatorHalf(0, 1, 6, 10),
                                  OpenGrid(path, -1.5, -0.0075, 0.005, 600, 3));
}

// Resets the process-wide model inputs around each test.
class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    ResetGlobalParameters();
    TimeScaleList.Clear();
    VelocityModelList.Clear();
    RefFieldList.Clear();
  }
  // Chrons of `durationMyr` each, alternating n and r, named C0n, C1r, ...
  static void Chrons(int count, double durationMyr, double rate = 40) {
    for (int k = 0; k < count; ++k) {
      const std::string name = "C" + std::to_string(k) + (k % 2 ? "r" : "n");
      AddChron(name.c_str(), k * durationMyr, (k + 1) * durationMyr, rate);
    }
    GlobalParameters.Last_Chron = "C0n";
  }
  // An engine over two equator halves of `lengthKm` and a flat grid.
  static std::unique_ptr<TestEngine> FlatEngine(double lengthKm = 200, float depth = -4000) {
    const int nodes = static_cast<int>(lengthKm / 10) + 2;
    return std::make_unique<TestEngine>(lengthKm, lengthKm, EquatorHalf(0, -1, nodes, 10),
                                        EquatorHalf(0, +1, nodes, 10), FlatGrid(depth));
  }
};

inline std::vector<BlockVertex> Vertices(const Block& b) {
  std::vector<BlockVertex> v;
  for (auto* n = b.vertices.head; n; n = n->next) v.push_back(*n->data);
  return v;
}

inline std::vector<std::string> ChronNames(List<Block>& blocks, uint8_t side) {
  std::vector<std::string> names;
  for (auto* n = blocks.head; n; n = n->next)
    if (n->data->side == side) names.push_back(n->data->chronName);
  return names;
}

}  // namespace modeltest
