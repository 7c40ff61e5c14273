#pragma once
// Nothrow allocations of the Rudova test program can be made to run out: the
// code under test allocates what may fail with new (std::nothrow), so a test
// can see what it does when memory runs out on the way.
//
// allocationsBeforeFailure: -1 never fails; n > 0 lets n more allocations
// succeed; at 0 every nothrow allocation fails until it is set again.
extern int allocationsBeforeFailure;

// Lets `budget` more nothrow allocations succeed for its lifetime, then none.
class MemoryRunsOutAfter {
 public:
  explicit MemoryRunsOutAfter(int budget) { allocationsBeforeFailure = budget; }
  ~MemoryRunsOutAfter() { allocationsBeforeFailure = -1; }
  MemoryRunsOutAfter(const MemoryRunsOutAfter&) = delete;
  MemoryRunsOutAfter& operator=(const MemoryRunsOutAfter&) = delete;
};
