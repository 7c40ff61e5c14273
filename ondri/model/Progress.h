#pragma once
// Progress: the display of one long computation's progress. The computation
// creates it (shown), reports after each step and ends it, successfully or
// not, with EvDone before deleting it. The window layer shows it as a dialog;
// tests record the calls.
#include <cstdint>

#include "containers/VectorUpperState.h"

class Progress {
 public:
  virtual ~Progress() = default;
  // done of total steps; any values are accepted (see ProgressPercent).
  virtual void EvProgress(int64_t done, int64_t total) = 0;
  // The work has ended; the display closes.
  virtual void EvDone() = 0;
};

// Gauge value in 0..100 for done of total, truncated: 1 of 3 gives 33. A total
// of 0 or less counts as finished (100); values outside 0..100 are clamped.
int ProgressPercent(int64_t done, int64_t total);

// Ends a progress display at every exit of a computation: EvDone, then delete.
// The display is painted on the computation's thread: the vector state it
// leaves is cleared as it hands back (containers/VectorUpperState.h).
class ProgressScope {
 public:
  explicit ProgressScope(Progress* p) : p_(p) { ClearVectorUpperState(); }
  ~ProgressScope() {
    if (!p_) return;
    p_->EvDone();
    delete p_;
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
  void Step(int64_t done, int64_t total) {
    if (!p_) return;
    p_->EvProgress(done, total);
    ClearVectorUpperState();
  }

 private:
  Progress* p_;
};
