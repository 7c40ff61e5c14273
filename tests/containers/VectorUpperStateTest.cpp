/*
 * Puts the upper halves of the vector registers in use, clears them and compares the state before
 * and after.
 */
#include "containers/VectorUpperState.h"

#include <gtest/gtest.h>

#include "tests/support/VectorState.h"

namespace {

TEST(ClearVectorUpperState, LeavesNoUpperHalfInUse) {
  if (!UpperHalvesObservable()) GTEST_SKIP() << "no AVX state to look at";
  UseUpperHalves();
  // Both states are stored before any EXPECT runs, as its code could itself change the registers.
  const bool dirty = UpperHalvesInUse();
  ClearVectorUpperState();
  const bool cleared = UpperHalvesInUse();
  EXPECT_TRUE(dirty);
  EXPECT_FALSE(cleared);
}

}  // namespace
