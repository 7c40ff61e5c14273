#include "ondri/model/Progress.h"

#include <algorithm>
#include <limits>

int ProgressPercent(int64_t done, int64_t total) {
  if (total <= 0) return 100;
  if (done <= 0) return 0;
  if (done >= total) return 100;
  if (done <= std::numeric_limits<int64_t>::max() / 100) return static_cast<int>(done * 100 / total);
  // Only for totals near the 64-bit limit, where done x 100 would overflow.
  return static_cast<int>(std::min<int64_t>(99, done / (total / 100)));
}
