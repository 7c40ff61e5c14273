#include "containers/Processors.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "containers/SharedBlocks.h"
#include "tests/support/OneProcessor.h"
#include "tests/support/TempDir.h"

namespace {

int MaskCount() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  return sched_getaffinity(0, sizeof mask, &mask) == 0 ? CPU_COUNT(&mask) : 0;
}

// The threads that a whole pass over many items runs on.
std::set<std::thread::id> PassThreads() {
  std::mutex mutex;
  std::set<std::thread::id> ids;
  ForSharedBlocks(100000, ThreadsFor(100000, 10), [&](size_t, size_t) {
    const std::lock_guard<std::mutex> lock(mutex);
    ids.insert(std::this_thread::get_id());
  });
  return ids;
}

// A process limited to one processor (taskset -c 0, a container's CPU set)
// counts one, and its passes start no helper threads; the machine's count
// would start a thread a core on the one processor.
TEST(UsableProcessors, AreThoseOfTheAffinityMask) {
  const unsigned all = UsableProcessors();
  EXPECT_GE(all, 1u);
  EXPECT_LE(all, static_cast<unsigned>(MaskCount()));
  {
    OneProcessorScope one;
    ASSERT_TRUE(one.Limited());
    EXPECT_EQ(UsableProcessors(), 1u);
    EXPECT_EQ(ThreadsFor(1000000, 10), 1u);
    ThreadWatch watch;
    EXPECT_EQ(PassThreads().size(), 1u);
    EXPECT_EQ(watch.Started(), 0);
  }
  // The mask given back, the count is the process's again.
  EXPECT_EQ(UsableProcessors(), all);
  EXPECT_EQ(ThreadsFor(1000000, 10), all);
}

// A container's CPU quota (cpu.max of its group or of a parent group) allows
// quota / period processors, rounded up; the smallest quota on the way to the
// root holds.
TEST(UsableProcessors, FollowTheCgroupQuota) {
  namespace fs = std::filesystem;
  const fs::path root = TestTempDir("cgroup");
  fs::create_directories(root / "a" / "b");
  auto quota = [&](const fs::path& group, const char* text) {
    if (!text) {
      fs::remove(root / group / "cpu.max");
      return;
    }
    std::ofstream(root / group / "cpu.max") << text;
  };
  const struct {
    const char *top, *a, *b;
    unsigned processors;
  } rows[] = {
      {nullptr, nullptr, nullptr, 0},                        // no quota anywhere
      {nullptr, "max 100000\n", "max 100000\n", 0},          // "max": none
      {nullptr, nullptr, "150000 100000\n", 2},              // one and a half processors
      {nullptr, nullptr, "50000 100000\n", 1},               // half of one
      {nullptr, "300000 100000\n", "max 100000\n", 3},       // the parent's
      {"200000 100000\n", "300000 100000\n", "800000 200000\n", 2},  // the smallest
  };
  for (const auto& r : rows) {
    quota("", r.top);
    quota("a", r.a);
    quota("a/b", r.b);
    EXPECT_EQ(CgroupQuotaProcessors(root.string(), "/a/b"), r.processors)
        << (r.top ? r.top : "-") << " " << (r.a ? r.a : "-") << " " << (r.b ? r.b : "-");
  }
}

