#include "containers/VectorUpperState.h"

#include <gtest/gtest.h>

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>

namespace {

// The processor's record of which register states are in use (XGETBV with
// ECX = 1), where it keeps one: bit 2 the upper halves of YMM0-15, bit 6 the
// upper halves of ZMM0-15.
constexpr uint64_t kUpperHalvesInUse = (uint64_t{1} << 2) | (uint64_t{1} << 6);

bool KeepsStateInUse() {
  unsigned a, b, c, d;
  if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE)) return false;
  return __get_cpuid_count(0xD, 1, &a, &b, &c, &d) && (a & (1u << 2));
}

uint64_t StateInUse() {
  uint32_t low, high;
  __asm__ __volatile__("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
  return (uint64_t{high} << 32) | low;
}

// Leaves YMM0's upper half all ones, as code built for AVX may leave it.
void UseUpperHalves() { __asm__ __volatile__("vcmpps $15, %%ymm0, %%ymm0, %%ymm0" ::: "xmm0"); }

TEST(ClearVectorUpperState, LeavesNoUpperHalfInUse) {
  if (!__builtin_cpu_supports("avx") || !KeepsStateInUse()) GTEST_SKIP() << "no AVX state to look at";
  UseUpperHalves();
  const uint64_t dirty = StateInUse();
  ClearVectorUpperState();
  const uint64_t cleared = StateInUse();
  EXPECT_NE(dirty & kUpperHalvesInUse, 0u);
  EXPECT_EQ(cleared & kUpperHalvesInUse, 0u);
}

}  // namespace
#endif
