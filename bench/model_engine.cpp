// bench-deps: ondri_model
// One rebuild of the forward model (block model and anomaly) over a profile
// of 2 x 500 km with 60 chrons per side, on a flat and on a rough basement,
// at model resolutions of 1, 0.5 and 0.1 km. The anomaly of a survey-scale
// profile at latitude 30, checked against the same model computed on one
// thread. And one edit step of the
// modelling window as the user makes it: a rate step on a selected block,
// the balance of the chrons, the model rebuilt with its remanence from the
// rotation trees of a rotation model and the anomaly under a reference field
// of one point per km of profile, at the cutoffs 50 and 200 km. And the
// refusal of a Model Res. too fine or too coarse for the sample project's
// profile.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/SyntheticModel.h"
#include "bench/TempFolder.h"
#include "kinematics/Constants.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"
#include "ondri/model/FloatGridReader.h"
#include "ondri/model/ModelEngine.h"
#include "platform/io/Numbers.h"

namespace {

using geo::kKmPerDegree;

// The grids and the rotation file of the runs.
std::filesystem::path TempFolder() { return BenchTempFolder("ondri_bench_model"); }
constexpr int kCols = 2000, kRows = 1000;  // 0.01 degree cells from (-10, south)

// The grid's path; "" when it cannot be written.
std::string GridPath(bool rough) {
  const auto path = TempFolder() / (rough ? "bench_rough.flt" : "bench_flat.flt");
  if (std::filesystem::exists(path)) return path.string();
  std::vector<float> v(static_cast<size_t>(kCols) * kRows);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      v[static_cast<size_t>(r) * kCols + c] =
          rough ? float(-4500 + 400 * std::sin(c * 0.37) + 250 * std::sin(c * 1.9 + r * 0.7) + 0.8 * std::abs(c - 1000))
                : -4500.f;
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) return std::string();
  const size_t written = std::fwrite(v.data(), sizeof(float), v.size(), f);  // little-endian host
  if (std::fclose(f) != 0 || written != v.size()) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);  // not taken for a whole grid by the next row
    return std::string();
  }
  return path.string();
}

// A half along the parallel of `lat` (the equator unless given) with a node
// every 10 km, a little longer than lengthKm.
List<FlowLineHalfNode>* Half(int sign, double lengthKm = 500, double lat = 0) {
  auto* half = new List<FlowLineHalfNode>;
  const double kmPerDegreeOfLon = kKmPerDegree * std::cos(lat * geo::kDegree);
  for (int k = 0; k <= int(lengthKm / 10) + 2; ++k)
    half->Append(new FlowLineHalfNode{sign * k * 10 / kmPerDegreeOfLon, lat, k * 10.0});
  return half;
}

void SetUpModel(double res, int chrons = 61) {
  ResetGlobalParameters();
  TimeScaleList.Clear();
  VelocityModelList.Clear();
  GlobalParameters.Mod_Res = res;
  GlobalParameters.Dip = 60;
  GlobalParameters.Last_Chron = "C0n";
  // Chrons of 0.42 Myr at 40 mm/yr: 8.4 km each per side; 61 reach past 500 km.
  for (int k = 0; k < chrons; ++k) {
    auto* t = new TimeScaleChron{};
    std::snprintf(t->name, sizeof t->name, "C%d%s", k, k % 2 ? "r" : "n");
    t->youngAge = k * 0.42;
    t->oldAge = (k + 1) * 0.42;
    t->polarity = k % 2;
    TimeScaleList.Append(t);
    auto* p = new ChronParams{};
    std::memcpy(p->name, t->name, sizeof p->name);
    p->velocity = 40;
    p->magnetization = k == 0 ? 15 : 5;
    p->obliquity = 90;
    p->followsDefaults = 1;
    VelocityModelList.Append(p);
  }
}

