#pragma once
// What a benchmark writes lies in a folder of its own process in the system's
// temporary folder, removed with everything in it once the runs are over: two
// runs side by side neither read each other's half-written files nor remove
// them under each other.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

// This process's folder of that name, created on first use. A process that
// cannot create it ends at once, before any row.
inline std::filesystem::path BenchTempFolder(const std::string& name) {
  static std::map<std::string, std::filesystem::path> folders;
  auto it = folders.find(name);
  if (it != folders.end()) return it->second;
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / (name + "_XXXXXX")).string();
  if (error || !mkdtemp(pattern.data())) {
    std::fprintf(stderr, "cannot create a temporary folder %s\n", pattern.c_str());
    std::exit(1);
  }
  return folders[name] = pattern;
}

// The benchmarks' main: runs them, then removes `folder`.
inline int RunBenchmarksThenRemove(int argc, char** argv, const std::filesystem::path& folder) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
