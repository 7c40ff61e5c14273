#include "rudova/core/EditorModes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ZoomOut, HalvesFromTwentyStepsByOneBelowAndStopsBelowEleven) {
  struct Row {
    double from, to;
  } rows[] = {{40, 20}, {25, 12.5}, {20, 10}, {19, 18}, {11, 10}, {10.5, 10.5}, {10, 10}, {10000, 5000}};
  for (const Row& r : rows) EXPECT_DOUBLE_EQ(ZoomOutValue(r.from), r.to) << r.from;
}

TEST(ZoomBox, ScalesByTheViewOverTheBoxUnroundedAndRefusesABoxOfNoWidth) {
  double v = -1;
  ASSERT_TRUE(ZoomBoxValue(10, 1000, 200, &v));
  EXPECT_DOUBLE_EQ(v, 50);
  ASSERT_TRUE(ZoomBoxValue(10, 1000, 300, &v));
  EXPECT_DOUBLE_EQ(v, 10 * (1000.0 / 300));  // kept with its fraction
  ASSERT_TRUE(ZoomBoxValue(10, 1000, -200, &v));
  EXPECT_DOUBLE_EQ(v, -50);  // dragged leftwards: the bar's minimum takes over

  // A box released where it was pressed would divide by zero: no value, and
  // the caller's scale stays as it was.
  v = 77;
  EXPECT_FALSE(ZoomBoxValue(10, 1000, 0, &v));
  EXPECT_FALSE(ZoomBoxValue(10, 1000, -0.0, &v));
  EXPECT_FALSE(ZoomBoxValue(10, 0, 0, &v));
  EXPECT_EQ(v, 77);
}

TEST(Pan, TheMapFollowsTheHandWithinTheCanvas) {
  struct Row {
    double viewport, press, release, canvas, box, expected;
  } rows[] = {
      {500, 100, 160, 3600, 1000, 440},   // hand moved right: the view moves left
      {500, 160, 100, 3600, 1000, 560},
      {30, 100, 200, 3600, 1000, 0},      // beyond the left edge: stops at 0
      {2500, 300, 100, 3600, 1000, 2600}, // beyond the right edge: canvas - box
      {0, 300, 100, 800, 1000, 0},        // canvas smaller than the box
  };
  for (const Row& r : rows)
    EXPECT_DOUBLE_EQ(PanPosition(r.viewport, r.press, r.release, r.canvas, r.box), r.expected) << r.viewport;
}

TEST(PickTolerance, FourPixelsAtTheHorizontalScale) {
  EXPECT_DOUBLE_EQ(PickTolerance(10), 0.4);
  EXPECT_DOUBLE_EQ(PickTolerance(100), 0.04);
  EXPECT_DOUBLE_EQ(PickTolerance(12.5), 0.32);
}

TEST(SettleEditorMode, NeverReturnsToAStateThePresentSelectionCannotHold) {
  using namespace EditorState;
  struct Row {
    int32_t saved;
    bool selected, lineOrBlock;
    int32_t expected;
  } rows[] = {
      {Idle, false, false, Idle},
      {Selected, true, true, Selected},
      {NodeBox, true, true, NodeBox},
      {RotateArmed, true, false, RotateArmed},
      {VelocityPlacement, false, false, VelocityPlacement},
      {VelocityPlacement, true, true, VelocityPlacement},
      // A drag whose press is gone ends as its release would have.
      {Pan, false, false, Idle},
      {PointDrag, true, true, Selected},
      // The element went while the editor was away.
      {Selected, false, false, Idle},
      {NodeBox, false, false, Idle},
      {RotateArmed, false, false, Idle},
      {PointDrag, false, false, Idle},
      // Selected meanwhile (Add New): state 0 would let a press pick another.
      {Idle, true, false, Selected},
      {Pan, true, true, Selected},
      // A spot or field has no points to select.
      {NodeBox, true, false, Selected},
  };
  for (const Row& r : rows)
    EXPECT_EQ(SettleEditorMode(r.saved, r.selected, r.lineOrBlock), r.expected)
        << r.saved << " " << r.selected << " " << r.lineOrBlock;
}

}  // namespace