// A host on cgroup v1 (v2 often mounted beside it) limits a container
// through cpu.cfs_quota_us and cpu.cfs_period_us, which went unseen: the same
// rule, -1 meaning no quota.
TEST(UsableProcessors, FollowTheCgroupV1Quota) {
  namespace fs = std::filesystem;
  const fs::path root = TestTempDir("cgroup_v1");
  fs::create_directories(root / "a" / "b");
  auto quota = [&](const fs::path& group, const char* text) {
    fs::remove(root / group / "cpu.cfs_quota_us");
    fs::remove(root / group / "cpu.cfs_period_us");
    if (!text) return;
    std::string quotaText = text;
    const size_t space = quotaText.find(' ');
    std::ofstream(root / group / "cpu.cfs_quota_us") << quotaText.substr(0, space) << "\n";
    std::ofstream(root / group / "cpu.cfs_period_us") << quotaText.substr(space + 1) << "\n";
  };
  const struct {
    const char *top, *a, *b;  // "quota period"
    unsigned processors;
  } rows[] = {
      {nullptr, nullptr, nullptr, 0},                        // no files
      {"-1 100000", "-1 100000", "-1 100000", 0},            // -1: none
      {nullptr, nullptr, "150000 100000", 2},                // one and a half processors
      {nullptr, nullptr, "50000 100000", 1},                 // half of one
      {"-1 100000", "300000 100000", "-1 100000", 3},        // the parent's
      {"200000 100000", "300000 100000", "800000 200000", 2},  // the smallest
  };
  for (const auto& r : rows) {
    quota("", r.top);
    quota("a", r.a);
    quota("a/b", r.b);
    EXPECT_EQ(CgroupV1QuotaProcessors(root.string(), "/a/b"), r.processors)
        << (r.top ? r.top : "-") << " " << (r.a ? r.a : "-") << " " << (r.b ? r.b : "-");
  }
}

// The v1 cpu controller's mount (from /proc/self/mountinfo) and the
// process's group in it (from /proc/self/cgroup).
TEST(UsableProcessors, FindTheCgroupV1CpuGroup) {
  const std::string hybrid =
      "31 22 0:28 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
      "34 31 0:31 / /sys/fs/cgroup/cpuset rw,relatime shared:9 - cgroup cgroup rw,cpuset\n"
      "35 31 0:32 / /sys/fs/cgroup/cpu,cpuacct rw,relatime shared:10 - cgroup cgroup rw,cpu,cpuacct\n"
      "41 31 0:38 / /sys/fs/cgroup/unified rw,relatime shared:4 - cgroup2 cgroup2 rw\n";
  const std::string docker =  // a container's own group, seen from inside it
      "1200 1190 0:32 /docker/4f1c /sys/fs/cgroup/cpu,cpuacct ro,nosuid - cgroup cgroup rw,cpuacct,cpu\n";
  const struct {
    const char* what;
    std::string mountinfo, cgroup;
    bool found;
    std::string root, group;
  } rows[] = {
      {"a host's group", hybrid, "5:cpuset:/\n4:cpu,cpuacct:/user.slice/job\n0::/user.slice/job\n", true,
       "/sys/fs/cgroup/cpu,cpuacct", "/user.slice/job"},
      {"the root group", hybrid, "4:cpu,cpuacct:/\n0::/\n", true, "/sys/fs/cgroup/cpu,cpuacct", ""},
      {"inside a container", docker, "4:cpu,cpuacct:/docker/4f1c\n", true, "/sys/fs/cgroup/cpu,cpuacct", ""},
      {"below a container's group", docker, "4:cpu,cpuacct:/docker/4f1c/worker\n", true,
       "/sys/fs/cgroup/cpu,cpuacct", "/worker"},
      {"a group outside the mount's view", docker, "4:cpu,cpuacct:/docker/4f1c2\n", true,
       "/sys/fs/cgroup/cpu,cpuacct", ""},
      {"an escaped mount point", "35 31 0:32 / /cg\\040v1/cpu rw - cgroup cgroup rw,cpu\n", "4:cpu:/a\n", true,
       "/cg v1/cpu", "/a"},
      {"cgroup v2 only", "30 22 0:27 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n", "0::/user.slice\n", false, "",
       ""},
      {"cpuset is not cpu", "34 31 0:31 / /sys/fs/cgroup/cpuset rw - cgroup cgroup rw,cpuset\n", "5:cpuset:/\n",
       false, "", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    std::string root, group;
    ASSERT_EQ(CgroupV1CpuGroup(r.mountinfo, r.cgroup, &root, &group), r.found);
    if (!r.found) continue;
    EXPECT_EQ(root, r.root);
    EXPECT_EQ(group, r.group);
  }
}

}  // namespace
