#pragma once
// SharedBlocks: a pass over the indices [0, count) shared out in blocks, each
// block taken by whichever thread is free next (this one and up to
// `threads - 1` helpers). On a busy machine a thread held back for a while
// delays only the block it has, not a whole share of the pass. Threads that
// cannot be started leave their blocks to the others; the call returns when
// every block is done. `work(from, to)` must only touch what its indices own.
// `meanwhile`, if given, runs once on this thread after the helpers have
// started and before it takes blocks itself: other work of this thread (the
// window's, say) that the pass does not touch.
//
// True when every block is done. Neither callback should throw; when one does
// (on whichever thread), the exception goes no further: no block is begun
// after it, the blocks under way are finished, and the pass answers false,
// with what was done so far left done and the rest untouched.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

#include "containers/Processors.h"
#include "containers/VectorUpperState.h"

// Threads for a pass of `items` of which each thread should have at least
// `itemsPerThread`: one per processor this thread may use at most, and at
// least one.
inline unsigned ThreadsFor(int64_t items, int64_t itemsPerThread) {
  if (items < 2 * itemsPerThread) return 1;
  const int64_t cores = UsableProcessors();
  return static_cast<unsigned>(std::clamp<int64_t>(items / itemsPerThread, 1, cores));
}

template <class Work, class Meanwhile>
bool ForSharedBlocks(size_t count, unsigned threads, Work&& work, Meanwhile&& meanwhile) {
  // Enough blocks for threads that finish early to take over from those that
  // start late.
  constexpr size_t kBlocksPerThread = 16;
  threads = std::max(1u, threads);
  const size_t block = std::max<size_t>(1, count / (size_t{threads} * kBlocksPerThread));
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto run = [&] {
    for (size_t from; !failed.load(std::memory_order_relaxed) &&
                      (from = next.fetch_add(block, std::memory_order_relaxed)) < count;) {
      try {
        work(from, std::min(count, from + block));
      } catch (...) {
        failed.store(true, std::memory_order_relaxed);
      }
    }
  };
  std::vector<std::thread> helpers;
  for (unsigned w = 1; w < threads; ++w) {
    try {
      helpers.emplace_back(run);
    } catch (const std::exception&) {
      break;  // no thread (or no memory) to be had: the threads started do the rest
    }
  }
  try {
    meanwhile();
  } catch (...) {
    failed.store(true, std::memory_order_relaxed);
  }
  // This thread comes to the pass from the window's work (painting, the
  // meanwhile): its vector registers' upper halves may still be in use.
  ClearVectorUpperState();
  run();
  for (std::thread& h : helpers) h.join();
  return !failed.load(std::memory_order_relaxed);
}

template <class Work>
bool ForSharedBlocks(size_t count, unsigned threads, Work&& work) {
  return ForSharedBlocks(count, threads, work, [] {});
}
