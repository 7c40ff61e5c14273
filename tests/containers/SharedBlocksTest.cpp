#include "containers/SharedBlocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace {

constexpr size_t kCount = 1000;
constexpr size_t kThrowingIndex = 37;

// A callback that throws, on this thread or a helper, ends the pass with
// false instead of ending the program; no index is visited twice, and with
// one thread nothing after the failing block is begun.
TEST(ForSharedBlocks, AThrowingCallbackAnswersFalse) {
  struct Case {
    const char* name;
    unsigned threads;
    bool workThrows, meanwhileThrows;
  };
  const Case cases[] = {
      {"work, one thread", 1, true, false},
      {"work, four threads", 4, true, false},
      {"meanwhile, four threads", 4, false, true},
      {"nothing throws", 4, false, false},
  };
  for (const Case& c : cases) {
    std::vector<std::atomic<int>> visits(kCount);
    std::atomic<size_t> failingBlockEnd{kCount};
    const bool done = ForSharedBlocks(
        kCount, c.threads,
        [&](size_t from, size_t to) {
          for (size_t i = from; i < to; ++i) ++visits[i];
          if (c.workThrows && from <= kThrowingIndex && kThrowingIndex < to) {
            failingBlockEnd = to;
            throw std::runtime_error("a failing block");
          }
        },
        [&] {
          if (c.meanwhileThrows) throw std::runtime_error("a failing meanwhile");
        });
    const bool throws = c.workThrows || c.meanwhileThrows;
    EXPECT_EQ(done, !throws) << c.name;
    for (size_t i = 0; i < kCount; ++i) {
      const int least = throws ? 0 : 1;
      const int most = c.threads == 1 && c.workThrows && i >= failingBlockEnd ? 0 : 1;
      ASSERT_GE(visits[i], least) << c.name << ", index " << i;
      ASSERT_LE(visits[i], most) << c.name << ", index " << i;
    }
    if (c.workThrows) {
      EXPECT_EQ(visits[kThrowingIndex], 1) << c.name;
    }
  }
}

}  // namespace
