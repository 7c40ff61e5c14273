// Running out of memory anywhere in the block model or the anomaly fails the
// computation by its return value, as the engine's header says: nothing is
// thrown out of it and nothing leaks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "ondri/model/ModelEngine.h"
#include "tests/ondri/model/ModelTestSupport.h"

// Every allocation of this test program, throwing or not, can be made to fail
// after a budget of allocations.
namespace {
int allocationsBeforeFailure = -1;  // -1: never fail

void* Allocate(std::size_t size) {
  if (allocationsBeforeFailure == 0) return nullptr;
  if (allocationsBeforeFailure > 0) --allocationsBeforeFailure;
  return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace modeltest;

namespace {

class OutOfMemoryTest : public ModelTest {};

TEST_F(OutOfMemoryTest, EveryFailedAllocationFailsTheModelOrTheCurve) {
  Chrons(3, 0.5);
  // No progress displays: the test's recording ones allocate as they go.
  ModelEngine engine(40, 40, EquatorHalf(0, -1, 6, 10), EquatorHalf(0, 1, 6, 10), FlatGrid(-4000));
  // A first run fills the grid reader's cache, which the runs below then reuse.
  ASSERT_TRUE(engine.GenerateModel());
  ASSERT_TRUE(engine.CalcAnomalies());
  const int32_t blocks = engine.blocks.Count(), samples = engine.modelCurve.Count();

  // Budgets that run out at every step of this small model, up to the first
  // that suffices: its scratch arrays, the boundaries, each block and its
  // vertices and screen points, the curve samples.
  int failedBuilds = 0, failedCurves = 0;
  for (int budget = 0;; ++budget) {
    engine.DiscardModel();
    allocationsBeforeFailure = budget;
    const bool built = engine.GenerateModel();
    const bool sampled = built && engine.CalcAnomalies();
    allocationsBeforeFailure = -1;
    if (!built) {
      ++failedBuilds;
    } else if (!sampled) {
      ++failedCurves;
      // A curve is whole or absent, never cut short.
      EXPECT_EQ(engine.modelCurve.Count(), 0) << budget;
    } else {
      EXPECT_EQ(engine.blocks.Count(), blocks) << budget;
      EXPECT_EQ(engine.modelCurve.Count(), samples) << budget;
      break;
    }
  }
  EXPECT_GT(failedBuilds, 0);
  EXPECT_GT(failedCurves, 0);
}

}  // namespace
