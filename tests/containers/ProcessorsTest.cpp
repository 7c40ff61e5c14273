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

// A container's CPU quota, in its group or in a parent group, allows
// quota / period processors, rounded up; the smallest quota on the way to the
// root holds. Cgroup v2 writes it in cpu.max ("max": none); v1, on hosts
// that still mount the cpu controller so (v2 often beside it), in
// cpu.cfs_quota_us (-1: none) and cpu.cfs_period_us, which went unseen.
TEST(UsableProcessors, FollowTheCgroupQuota) {
  namespace fs = std::filesystem;
  const fs::path root = TestTempDir("cgroup");
  fs::create_directories(root / "a" / "b");
  // "quota period", a quota of -1 meaning none; null: no files.
  auto quota = [&](int version, const fs::path& group, const char* text) {
    for (const char* name : {"cpu.max", "cpu.cfs_quota_us", "cpu.cfs_period_us"}) fs::remove(root / group / name);
    if (!text) return;
    std::string q = text, period = q.substr(q.find(' ') + 1);
    q.erase(q.find(' '));
    if (version == 2) {
      std::ofstream(root / group / "cpu.max") << (q == "-1" ? "max" : q) << " " << period << "\n";
    } else {
      std::ofstream(root / group / "cpu.cfs_quota_us") << q << "\n";
      std::ofstream(root / group / "cpu.cfs_period_us") << period << "\n";
    }
  };
  const struct {
    const char *top, *a, *b;
    unsigned processors;
  } rows[] = {
      {nullptr, nullptr, nullptr, 0},                          // no quota anywhere
      {nullptr, "-1 100000", "-1 100000", 0},                  // none
      {nullptr, nullptr, "150000 100000", 2},                  // one and a half processors
      {nullptr, nullptr, "50000 100000", 1},                   // half of one
      {nullptr, "300000 100000", "-1 100000", 3},              // the parent's
      {"200000 100000", "300000 100000", "800000 200000", 2},  // the smallest
  };
  for (int version : {2, 1}) {
    for (const auto& r : rows) {
      quota(version, "", r.top);
      quota(version, "a", r.a);
      quota(version, "a/b", r.b);
      EXPECT_EQ(version == 2 ? CgroupQuotaProcessors(root.string(), "/a/b")
                             : CgroupV1QuotaProcessors(root.string(), "/a/b"),
                r.processors)
          << "v" << version << " " << (r.top ? r.top : "-") << " " << (r.a ? r.a : "-") << " "
          << (r.b ? r.b : "-");
    }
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
