#pragma once
// The processor's record of which register states are in use (XGETBV with
// ECX = 1), where it keeps one: whether the upper halves of the vector
// registers are in use (bit 2: YMM0-15, bit 6: ZMM0-15), and a way to leave
// them in use as code built for AVX may leave them.
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>

// Whether the state can be looked at here: AVX, and XGETBV with ECX = 1.
inline bool UpperHalvesObservable() {
  unsigned a, b, c, d;
  if (!__builtin_cpu_supports("avx")) return false;
  if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE)) return false;
  return __get_cpuid_count(0xD, 1, &a, &b, &c, &d) && (a & (1u << 2));
}

inline bool UpperHalvesInUse() {
  uint32_t low, high;
  __asm__ __volatile__("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
  constexpr uint32_t kUpperHalves = (1u << 2) | (1u << 6);
  return (low & kUpperHalves) != 0;
}

// Leaves YMM0's upper half all ones.
inline void UseUpperHalves() { __asm__ __volatile__("vcmpps $15, %%ymm0, %%ymm0, %%ymm0" ::: "xmm0"); }
#else
inline bool UpperHalvesObservable() { return false; }
inline bool UpperHalvesInUse() { return false; }
inline void UseUpperHalves() {}
#endif
