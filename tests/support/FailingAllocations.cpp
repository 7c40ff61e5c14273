#include "tests/support/FailingAllocations.h"

#include <new>

int allocationsBeforeFailure = -1;

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (allocationsBeforeFailure == 0) return nullptr;
  if (allocationsBeforeFailure > 0) --allocationsBeforeFailure;
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}
