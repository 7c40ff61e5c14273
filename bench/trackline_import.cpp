// bench-deps: ondri_data
// Import of a synthetic MGD77 cruise with its converted copy, end to end: read,
// parse, write the copy, build the ship-track data, fill missing depths and
// mark gaps. Records per second at 100k and 1M records show whether the cost
// grows linearly with the length of a cruise. The first import of a fresh
// process, of the synthetic cruise and of real records: the sample MGD77T
// cruise's records converted to MGD77 and repeated to a million, with the
// import's peak memory.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "bench/TempFolder.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"
#include "platform/io/File.h"

namespace {

std::string TempFolder() { return BenchTempFolder("ondri_bench_trackline").string() + "/"; }

// A cruise of n records of 120 columns: steaming east at about 10 knots, one
// fix a minute; every 10th record without depth (to be filled), every 7th
// without magnetics, and a stop of the ship every 1000 records. "" when the
// file cannot be written.
std::string CruiseFile(long n) {
  static std::map<long, std::string> files;
  auto it = files.find(n);
  if (it != files.end()) return it->second;
  std::string path = TempFolder() + "cruise_" + std::to_string(n) + ".a77";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return std::string();
  long lon = -15000000, lat = 2000000;
  for (long i = 0; i < n; ++i) {
    if (i % 1000 >= 5) lon += 31;  // 0.00031 degrees, about 34 m
    lat += (i % 200 < 100) ? 3 : -3;
    long depth = i % 10 == 3 ? 999999 : 30000 + (i * 37) % 20000;
    long residual = i % 7 == 5 ? 99999 : (i * 53) % 8000 - 4000;
    long minute = i % 60;
    std::fprintf(f,
                 "5CRUISE01+00%04ld%02ld%02ld%02ld%05ld%+08ld%+09ld1%06ld%06ld591%06ld999999%+06ld1"
                 "+9999000010%07ld%+06ld%+05ld     000000%c\r\n",
                 1990 + (i / 525600) % 10, 1 + (i / 43200) % 12, 1 + (i / 1440) % 28,
                 (i / 60) % 24, minute * 1000, lat, lon, depth == 999999 ? 999999L : depth * 13 / 10,
                 depth, 450000 + (i * 7) % 20000, residual, 9780000 + i % 5000, i % 900, i % 500 - 250,
                 '1');
    if (i == 0) {
      long len = std::ftell(f);
      if (len != 122) std::fprintf(stderr, "record length %ld, not 120 + CR LF\n", len - 2);
    }
  }
  if (std::ferror(f) + std::fclose(f) != 0) return std::string();
  return files[n] = path;
}

// The records of the sample MGD77T cruise (data/examples) as MGD77 records of
// 120 columns with CR LF, each field scaled and placed in its columns, an
// empty field given its missing marker.
std::vector<std::string> SampleCruiseAsMgd77() {
  std::ifstream in(std::string(SUITE_DATA) + "/examples/78123006_galapagos86w.m77t", std::ios::binary);
  std::vector<std::string> records;
  std::string line;
  std::getline(in, line);  // the header of field names
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) break;
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    f.resize(26);
    // Scaled to the column's integer units; the marker when empty.
    auto scaled = [&](int no, double factor, long missing) {
      const std::string& t = f[no - 1];
      return t.empty() ? missing : std::lround(std::strtod(t.c_str(), nullptr) * factor);
    };
    auto text = [&](int no) { return f[no - 1].c_str(); };
    const std::string& date = f[2];
    const std::string& time = f[3];
    if (date.size() < 8 || time.size() < 4) continue;
    const double minutes = std::strtod(time.c_str() + 2, nullptr);
    char record[160];
    std::snprintf(record, sizeof record,
                  "5%-8.8s%+03ld%.4s%.2s%.2s%.2s%05ld%+08ld%+09ld%1.1s%06ld%06ld%2.2s%1.1s%06ld%06ld%+06ld%1.1s%+05ld"
                  "%+06ld%07ld%+06ld%+05ld%5.5s%6.6s%1.1s\r\n",
                  text(1), std::strtol(text(2), nullptr, 10), date.c_str(), date.c_str() + 4, date.c_str() + 6,
                  time.c_str(), std::lround(minutes * 1000), scaled(5, 1e5, 0), scaled(6, 1e5, 0),
                  f[6].empty() ? " " : text(7), scaled(9, 1e4, 999999), scaled(10, 10, 999999),
                  f[10].empty() ? "  " : text(11), f[11].empty() ? " " : text(12), scaled(14, 10, 999999),
                  scaled(15, 10, 999999), scaled(16, 10, 99999), f[16].empty() ? " " : text(17),
                  scaled(18, 10, 9999), scaled(19, 1, 99999), scaled(21, 10, 9999999), scaled(22, 10, 99999),
                  scaled(23, 10, 9999), "     ", "      ", f[7].empty() ? " " : text(8));
    records.emplace_back(record);
    if (records.back().size() != 122) std::fprintf(stderr, "record of %zu columns\n", records.back().size() - 2);
  }
  return records;
}

// A million real records: the sample cruise's, over and over; "" when the
// sample cannot be read or the file cannot be written.
const std::string& RealCruiseFile() {
  static const std::string path = [] {
    const std::string file = TempFolder() + "real_cruise.a77";
    const std::vector<std::string> records = SampleCruiseAsMgd77();
    std::FILE* f = records.empty() ? nullptr : std::fopen(file.c_str(), "wb");
    if (!f) return std::string();
    for (long i = 0; i < 1000000; ++i) std::fputs(records[i % records.size()].c_str(), f);
    return std::ferror(f) + std::fclose(f) == 0 ? file : std::string();
  }();
  return path;
}

