#include "containers/Processors.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <mutex>
#include <set>
#include <thread>

#include "containers/SharedBlocks.h"
#include "tests/support/OneProcessor.h"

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

}  // namespace
