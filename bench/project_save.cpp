// bench-deps: platform_io
// What a crash-safe save of the sample projects costs: each file written
// beside its place and synced, the journal written and synced, the folder
// synced before and after the files take their places (BM_SaveRudovaSample,
// BM_SaveOndriSample), against the same bytes written over the files in
// place with no sync at all, as an unsafe save would (BM_...Unsafely). The
// difference is the wait the flushes add to a save; it depends on the disk.
// Wall time: the time goes to the disk, not the processor.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/TempFolder.h"
#include "platform/io/File.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;  // name, bytes; the key file last

Files Sample(const std::vector<std::string>& names) {
  Files files;
  for (const std::string& name : names) {
    std::string bytes;
    if (!io::ReadWholeFile(SUITE_DATA "/examples/" + name, bytes)) bytes.assign(1024, 'x');
    files.emplace_back(name, bytes);
  }
  return files;
}

// The sample's files under the project's own names.
const Files& Rudova() {
  static const Files files = [] {
    Files f = Sample({"Sample.rdvbin", "Img0000.png", "Img0001.png", "Sample.rot", "Sample.txt"});
    f[1].first = "Sample.Img0000.png";
    f[2].first = "Sample.Img0001.png";
    return f;
  }();
  return files;
}

const Files& Ondri() {
  static const Files files = Sample({"flGalapagos86W.txt", "anGalapagos86W.txt", "prGalapagos86W.txt",
                                     "mdGalapagos86W.txt", "Galapagos86W.txt"});
  return files;
}

std::string Folder() { return BenchTempFolder("bench_project_save").string() + "/"; }

void SaveSafely(benchmark::State& state, const Files& files) {
  const std::string folder = Folder();
  for (auto _ : state) {
    io::PendingFileSet save(folder + files.back().first);
    for (const auto& [name, bytes] : files) save.AddBytes(folder + name, bytes);
    if (!save.Commit()) state.SkipWithError(save.Fault().c_str());
  }
}

void SaveUnsafely(benchmark::State& state, const Files& files) {
  const std::string folder = Folder();
  for (auto _ : state) {
    for (const auto& [name, bytes] : files) {
      io::File f;
      if (!f.Create(folder + name) || !f.Write(bytes) || !f.Close()) state.SkipWithError("write failed");
    }
  }
}

void BM_SaveRudovaSample(benchmark::State& state) { SaveSafely(state, Rudova()); }
void BM_SaveRudovaSampleUnsafely(benchmark::State& state) { SaveUnsafely(state, Rudova()); }
void BM_SaveOndriSample(benchmark::State& state) { SaveSafely(state, Ondri()); }
void BM_SaveOndriSampleUnsafely(benchmark::State& state) { SaveUnsafely(state, Ondri()); }

BENCHMARK(BM_SaveRudovaSample)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRudovaSampleUnsafely)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOndriSample)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOndriSampleUnsafely)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksThenRemove(argc, argv, Folder()); }