// One import of `source` with its copy written to `copyPath`: nullptr when
// done, else what failed. A file that does not open fails the import: read
// as empty it gave a row of no data at an impossible rate.
const char* ImportOnce(LayerData& layer, const std::string& source, const std::string& copyPath) {
  io::File in, copy;
  if (!in.OpenRead(source)) return "the cruise does not open";
  if (!copy.Create(copyPath)) return "the copy cannot be created";
  const bool ok = layer.ImportMgd77(in, copy);
  if (!copy.Close()) return "the copy cannot be written";
  return ok ? nullptr : "the import failed";
}

// range(0): records; range(1): 1 = warm, the heap already grown by an untimed
// first import (a second import in a session), 0 = as it comes (the first
// import of a fresh process pays for touching new memory).
void BM_ImportMgd77(benchmark::State& state) {
  const long n = state.range(0);
  const bool warm = state.range(1) != 0;
  const std::string source = CruiseFile(n);
  if (source.empty()) {
    state.SkipWithError("the cruise cannot be written");
    return;
  }
  const std::string copyPath = TempFolder() + "a77_cruise.txt";
  LayerData layer("", true);
  if (const char* failed = warm ? ImportOnce(layer, source, copyPath) : nullptr) {
    state.SkipWithError(failed);
    ClearProjectLists();
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    ClearProjectLists();
    state.ResumeTiming();
    const char* failed = ImportOnce(layer, source, copyPath);
    benchmark::DoNotOptimize(failed);
    // A row that failed goes no further: no timer to pause, no figures.
    if (failed) {
      state.SkipWithError(failed);
      break;
    }
  }
  if (state.error_occurred()) {
    ClearProjectLists();
    return;
  }
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["data"] = TrackDataList.Count();
  state.SetBytesProcessed(state.iterations() * n * 122);
  ClearProjectLists();
}

// The first import of a session as a user meets it: in a process of its own
// whose heap has grown for nothing yet. The child (this program started again
// with kChildFlag) imports once and reports the import's own time.
constexpr const char* kChildFlag = "--import-fresh-child";

int ImportInChild(const char* source, const char* copyPath) {
  LayerData layer("", true);
  // The peak memory of the process so far, in kB: the import's own is what
  // the peak grows by while it runs.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const long peakBefore = usage.ru_maxrss;
  timespec cpu0{}, cpu1{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
  const auto start = std::chrono::steady_clock::now();
  const char* failed = ImportOnce(layer, source, copyPath);
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
  if (failed) {
    std::fprintf(stderr, "%s\n", failed);
    return 1;
  }
  const long long cpuNs = (cpu1.tv_sec - cpu0.tv_sec) * 1000000000LL + (cpu1.tv_nsec - cpu0.tv_nsec);
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%lld %lld %d %ld\n", static_cast<long long>(ns.count()), cpuNs, TrackDataList.Count(),
              usage.ru_maxrss - peakBefore);
  return 0;
}

// A fresh process's import of a million records of `source`.
void ImportFresh(benchmark::State& state, const std::string& source) {
  if (source.empty()) {
    state.SkipWithError("the cruise cannot be written");
    return;
  }
  const long n = 1000000;
  const std::string copyPath = TempFolder() + "a77_fresh.txt";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  int data = 0;
  long peakKb = 0;
  double cpuMs = 0;
  for (auto _ : state) {
    // The copy the previous iteration wrote goes first, untimed: truncating
    // it in the child would wait for the disk to take in the 169 MB the file
    // system began to write back when that copy was closed, a cost of the
    // iterations following each other and not of a first import.
    std::error_code ignored;
    std::filesystem::remove(copyPath, ignored);
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(kChildFlag),
                    const_cast<char*>(source.c_str()), const_cast<char*>(copyPath.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    char answer[64] = {};
    ssize_t got = spawned == 0 ? read(fds[0], answer, sizeof answer - 1) : -1;
    close(fds[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    long long ns = 0, cpuNs = 0;
    long kb = 0;
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(answer, "%lld %lld %d %ld", &ns, &cpuNs, &data, &kb) != 4) {
      state.SkipWithError("the import in the child failed");
      break;
    }
    state.SetIterationTime(static_cast<double>(ns) * 1e-9);
    cpuMs += static_cast<double>(cpuNs) * 1e-6;
    peakKb = std::max(peakKb, kb);
  }
  // The copy of a million records is some 200 MB: gone before the next row.
  std::error_code ignored;
  std::filesystem::remove(copyPath, ignored);
  if (state.error_occurred()) return;
  // The child's processor time: on a busy machine the wall time also counts
  // the time the child waited for a processor.
  state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["data"] = data;
  // What the import's peak memory grew by, per record read.
  state.counters["peak_B/record"] = static_cast<double>(peakKb) * 1024 / n;
}

void BM_ImportFresh(benchmark::State& state) { ImportFresh(state, CruiseFile(1000000)); }
void BM_ImportFreshReal(benchmark::State& state) { ImportFresh(state, RealCruiseFile()); }

}  // namespace

BENCHMARK(BM_ImportFresh)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ImportFreshReal)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ImportMgd77)
    ->ArgNames({"records", "warm"})
    ->Args({1000000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ImportMgd77)
    ->ArgNames({"records", "warm"})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The cruises and their copies take some 300 MB: gone once the runs are over.
int main(int argc, char** argv) {
  // The fresh-heap row runs the import again in a child process of this program.
  if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0) return ImportInChild(argv[2], argv[3]);
  return RunBenchmarksThenRemove(argc, argv, TempFolder());
}
