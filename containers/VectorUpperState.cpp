#include "containers/VectorUpperState.h"

__attribute__((noinline)) void ClearVectorUpperState() {
#if defined(__x86_64__) || defined(__i386__)
  // Asked once: the answer (processor and operating system support) cannot
  // change while the program runs.
  static const bool avx = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  // A call of its own, never inlined: the calling convention already treats
  // every vector register as changed by it.
  if (avx) __asm__ __volatile__("vzeroupper");
#endif
}
