#pragma once
// Scroller: the scroll state of a window whose drawing is larger than its
// client area. Positions and ranges count scroll units of XUnit by YUnit
// pixels; the window's Paint receives a context whose origin is moved by the
// position, so it draws in scrolled pixels (client pixel + position x unit).
// Invariant: 0 <= XPos <= XRange and 0 <= YPos <= YRange; a range that would be
// negative (drawing smaller than the client area) is 0, so that dimension does
// not scroll. Qt-free; the window binds it to its scroll bars.
#include <cstdint>
#include <functional>

class Scroller {
 public:
  Scroller(int32_t xUnit, int32_t yUnit, int32_t xRange, int32_t yRange);

  int32_t XUnit() const { return xUnit_; }
  int32_t YUnit() const { return yUnit_; }
  int32_t XRange() const { return xRange_; }
  int32_t YRange() const { return yRange_; }
  int32_t XPos() const { return xPos_; }
  int32_t YPos() const { return yPos_; }
  // Steps of the scroll bars' arrows and troughs, in scroll units.
  int32_t XLine() const { return xLine_; }
  int32_t YLine() const { return yLine_; }
  int32_t XPage() const { return xPage_; }
  int32_t YPage() const { return yPage_; }

  void SetUnits(int32_t xUnit, int32_t yUnit);
  // Negative ranges become 0; the position is pulled inside the new range.
  void SetRange(int32_t xRange, int32_t yRange);
  void SetSteps(int32_t xLine, int32_t yLine, int32_t xPage, int32_t yPage);
  // Moves to the position, held inside the range.
  void ScrollTo(int32_t x, int32_t y);
  void ScrollBy(int32_t dx, int32_t dy) { ScrollTo(xPos_ + dx, yPos_ + dy); }

  // The steps of the windows scrolled by keys (the map view, the modelling
  // windows): a line is 20 units, a page 40.
  static constexpr int32_t kLineStep = 20;
  static constexpr int32_t kPageStep = 40;
  // Arrows and troughs of the bars move by those steps too.
  void SetKeySteps() { SetSteps(kLineStep, kLineStep, kPageStep, kPageStep); }
  // A key code of platform/forms/KeyCodes.h: Page Down and Page Up move a
  // page down or up, Home to x 0 and End to x `endX`, keeping y; the arrows
  // move a line their way. False, with nothing moved, for any other key.
  bool ScrollByKey(uint32_t key, int32_t endX);

  // Called after every change; the window repaints and moves its bars.
  std::function<void()> changed;

 private:
  void Changed();

  int32_t xUnit_, yUnit_;
  int32_t xRange_ = 0, yRange_ = 0;
  int32_t xPos_ = 0, yPos_ = 0;
  int32_t xLine_ = 1, yLine_ = 1;
  int32_t xPage_ = 1, yPage_ = 1;
};