// The grid's southern edge: `south` degrees (about the equator unless given).
// False, and the row ended with an error, when the grid does not open.
bool OpenGrid(benchmark::State& state, GridDescriptor* opened, bool rough, double south = -5) {
  GridDescriptor grid;
  grid.file = new FloatGridReader;
  if (!grid.file->Open(GridPath(rough))) {
    delete grid.file;
    state.SkipWithError("the grid does not open");
    return false;
  }
  grid.xllcorner = -10;
  grid.yllcorner = south;
  grid.cellsize = 0.01;
  grid.NODATA_value = -99999;
  grid.ncols = kCols;
  grid.nrows = kRows;
  *opened = grid;
  return true;
}

void BM_Rebuild(benchmark::State& state) {
  const double res = state.range(0) == 0 ? 1.0 : state.range(0) == 1 ? 0.5 : 0.1;
  const bool rough = state.range(1) != 0;
  SetUpModel(res);
  GridDescriptor grid;
  if (!OpenGrid(state, &grid, rough)) return;
  ModelEngine engine(500, 500, Half(-1), Half(1), grid);
  int64_t blocks = 0, vertices = 0;
  for (auto _ : state) {
    engine.DiscardModel();
    if (!engine.GenerateModel()) {
      state.SkipWithError("model failed");
      return;
    }
    engine.CalcAnomalies();
    blocks = engine.blocks.Count();
  }
  for (auto* n = engine.blocks.head; n; n = n->next) vertices += n->data->vertices.Count();
  state.counters["blocks"] = double(blocks);
  state.counters["vertices"] = double(vertices);
  state.counters["samples"] = engine.modelCurve.Count();
  state.SetLabel(std::string(rough ? "rough" : "flat") + " Mod_Res " + (res == 1 ? "1" : res == 0.5 ? "0.5" : "0.1") +
                 " Cutoff " + std::to_string(int(GlobalParameters.Cutoff)) + " km");
}

BENCHMARK(BM_Rebuild)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

// The model curve's values added up in order: the same, to the last bit,
// however many threads computed the samples.
double CurveSum(const ModelEngine& engine) {
  double sum = 0;
  for (auto* p = engine.modelCurve.head; p; p = p->next) sum += p->data->value;
  return sum;
}

// The anomaly computed with this thread limited to one processor, as under
// `taskset -c 0`: on the calling thread alone.
double OneThreadCurveSum(ModelEngine& engine) {
  cpu_set_t saved, one;
  CPU_ZERO(&saved);
  CPU_ZERO(&one);
  const bool limited = sched_getaffinity(0, sizeof saved, &saved) == 0;
  CPU_SET(std::max(0, sched_getcpu()), &one);
  if (limited) sched_setaffinity(0, sizeof one, &one);
  engine.modelCurve.Clear();
  const bool ok = engine.CalcAnomalies();
  if (limited) sched_setaffinity(0, sizeof saved, &saved);
  return ok ? CurveSum(engine) : std::nan("");
}

// The forward model of a survey-scale profile: 2 x 900 km at 0.1 km (18,001
// samples, 110 chrons a side) at the Cutoff of the argument (km), the block
// model laid once and the anomaly computed in each iteration. The profile
// runs east-west along the parallel of 30 N under the axial dipole's field
// there (I = 49): on the equator the remanence would lie along the
// isochrons, with an anomaly of exactly zero. Each iteration's curve is
// checked against the one computed on one thread.
void Model1800km(benchmark::State& state, bool rough) {
  SetUpModel(0.1, 110);
  GlobalParameters.Cutoff = double(state.range(0));
  GlobalParameters.D = 0;
  GlobalParameters.I = 49;
  constexpr double kLat = 30;
  GridDescriptor grid;
  if (!OpenGrid(state, &grid, rough, kLat - 5)) return;
  ModelEngine engine(900, 900, Half(-1, 900, kLat), Half(1, 900, kLat), grid);
  if (!engine.GenerateModel()) return state.SkipWithError("model failed");
  const double alone = OneThreadCurveSum(engine);
  if (!(std::fabs(alone) > 0)) return state.SkipWithError("no anomaly to check");
  for (auto _ : state) {
    engine.modelCurve.Clear();
    if (!engine.CalcAnomalies()) return state.SkipWithError("anomaly failed");
    if (CurveSum(engine) != alone) return state.SkipWithError("the curve differs from the one-thread curve");
  }
  state.counters["sum"] = alone;
  int64_t vertices = 0;
  for (auto* n = engine.blocks.head; n; n = n->next) vertices += n->data->vertices.Count();
  state.counters["blocks"] = engine.blocks.Count();
  state.counters["vertices"] = double(vertices);
  state.counters["samples"] = engine.modelCurve.Count();
  state.counters["edge terms"] = engine.AnomalyWork();
  state.SetLabel(std::string(rough ? "rough" : "flat") + " Cutoff " + std::to_string(state.range(0)) + " km");
}

