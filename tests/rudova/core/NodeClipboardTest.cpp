/*
 * Checks copying, taking out and pasting points of a linked list, where the selection is itself a
 * list whose tags are point indices. The tests run one operation on a small line and read the
 * latitudes back, which shows which points went, stayed or arrived, and in what order. Copy and
 * take fill a clipboard list; paste reads one and updates the caller's current index.
 */
#include "rudova/core/NodeClipboard.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

// Points (i, 0) for i = 0 .. n - 1, so a point's latitude names its first index.
struct Points {
  XList<GeoPoint> list;
  explicit Points(int n) {
    for (int i = 0; i < n; ++i) list.Append(new GeoPoint(i, 0));
  }
  // Braces choose this constructor and parentheses the one above: Points{12, 13} holds two points
  // at those latitudes, Points(0) none.
  Points(std::initializer_list<double> lats) {
    for (double lat : lats) list.Append(new GeoPoint(lat, 0));
  }
  ~Points() { list.Clear(); }
  std::vector<double> Lats() const {
    std::vector<double> out;
    for (const Node<GeoPoint>* n = list.head; n; n = n->next) out.push_back(n->data->lat);
    return out;
  }
};

struct Selection {
  XList<int32_t> list;
  Selection(std::initializer_list<int32_t> tags) {
    for (int32_t t : tags) {
      // A selection node carries no data; the index is its tag, set once the node is appended.
      list.Append(nullptr);
      list.SetTag(t);
    }
  }
};

using Lats = std::vector<double>;

TEST(NodeClipboard, CopyLeavesThePointsAndSkipsIndicesThatAreNoPoints) {
  Points line(6);
  Points clipboard(0);
  ASSERT_TRUE(CopySelectedPoints(line.list, Selection{2, 3, 9, -1, 4}.list, &clipboard.list));
  EXPECT_EQ(clipboard.Lats(), (Lats{2, 3, 4}));
  EXPECT_EQ(line.Lats(), (Lats{0, 1, 2, 3, 4, 5}));
}

TEST(NodeClipboard, TakingOutGoesFromTheHighestIndexDown) {
  struct Row {
    // The result is the lowest index taken, or -1 when no index names a point. The taken points
    // stand in line order even for the selection 4, 2, 3, 3.
    std::vector<int32_t> selected;
    Lats left, taken;
    int32_t lowest;
  } rows[] = {
      {{2, 3, 4}, {0, 1, 5, 6}, {2, 3, 4}, 2},
      {{0, 6}, {1, 2, 3, 4, 5}, {0, 6}, 0},
      // Taken in another order, or twice, the same points go.
      {{4, 2, 3, 3}, {0, 1, 5, 6}, {2, 3, 4}, 2},
      {{7, -2}, {0, 1, 2, 3, 4, 5, 6}, {}, -1},
      {{}, {0, 1, 2, 3, 4, 5, 6}, {}, -1},
      {{0, 1, 2, 3, 4, 5, 6}, {}, {0, 1, 2, 3, 4, 5, 6}, 0},
  };
  for (const Row& r : rows) {
    Points line(7);
    Points taken(0);
    Selection selection{};
    for (int32_t t : r.selected) {
      selection.list.Append(nullptr);
      selection.list.SetTag(t);
    }
    EXPECT_EQ(TakeSelectedPoints(line.list, selection.list, &taken.list), r.lowest);
    EXPECT_EQ(line.Lats(), r.left);
    EXPECT_EQ(taken.Lats(), r.taken);
  }
  Points line(5);
  EXPECT_EQ(TakeSelectedPoints(line.list, Selection{1, 3}.list, nullptr), 1);  // freed
  EXPECT_EQ(line.Lats(), (Lats{0, 2, 4}));
}

TEST(NodeClipboard, PasteFollowsTheCurrentPointInClipboardOrder) {
  // The new current index is that of the last point pasted: after 7 the three points land at 8, 9
  // and 10, so it becomes 10.
  struct Row {
    int32_t current;
    Lats after;
    int32_t newCurrent;
  } rows[] = {
      {7, {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 8, 9}, 10},
      {9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14}, 12},
      {-1, {12, 13, 14, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 2},  // before the first point
      {40, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14}, 12},  // past the end: at the end
  };
  for (const Row& r : rows) {
    Points line(10);
    Points clipboard{12, 13, 14};
    int32_t current = r.current;
    ASSERT_TRUE(PastePoints(line.list, clipboard.list, &current));
    EXPECT_EQ(line.Lats(), r.after) << r.current;
    EXPECT_EQ(current, r.newCurrent) << r.current;
    EXPECT_EQ(clipboard.Lats(), (Lats{12, 13, 14}));  // kept for another paste
  }
  // With no points in the line, -1 is the current index, and the two pasted points take indices 0
  // and 1.
  Points empty(0);
  Points clipboard{12, 13};
  int32_t current = -1;
  ASSERT_TRUE(PastePoints(empty.list, clipboard.list, &current));
  EXPECT_EQ(empty.Lats(), (Lats{12, 13}));
  EXPECT_EQ(current, 1);
}

}  // namespace
