/*
 * Checks that S_Stack refuses pushes beyond its capacity with status 4, answers a pop when empty
 * with null and status 3, and shares item pointers when copied.
 */
#include <gtest/gtest.h>

#include "containers/S_Stack.h"

namespace {

struct Counted {
  static int destroyed;
  ~Counted() { ++destroyed; }
};
int Counted::destroyed = 0;

TEST(S_Stack, CapacityTable) {
  struct Case {
    unsigned capacity;
    int pushes;
    int acceptedPushes;
  };
  // With capacity 2 and three pushes, the third is refused, count stays 2 and the pops give v[1],
  // then v[0].
  for (Case c : {Case{2, 3, 2}, Case{0, 1, 0}, Case{100, 100, 100}}) {
    SCOPED_TRACE(c.capacity);
    S_Stack<int> s(c.capacity);
    std::vector<int> v(c.pushes);
    for (int k = 0; k < c.pushes; ++k) {
      s.Push(&v[k]);
      EXPECT_EQ(s.status, k < c.acceptedPushes ? 0 : 4);
    }
    EXPECT_EQ(s.count, static_cast<unsigned>(c.acceptedPushes));
    for (int k = c.acceptedPushes - 1; k >= 0; --k) EXPECT_EQ(s.Pop(), &v[k]);
    EXPECT_EQ(s.Pop(), nullptr);
    EXPECT_EQ(s.status, 3);
  }
}

TEST(S_Stack, AssignmentSharesItemsAndDestroysOwnFormer) {
  Counted::destroyed = 0;
  Counted a, b;
  S_Stack<Counted> src(5);
  src.Push(&a);
  src.Push(&b);
  S_Stack<Counted> dst(1);
  dst.Push(new Counted);
  dst = src;
  // The one destroyed is the item dst held before; a and b are now in both stacks.
  EXPECT_EQ(Counted::destroyed, 1);
  EXPECT_EQ(dst.capacity, 5u);
  EXPECT_EQ(dst.Pop(), &b);
  EXPECT_EQ(dst.Pop(), &a);
  // Destroying a stack that still holds items leaves them alone.
  Counted::destroyed = 0;
  { S_Stack<Counted> s(src); }
  EXPECT_EQ(Counted::destroyed, 0);
}

}  // namespace
