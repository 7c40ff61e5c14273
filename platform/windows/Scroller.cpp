/*
 * Keeps units, steps, ranges and position within their limits and tells the window through the
 * callback. Each setter stores its corrected values first and reports last, so the callback reads
 * a consistent state; it is called even when nothing came out different.
 */
#include "platform/windows/Scroller.h"

#include <algorithm>

#include "platform/forms/KeyCodes.h"

Scroller::Scroller(int32_t xUnit, int32_t yUnit, int32_t xRange, int32_t yRange)
    : xUnit_(std::max(1, xUnit)), yUnit_(std::max(1, yUnit)) {
  // No Changed here: a callback cannot be attached before construction ends.
  xRange_ = std::max(0, xRange);
  yRange_ = std::max(0, yRange);
}

void Scroller::Changed() {
  if (changed) changed();
}

void Scroller::SetUnits(int32_t xUnit, int32_t yUnit) {
  xUnit_ = std::max(1, xUnit);
  yUnit_ = std::max(1, yUnit);
  Changed();
}

void Scroller::SetRange(int32_t xRange, int32_t yRange) {
  xRange_ = std::max(0, xRange);
  yRange_ = std::max(0, yRange);
  // The ranges must be non-negative by now, as clamp needs 0 <= range. Position 50 with a new
  // range of 30 becomes 30.
  xPos_ = std::clamp(xPos_, 0, xRange_);
  yPos_ = std::clamp(yPos_, 0, yRange_);
  Changed();
}

void Scroller::SetSteps(int32_t xLine, int32_t yLine, int32_t xPage, int32_t yPage) {
  xLine_ = std::max(1, xLine);
  yLine_ = std::max(1, yLine);
  xPage_ = std::max(1, xPage);
  yPage_ = std::max(1, yPage);
  Changed();
}

void Scroller::ScrollTo(int32_t x, int32_t y) {
  xPos_ = std::clamp(x, 0, xRange_);
  yPos_ = std::clamp(y, 0, yRange_);
  Changed();
}

bool Scroller::ScrollByKey(uint32_t key, int32_t endX) {
  const int32_t x = xPos_, y = yPos_;
  switch (key) {
    // ScrollTo holds the result: y 90 in a range of 100 stops at 100, and the key still counts as
    // used.
    case forms::kKeyPageDown: ScrollTo(x, y + kPageStep); return true;
    case forms::kKeyPageUp: ScrollTo(x, y - kPageStep); return true;
    case forms::kKeyHome: ScrollTo(0, y); return true;
    case forms::kKeyEnd: ScrollTo(endX, y); return true;
    case forms::kKeyRight: ScrollTo(x + kLineStep, y); return true;
    case forms::kKeyLeft: ScrollTo(x - kLineStep, y); return true;
    case forms::kKeyUp: ScrollTo(x, y - kLineStep); return true;
    case forms::kKeyDown: ScrollTo(x, y + kLineStep); return true;
    default: return false;
  }
}
