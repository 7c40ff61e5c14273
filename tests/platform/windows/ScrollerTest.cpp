/*
 * Drives a Scroller by key codes alone, with no window attached, and checks its position after
 * each key. Handled keys return true even when the position is already at its limit; others return
 * false and change nothing.
 */
#include <gtest/gtest.h>

#include "platform/forms/KeyCodes.h"
#include "platform/windows/Scroller.h"

TEST(Scroller, KeysMoveByALineOrAPageAndEndGoesToTheWindowsOwnEnd) {
  Scroller s(1, 1, 500, 400);
  s.SetKeySteps();
  EXPECT_EQ(s.XLine(), 20);
  EXPECT_EQ(s.YLine(), 20);
  EXPECT_EQ(s.XPage(), 40);
  EXPECT_EQ(s.YPage(), 40);

  s.ScrollTo(100, 100);
  // Each row starts where the one before it ended, so their order matters. endX is the target for
  // End, which moves x and leaves y alone.
  const struct {
    uint32_t key;
    int32_t endX, x, y;
  } rows[] = {
      {forms::kKeyPageDown, 0, 100, 140}, {forms::kKeyPageUp, 0, 100, 100}, {forms::kKeyDown, 0, 100, 120},
      {forms::kKeyUp, 0, 100, 100},       {forms::kKeyRight, 0, 120, 100},  {forms::kKeyLeft, 0, 100, 100},
      {forms::kKeyEnd, 300, 300, 100},    {forms::kKeyHome, 0, 0, 100},
      // Held inside the range: past the top, past the left, End beyond the range.
      {forms::kKeyLeft, 0, 0, 100},       {forms::kKeyEnd, 900, 500, 100},
  };
  for (const auto& r : rows) {
    EXPECT_TRUE(s.ScrollByKey(r.key, r.endX)) << r.key;
    EXPECT_EQ(s.XPos(), r.x) << r.key;
    EXPECT_EQ(s.YPos(), r.y) << r.key;
  }
  // A page of 40 from 390 would reach 430; the range stops it at 400.
  s.ScrollTo(10, 390);
  EXPECT_TRUE(s.ScrollByKey(forms::kKeyPageDown, 0));
  EXPECT_EQ(s.YPos(), 400);

  // Any other key moves nothing and is left to the window.
  int changes = 0;
  // Set only now, so the moves above are not counted.
  s.changed = [&] { ++changes; };
  for (uint32_t key : {uint32_t(forms::kKeyDelete), uint32_t(9), uint32_t(32), uint32_t(0)})
    EXPECT_FALSE(s.ScrollByKey(key, 300)) << key;
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(s.XPos(), 10);
  EXPECT_EQ(s.YPos(), 400);
}
