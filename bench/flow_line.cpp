// bench-deps: ondri_model
// Set of Edit > Flow Line > Generate from rotation model: the rotation file
// read once and both sides' half-stage rotations sampled every 0.1 Myr, on
// a global model of 5,000 lines: 352 plates in circuits up to seven deep
// below the anchor, one in five changing its fixed plate at some age, each
// with a rotation at 14 ages from 0 to 200 Ma. The pair lies at the bottom
// of two different circuits. Arg: the Start Time (End 0); 5000 is past the
// model and refused before anything is sampled.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/TempFolder.h"
#include "ondri/data/RotationFile.h"
#include "ondri/model/FlowLine.h"
#include "platform/io/File.h"

namespace {

// One folder per process: two runs at once must not remove each other's file.
std::filesystem::path Folder() { return BenchTempFolder("ondri_bench_flowline_" + std::to_string(getpid())); }

constexpr int kPlates = 352;
constexpr double kAges[] = {0, 2.58, 5.23, 10.9, 20.1, 33.1, 40.1, 47.9, 56.4, 68.7, 83.5, 120.6, 154.1, 200};

struct Circuits {
  std::string path;
  int32_t negative = 0, positive = 0;
  int lines = 0;
};

// Plate 101 + k hangs from the anchor 0 (k < 8) or from a plate made before
// it, chosen so that the circuits grow deep; every fifth plate moves to
// another earlier plate at one of its ages (the age written twice, once for
// each fixed plate, as the format wants).
Circuits WriteModel() {
  Circuits c;
  c.path = (Folder() / "global.rot").string();
  std::mt19937 gen(53);
  std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180), rate(0.05, 0.8), drift(-0.3, 0.3);
  std::vector<int> depth(kPlates, 0);
  std::string text;
  for (int k = 0; k < kPlates; ++k) {
    const int32_t plate = 101 + k;
    auto earlier = [&](int deeperThan) {
      for (int tries = 0;; ++tries) {
        const int j = std::uniform_int_distribution<int>(0, k - 1)(gen);
        if (depth[j] >= deeperThan || tries > 20) return j;
      }
    };
    int parent = k < 8 ? -1 : earlier(std::min(6, k / 40));
    depth[k] = parent < 0 ? 1 : depth[parent] + 1;
    int32_t fixed = parent < 0 ? 0 : 101 + parent;
    const int switchAt = k >= 8 && k % 5 == 0 ? 3 + k % 9 : -1;
    double poleLat = lat(gen), poleLon = lon(gen);
    const double perMyr = rate(gen);
    for (int a = 0; a < static_cast<int>(std::size(kAges)); ++a) {
      const double age = kAges[a];
      poleLat = std::fmax(-89, std::fmin(89, poleLat + drift(gen)));
      poleLon += drift(gen);
      const double angle = std::fmod(perMyr * age, 170);
      text += std::to_string(plate) + " " + std::to_string(age) + " " + std::to_string(poleLat) + " " +
              std::to_string(poleLon) + " " + std::to_string(angle) + " " + std::to_string(fixed) + " ! synthetic\r\n";
      ++c.lines;
      if (a == switchAt) {
        fixed = 101 + earlier(0);
        text += std::to_string(plate) + " " + std::to_string(age) + " " + std::to_string(poleLat) + " " +
                std::to_string(poleLon) + " " + std::to_string(angle) + " " + std::to_string(fixed) + " ! moved\r\n";
        ++c.lines;
      }
    }
  }
  // Two of the last plates, deep in the circuits.
  c.negative = 101 + kPlates - 2;
  c.positive = 101 + kPlates - 7;
  std::FILE* f = std::fopen(c.path.c_str(), "wb");
  if (f) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  return c;
}

const Circuits& Model() {
  static const Circuits circuits = WriteModel();
  return circuits;
}

void BM_FlowLineFromRotationModel(benchmark::State& state) {
  const Circuits& c = Model();
  const double start = static_cast<double>(state.range(0));
  bool built = false;
  int32_t stages = 0;
  for (auto _ : state) {
    io::File file;
    if (!file.OpenRead(c.path)) {
      state.SkipWithError("the rotation file cannot be opened");
      return;
    }
    RotationFileModel model;
    FlowLineStages flow;
    flow.EndTime = 0;
    flow.StartTime = start;
    std::string why;
    if (!model.Read(file, &why)) {
      state.SkipWithError(("the rotation file is refused: " + why).c_str());
      return;
    }
    built = flow.Build(model, c.negative, c.positive, &why);
    stages = flow.PositiveSideStages.Count() + flow.NegativeSideStages.Count();
    benchmark::DoNotOptimize(stages);
  }
  state.counters["lines"] = c.lines;
  state.counters["stages"] = stages;
  state.SetLabel(built ? "built" : "refused");
}

BENCHMARK(BM_FlowLineFromRotationModel)->Arg(45)->Arg(200)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksThenRemove(argc, argv, Folder()); }
