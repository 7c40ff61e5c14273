#include "containers/Processors.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The group of this process in the cgroup v2 hierarchy ("0::/path" in
// /proc/self/cgroup; "" for the root, or on a system without it).
std::string OwnCgroup() {
  std::FILE* f = std::fopen("/proc/self/cgroup", "r");
  if (!f) return std::string();
  std::string group;
  char line[4096];
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "0::", 3) != 0) continue;
    group = line + 3;
    while (!group.empty() && (group.back() == '\n' || group.back() == '\r')) group.pop_back();
    break;
  }
  std::fclose(f);
  return group == "/" ? std::string() : group;
}

}  // namespace

unsigned CgroupQuotaProcessors(const std::string& root, std::string group) {
  unsigned fewest = 0;
  for (;;) {
    if (std::FILE* f = std::fopen((root + group + "/cpu.max").c_str(), "r")) {
      char quota[32] = {};
      double period = 0;
      // "max 100000": no quota; "150000 100000": one and a half processors.
      if (std::fscanf(f, "%31s %lf", quota, &period) == 2 && std::strcmp(quota, "max") != 0 && period > 0) {
        const double allowed = std::ceil(std::strtod(quota, nullptr) / period);
        if (allowed >= 1) {
          const unsigned n = allowed > 1e6 ? 1000000u : static_cast<unsigned>(allowed);
          fewest = fewest == 0 ? n : std::min(fewest, n);
        }
      }
      std::fclose(f);
    }
    if (group.empty()) return fewest;
    const size_t slash = group.rfind('/');
    group.erase(slash == std::string::npos ? 0 : slash);
  }
}

unsigned UsableProcessors() {
  unsigned n = 0;
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) n = static_cast<unsigned>(CPU_COUNT(&mask));
  // A mask larger than cpu_set_t (over 1024 processors) is not read: then
  // sysconf's count stands in.
  if (n == 0) {
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    n = online > 0 ? static_cast<unsigned>(online) : 1;
  }
  static const unsigned quota = CgroupQuotaProcessors("/sys/fs/cgroup", OwnCgroup());
  if (quota > 0) n = std::min(n, quota);
  return std::max(1u, n);
}