void BM_Model1800km(benchmark::State& state) { Model1800km(state, true); }
void BM_Model1800kmFlat(benchmark::State& state) { Model1800km(state, false); }

BENCHMARK(BM_Model1800km)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Model1800kmFlat)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// The synthetic rotation model of 100 plates as a rotation file; the two
// flow-line halves lie on plates 11 (right) and 12 (left), two levels down.
// "" when the file cannot be written.
std::string RotationPath() {
  const auto path = TempFolder() / "bench_model.rot";
  XList<ModelNode> nodes;
  AppendSyntheticModel(nodes, 100);
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  for (auto* n = nodes.head; f && n; n = n->next)
    for (auto* i = n->data->items.head; i; i = i->next)
      std::fprintf(f, "%d %.1f %.4f %.4f %.4f %d\r\n", n->data->plateId, i->data->age, i->data->lat,
                   i->data->lon, i->data->angle, i->data->fixedPlateId);
  const bool written = f && std::ferror(f) + std::fclose(f) == 0;
  ClearRotationModel(&nodes);
  return written ? path.string() : std::string();
}

void BM_EditStep(benchmark::State& state) {
  SetUpModel(1.0);
  GlobalParameters.Cutoff = double(state.range(0));
  GlobalParameters.RotModel = RotationPath();
  if (GlobalParameters.RotModel.empty()) return state.SkipWithError("the rotation model cannot be written");
  GlobalParameters.PosOffsetPlateId = 11;
  GlobalParameters.NegOffsetPlateId = 12;
  // One reference point per km of profile, as one per projected datum gives.
  RefFieldList.Clear();
  for (int k = -500; k <= 500; ++k)
    RefFieldList.Append(new ReferenceFieldPoint{k / kKmPerDegree, 0.01 * (k % 7), 2.0 + 0.001 * k, 30.0 + 0.01 * k});
  GridDescriptor grid;
  if (!OpenGrid(state, &grid, false)) return;
  ModelEngine engine(500, 500, Half(-1), Half(1), grid);
  if (engine.ComputeModel() != 0) return state.SkipWithError("model failed");
  engine.selection.Append(new int32_t(40));  // a right block 170 km out
  double dv = 1;
  for (auto _ : state) {
    if (engine.ChangeVelocity(dv) != ModelEngine::EditResult::Done) return state.SkipWithError("edit failed");
    dv = -dv;
  }
  state.counters["blocks"] = engine.blocks.Count();
  state.counters["samples"] = engine.modelCurve.Count();
  state.counters["ref points"] = RefFieldList.Count();
  state.SetLabel("Cutoff " + std::to_string(state.range(0)) + " km");
  RefFieldList.Clear();
  GlobalParameters.RotModel.clear();
}

