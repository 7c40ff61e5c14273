#include "containers/Processors.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>

namespace {

// The whole of a small text file; "" when it cannot be read.
std::string ReadText(const char* path) {
  std::string text;
  if (std::FILE* f = std::fopen(path, "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

// The group of this process in the cgroup v2 hierarchy ("0::/path" in the
// text of /proc/self/cgroup; "" for the root, or on a system without it).
std::string OwnV2Group(const std::string& cgroup) {
  std::istringstream lines(cgroup);
  for (std::string line; std::getline(lines, line);) {
    if (line.compare(0, 3, "0::") != 0) continue;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line == "0::/" ? std::string() : line.substr(3);
  }
  return std::string();
}

// Whether the comma-separated `list` holds `item` whole ("cpu" is not "cpuset").
bool ListHolds(const std::string& list, const std::string& item) {
  std::istringstream items(list);
  for (std::string i; std::getline(items, i, ',');)
    if (i == item) return true;
  return false;
}

// A path of /proc/self/mountinfo, whose spaces, tabs, newlines and
// backslashes are written as octal escapes ("\040").
std::string Unescape(const std::string& field) {
  auto octal = [&](size_t k) { return k < field.size() && field[k] >= '0' && field[k] <= '7'; };
  std::string out;
  for (size_t k = 0; k < field.size(); ++k) {
    if (field[k] == '\\' && octal(k + 1) && octal(k + 2) && octal(k + 3)) {
      out.push_back(static_cast<char>(std::strtol(field.substr(k + 1, 3).c_str(), nullptr, 8)));
      k += 3;
    } else {
      out.push_back(field[k]);
    }
  }
  return out;
}

// The smallest number of processors that `allowed` gives a directory of the
// hierarchy at `root`, from the group `group` up to the root; 0 when none
// sets a quota.
template <class Allowed>
unsigned SmallestQuota(const std::string& root, std::string group, Allowed allowed) {
  unsigned fewest = 0;
  for (;;) {
    const double n = allowed(root + group);
    if (n >= 1) {
      const unsigned whole = n > 1e6 ? 1000000u : static_cast<unsigned>(n);
      fewest = fewest == 0 ? whole : std::min(fewest, whole);
    }
    if (group.empty()) return fewest;
    const size_t slash = group.rfind('/');
    group.erase(slash == std::string::npos ? 0 : slash);
  }
}

}  // namespace

unsigned CgroupQuotaProcessors(const std::string& root, std::string group) {
  return SmallestQuota(root, std::move(group), [](const std::string& dir) {
    double allowed = 0;
    if (std::FILE* f = std::fopen((dir + "/cpu.max").c_str(), "r")) {
      char quota[32] = {};
      double period = 0;
      // "max 100000": no quota; "150000 100000": one and a half processors.
      if (std::fscanf(f, "%31s %lf", quota, &period) == 2 && std::strcmp(quota, "max") != 0 && period > 0)
        allowed = std::ceil(std::strtod(quota, nullptr) / period);
      std::fclose(f);
    }
    return allowed;
  });
}

unsigned CgroupV1QuotaProcessors(const std::string& root, std::string group) {
  return SmallestQuota(root, std::move(group), [](const std::string& dir) {
    // A quota of -1: none.
    auto number = [&](const char* name) {
      double value = 0;
      if (std::FILE* f = std::fopen((dir + "/" + name).c_str(), "r")) {
        if (std::fscanf(f, "%lf", &value) != 1) value = 0;
        std::fclose(f);
      }
      return value;
    };
    const double quota = number("cpu.cfs_quota_us"), period = number("cpu.cfs_period_us");
    return quota > 0 && period > 0 ? std::ceil(quota / period) : 0;
  });
}

bool CgroupV1CpuGroup(const std::string& mountinfo, const std::string& cgroup, std::string* root,
                      std::string* group) {
  // The cpu controller's mount: "id parent major:minor root mountpoint
  // options [optional fields] - cgroup source super-options", the
  // super-options naming the controllers.
  std::string mountRoot, mountPoint;
  bool mounted = false;
  std::istringstream mounts(mountinfo);
  for (std::string line; !mounted && std::getline(mounts, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, fsRoot, point, field;
    if (!(fields >> id >> parent >> device >> fsRoot >> point)) continue;
    while (fields >> field && field != "-") {
    }
    std::string type, source, options;
    if (field != "-" || !(fields >> type >> source >> options) || type != "cgroup" || !ListHolds(options, "cpu"))
      continue;
    mountRoot = Unescape(fsRoot);
    mountPoint = Unescape(point);
    mounted = true;
  }
  if (!mounted) return false;
  // The process's group in that hierarchy: "id:controllers:/path".
  std::string path;
  std::istringstream lines(cgroup);
  for (std::string line; std::getline(lines, line);) {
    const size_t first = line.find(':'), second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos || !ListHolds(line.substr(first + 1, second - first - 1), "cpu")) continue;
    path = line.substr(second + 1);
    break;
  }
  // The mount shows the hierarchy from its root (a container's own group):
  // the group lies below it, or the process sees only the mount's top.
  if (mountRoot != "/") {
    const bool below = path.compare(0, mountRoot.size(), mountRoot) == 0 &&
                       (path.size() == mountRoot.size() || path[mountRoot.size()] == '/');
    path = below ? path.substr(mountRoot.size()) : std::string();
  }
  if (path == "/") path.clear();
  *root = mountPoint;
  *group = path;
  return true;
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
  // The quota of cgroup v2 (cpu.max) or, where the cpu controller is still
  // mounted as cgroup v1 (v2 often mounted beside it), of v1
  // (cpu.cfs_quota_us / cpu.cfs_period_us): the smaller where both are set.
  static const unsigned quota = [] {
    const std::string cgroup = ReadText("/proc/self/cgroup");
    unsigned fewest = CgroupQuotaProcessors("/sys/fs/cgroup", OwnV2Group(cgroup));
    std::string root, group;
    if (CgroupV1CpuGroup(ReadText("/proc/self/mountinfo"), cgroup, &root, &group)) {
      const unsigned v1 = CgroupV1QuotaProcessors(root, group);
      if (v1 > 0) fewest = fewest == 0 ? v1 : std::min(fewest, v1);
    }
    return fewest;
  }();
  if (quota > 0) n = std::min(n, quota);
  return std::max(1u, n);
}
