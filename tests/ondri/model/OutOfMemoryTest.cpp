// Running out of memory anywhere in the block model or the anomaly fails the
// computation by its return value, as the engine's header says: nothing is
// thrown out of it and nothing leaks.
#include <gtest/gtest.h>

#include "ondri/model/ModelEngine.h"
#include "ondri/model/TheoParams.h"
#include "ondri/model/TheoProfileEngine.h"
#include "tests/ondri/model/ModelTestSupport.h"
#include "tests/support/FailingAllocations.h"

using namespace modeltest;

namespace {

class OutOfMemoryTest : public ModelTest {
 protected:
  // Runs the engine's block model and anomaly with budgets that run out at
  // every step, up to the first that suffices: its scratch arrays, the
  // boundaries, each block with its vertices and screen points, the curve.
  // A failure is an answer of false; a model built is whole, and a curve is
  // whole or absent, never cut short.
  template <class Engine>
  static void ExpectCleanFailures(Engine& engine) {
    auto discard = [&engine] {
      if constexpr (requires { engine.DiscardModel(); }) {
        engine.DiscardModel();  // the boundaries too
      } else {
        engine.blocks.Clear();
        engine.modelCurve.Clear();
      }
    };
    // A first run fills the caches (the grid reader's blocks), which the runs
    // below then reuse.
    ASSERT_TRUE(engine.GenerateModel());
    ASSERT_TRUE(engine.CalcAnomalies());
    const int32_t blocks = engine.blocks.Count(), samples = engine.modelCurve.Count();
    int failedBuilds = 0, failedCurves = 0;
    for (int budget = 0;; ++budget) {
      discard();
      allocationsBeforeFailure = budget;
      throwingAllocationsFail = true;
      const bool built = engine.GenerateModel();
      const bool sampled = built && engine.CalcAnomalies();
      throwingAllocationsFail = false;
      allocationsBeforeFailure = -1;
      if (!built) {
        ++failedBuilds;
      } else if (!sampled) {
        ++failedCurves;
        EXPECT_EQ(engine.modelCurve.Count(), 0) << budget;
      } else {
        EXPECT_EQ(engine.blocks.Count(), blocks) << budget;
        EXPECT_EQ(engine.modelCurve.Count(), samples) << budget;
        break;
      }
    }
    EXPECT_GT(failedBuilds, 0);
    EXPECT_GT(failedCurves, 0);
    discard();
  }
};

TEST_F(OutOfMemoryTest, TheBlockModelAndItsAnomaly) {
  Chrons(3, 0.5);
  // No progress displays: the test's recording ones allocate as they go.
  ModelEngine engine(40, 40, EquatorHalf(0, -1, 6, 10), EquatorHalf(0, 1, 6, 10), FlatGrid(-4000));
  ExpectCleanFailures(engine);
}

// At a low dip over a trough, where a wall is checked along its length and
// its block made again against the tops of the blocks after the next.
TEST_F(OutOfMemoryTest, TheBlockModelWithALowDipOverATrough) {
  ExpectCleanFailures(*EngineOverATrough<ModelEngine>());
}

TEST_F(OutOfMemoryTest, TheTheoreticalProfile) {
  Chrons(3, 0.5);
  TheoParams params;
  CopyChronName(params.lastChron, "C0n");
  CopyChronName(params.oldestChron, "C2n");
  TheoProfileEngine engine(params, TimeScaleList);
  ExpectCleanFailures(engine);
}

}  // namespace