BENCHMARK(BM_EditStep)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// The refusal of a Model Res. finer or coarser than the profile allows, as
// Forward Modelling meets it on the sample project (data/examples): the
// window's engine over the sample's flow-line halves and basement grid, and
// its computation up to the refusal with the finest or coarsest step named.
// The model is never built: at the finest step the blocks alone take a third
// of a second; at the coarse one the grid was probed along the step, over
// 51,000,000 km, for seconds.
struct SampleProfile {
  std::unique_ptr<LayerData> project;  // holds the process-wide lists while it lives
  List<FlowLineHalfNode> halves[2];  // left, right
  double lengths[2] = {0, 0};
  std::string grid;
  LayerData::RasterHeader header;
};

// Reads the sample project into the process-wide lists and parameters, and
// its profile into `sample`; false when it does not open.
bool ReadSample(SampleProfile* sample) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::error_code error;
  std::filesystem::current_path(SUITE_DATA, error);  // its names are relative to data/
  if (error) return false;
  sample->project = std::make_unique<LayerData>("examples/Galapagos86W.txt", false);
  LayerData& project = *sample->project;
  project.ReadProject();
  std::string fault;
  const bool read = !project.LoadFailed && project.OriginIndex >= 0 &&
                    project.ReadRasterHeader(Basement_Grid, true, sample->header, &fault) == LayerData::HeaderRead::kRead;
  sample->grid = std::filesystem::absolute(Basement_Grid).string();
  std::filesystem::current_path(before, error);
  if (!read) return false;
  // The halves from the origin toward the first node (left) and the last (right).
  for (int side = 0; side < 2; ++side) {
    const Node<LonLatPoint>* n = FlowLineList.head;
    for (int32_t k = 0; k < project.OriginIndex; ++k) n = n->next;
    LonLatPoint previous = *n->data;
    double total = 0;
    for (;;) {
      sample->halves[side].Append(new FlowLineHalfNode{previous.x, previous.y, total});
      n = side ? n->next : n->prev;
      if (!n) break;
      total += LayerData::GreatCircleKm(&previous, n->data);
      previous = *n->data;
    }
    sample->lengths[side] = total;
  }
  return true;
}

List<FlowLineHalfNode>* CopyOf(const List<FlowLineHalfNode>& half) {
  auto* copy = new List<FlowLineHalfNode>;
  for (const Node<FlowLineHalfNode>* n = half.head; n; n = n->next) copy->Append(new FlowLineHalfNode(*n->data));
  return copy;
}

void BM_ModResRefusal(benchmark::State& state, double modRes) {
  SampleProfile sample;
  if (!ReadSample(&sample)) return state.SkipWithError("the sample project does not open");
  GlobalParameters.Mod_Res = modRes;
  const bool fine = modRes < 1;
  const int32_t refusal = fine ? ModelEngine::kResolutionTooFine : ModelEngine::kResolutionTooCoarse;
  double named = 0;
  for (auto _ : state) {
    GridDescriptor grid;
    grid.file = new FloatGridReader;
    if (!grid.file->Open(sample.grid, sample.header.ncols, sample.header.nrows)) {
      delete grid.file;
      return state.SkipWithError("the grid does not open");
    }
    grid.xllcorner = sample.header.xllcorner;
    grid.yllcorner = sample.header.yllcorner;
    grid.cellsize = sample.header.cellsize;
    grid.NODATA_value = sample.header.nodata;
    grid.ncols = sample.header.ncols;
    grid.nrows = sample.header.nrows;
    ModelEngine engine(sample.lengths[0], sample.lengths[1], CopyOf(sample.halves[0]), CopyOf(sample.halves[1]),
                       grid);
    if (engine.ComputeModel() != refusal) return state.SkipWithError("not refused");
    named = fine ? engine.finestResolution : engine.coarsestResolution;
  }
  state.counters[fine ? "finest km" : "coarsest km"] = named;
  state.SetLabel("sample profile, Mod_Res " + io::FormatGeneral(modRes) + " km");
}

BENCHMARK_CAPTURE(BM_ModResRefusal, fine, 0.000001)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModResRefusal, coarse, 51e6)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksThenRemove(argc, argv, TempFolder()); }
