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

}  // namespace
