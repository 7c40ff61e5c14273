#pragma once
#include <gtest/gtest.h>

// Allocations of a test program built with FAILING_ALLOCATIONS (CMakeLists.txt)
// can be made to run out: the code under test allocates what may fail with
// new (std::nothrow), or catches the std::bad_alloc of its standard
// containers, so a test can see what it does when memory runs out on the way.
//
// allocationsBeforeFailure: -1 never fails; n > 0 lets n more allocations
// succeed; at 0 every nothrow allocation fails until it is set again. The
// throwing ones (plain new, as the standard containers use) count and fail
// with std::bad_alloc too while throwingAllocationsFail is set.
extern int allocationsBeforeFailure;
extern bool throwingAllocationsFail;

enum class Allocations { kNothrow, kEvery };

// Lets `budget` more nothrow allocations (or allocations of every kind)
// succeed for its lifetime, then none.
class MemoryRunsOutAfter {
 public:
  explicit MemoryRunsOutAfter(int budget, Allocations which = Allocations::kNothrow) {
    allocationsBeforeFailure = budget;
    throwingAllocationsFail = which == Allocations::kEvery;
  }
  ~MemoryRunsOutAfter() {
    throwingAllocationsFail = false;
    allocationsBeforeFailure = -1;
  }
  MemoryRunsOutAfter(const MemoryRunsOutAfter&) = delete;
  MemoryRunsOutAfter& operator=(const MemoryRunsOutAfter&) = delete;
};

// Lifts the limit for its lifetime and then puts it back as it was: for what
// a test sets up inside a run.
class MemoryForTheTest {
 public:
  MemoryForTheTest() : saved_(allocationsBeforeFailure) { allocationsBeforeFailure = -1; }
  ~MemoryForTheTest() { allocationsBeforeFailure = saved_; }
  MemoryForTheTest(const MemoryForTheTest&) = delete;
  MemoryForTheTest& operator=(const MemoryForTheTest&) = delete;

 private:
  int saved_;
};

// Runs `attempt` with memory running out after 0, 1, 2, ... nothrow
// allocations (or allocations of every kind), up to the first budget with
// which it reports success, and returns that budget: how many runs met a
// failed allocation. The attempt checks what a failed run left. An attempt
// that never succeeds fails the test after `most` runs.
template <class Attempt>
int RunOutAtEveryStep(Attempt attempt, int most = 10000, Allocations which = Allocations::kNothrow) {
  for (int budget = 0; budget < most; ++budget) {
    const MemoryRunsOutAfter limit(budget, which);
    if (attempt()) return budget;
  }
  ADD_FAILURE() << "no success within " << most << " allocations";
  return most;
}
