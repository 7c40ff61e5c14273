#include "kinematics/KeptUnitVectors.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

bool KeptUnitVectors::Resize(int64_t count) {
  if (count == count_) return true;
  if (count <= 0) {
    Clear();
    return true;
  }
  std::unique_ptr<Entry[], Free> entries(
      static_cast<Entry*>(::operator new(static_cast<size_t>(count) * sizeof(Entry), std::nothrow)));
  if (!entries) {
    Clear();
    return false;
  }
  // Fresh entries hold (0, 0) with the vector made from it, so that the
  // invariant holds without assuming what the trigonometry gives for 0.
  const Entry origin{0.0, 0.0, GeoPoint(0.0, 0.0).Vector()};
  const int64_t kept = std::min(count, count_);
  std::uninitialized_copy(entries_.get(), entries_.get() + kept, entries.get());
  std::uninitialized_fill(entries.get() + kept, entries.get() + count, origin);
  entries_ = std::move(entries);
  count_ = count;
  return true;
}
