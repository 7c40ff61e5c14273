#pragma once
// What a benchmark writes lies in one folder of the system's temporary
// folder, removed with everything in it once the runs are over.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

// The folder of that name, created on first use.
inline std::filesystem::path BenchTempFolder(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(dir);
  return dir;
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
