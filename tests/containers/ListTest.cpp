/*
 * Pins down List through what each call leaves behind: the returned datum, status, the cursor and
 * the node links. In these tests status 0 means success, 3 an empty list, 5 a place or cursor that
 * isn't there and 7 a change refused because an alias is involved. Lists that hold addresses of
 * locals are left to the destructor, which frees nodes only; lists filled with new are emptied
 * with Clear, which destroys the data too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "containers/List.h"

namespace {

// Counts its destructions, so that a test can see each datum destroyed once.
struct Counted {
  // Shared by the tests that use Counted, so each sets it to zero before the part it measures.
  static int destroyed;
  int value;
  explicit Counted(int v = 0) : value(v) {}
  ~Counted() { ++destroyed; }
};
int Counted::destroyed = 0;

TEST(List, NextWalksFromNoCursorAndPrevComesBack) {
  int v[3] = {1, 2, 3};
  List<int> built;
  for (int& x : v) built.Append(&x);
  // Assigned in a separate statement, because the copy constructor would make an alias with its
  // cursor on the head.
  List<int> fresh;
  fresh = built;  // a copied list has no cursor yet
  EXPECT_EQ(*fresh.Next(), 1);
  EXPECT_EQ(*fresh.Next(), 2);
  EXPECT_EQ(*fresh.Next(), 3);
  // Stepping past the tail leaves index at the count, 3, so that Prev can step back to 2, the
  // tail.
  EXPECT_EQ(fresh.Next(), nullptr);
  EXPECT_EQ(fresh.status, 5);
  EXPECT_EQ(fresh.index, 3);
  EXPECT_EQ(fresh.CurrentIndex(), -1);  // ran past the tail
  EXPECT_EQ(*fresh.Prev(), 3);
  EXPECT_EQ(fresh.index, 2);
  EXPECT_EQ(fresh.status, 0);
}

// First and Last report an empty list as 3, while Prev without a cursor reports 5 and leaves index
// at -1.
TEST(List, PrevOnNewListAndFirstLastOnEmpty) {
  List<int> list;
  EXPECT_EQ(list.Prev(), nullptr);
  EXPECT_EQ(list.status, 5);
  EXPECT_EQ(list.index, -1);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.status, 3);
  EXPECT_EQ(list.Last(), nullptr);
  EXPECT_EQ(list.status, 3);
}

TEST(List, FirstThenNextWhileStatusZeroVisitsAllInOrder) {
  List<int> list;
  for (int k = 0; k < 5; ++k) list.Append(new int(k));
  std::vector<int> seen;
  // The loop tests status and not the pointer, since a null datum is legal; the Next after the
  // last element sets 5 and ends it.
  for (int* p = list.First(); list.status == 0; p = list.Next()) seen.push_back(*p);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
  list.Clear();
}

// Valid places run from 0 to the count inclusive: with two elements, 2 appends and 3 is refused.
TEST(List, InsertAtTable) {
  struct Case {
    const char* name;
    std::vector<int> start;
    int at;
    int expectStatus;
    std::vector<int> expect;
    int expectIndex;
  };
  const Case cases[] = {
      {"empty list, index 0 appends", {}, 0, 0, {9}, 0},
      {"head", {1, 2}, 0, 0, {9, 1, 2}, 0},
      {"middle", {1, 2, 3}, 2, 0, {1, 2, 9, 3}, 2},
      {"at count appends", {1, 2}, 2, 0, {1, 2, 9}, 2},
      {"count+1 refused", {1, 2}, 3, 5, {1, 2}, -2},
      {"negative refused", {1, 2}, -1, 5, {1, 2}, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    List<int> list;
    for (int v : c.start) list.Append(new int(v));
    int* nine = new int(9);
    list.InsertAt(c.at, nine);
    EXPECT_EQ(list.status, c.expectStatus);
    // A refused datum stays the caller's; an accepted one is destroyed by Clear below.
    if (c.expectStatus != 0) delete nine;
    std::vector<int> got;
    for (int* p = list.First(); list.status == 0; p = list.Next()) got.push_back(*p);
    EXPECT_EQ(got, c.expect);
    EXPECT_EQ(list.Count(), static_cast<int>(c.expect.size()));
    list.Clear();
  }
}

TEST(List, InsertAtLeavesCursorOnNewNode) {
  List<int> list;
  list.Append(new int(1));
  list.Append(new int(2));
  list.InsertAt(1, new int(7));
  EXPECT_EQ(list.CurrentIndex(), 1);
  EXPECT_EQ(*list.current->data, 7);
  list.Clear();
}

// RemoveAt hands the datum back without destroying it, so addresses of locals can be used here.
TEST(List, RemoveAtMovesCursor) {
  List<int> list;
  int a = 1, b = 2, c = 3;
  list.Append(&a);
  list.Append(&b);
  list.Append(&c);
  // Middle: the cursor stands on the node that followed, same index.
  EXPECT_EQ(list.RemoveAt(1), &b);
  EXPECT_EQ(list.CurrentIndex(), 1);
  EXPECT_EQ(list.current->data, &c);
  // Tail: the cursor moves to the new tail.
  EXPECT_EQ(list.RemoveAt(1), &c);
  EXPECT_EQ(list.CurrentIndex(), 0);
  EXPECT_EQ(list.current->data, &a);
  EXPECT_EQ(list.tail->data, &a);
  // The only node: no cursor.
  EXPECT_EQ(list.RemoveAt(0), &a);
  EXPECT_EQ(list.index, -1);
  EXPECT_EQ(list.current, nullptr);
  EXPECT_EQ(list.head, nullptr);
  EXPECT_EQ(list.tail, nullptr);
  // On an emptied list RemoveAt reports 5, a place out of range, not the 3 that First gives.
  EXPECT_EQ(list.RemoveAt(0), nullptr);
  EXPECT_EQ(list.status, 5);
}

TEST(List, SeekWalksFromNearerEnd) {
  List<int> list;
  int v[5] = {0, 1, 2, 3, 4};
  for (int& x : v) list.Append(&x);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list.GetAt(i), &v[i]);
    EXPECT_EQ(list.CurrentIndex(), i);
  }
  // Puts the cursor in the middle, so that a refused Seek that moved it to either end would show.
  list.Seek(2);
  EXPECT_EQ(list.Seek(5), nullptr);
  EXPECT_EQ(list.status, 5);
  EXPECT_EQ(list.CurrentIndex(), 2);  // cursor unchanged
}

// SetAt returns whichever datum the list does not hold afterwards: the given one when refused, the
// replaced one when accepted.
TEST(List, SetAtOutOfRangeReturnsGivenDatum) {
  List<int> list;
  int a = 1, b = 2, c = 3, x = 10;
  list.Append(&a);
  list.Append(&b);
  list.Append(&c);
  EXPECT_EQ(list.SetAt(10, &x), &x);
  EXPECT_EQ(list.status, 5);
  EXPECT_EQ(list.SetAt(1, &x), &b);
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.GetAt(1), &x);
}

TEST(List, TagsNeedACursor) {
  List<int> list;
  list.SetTag(4);
  EXPECT_EQ(list.status, 5);
  // Without a cursor the tag reads as 0, so only status tells this from a node whose tag is 0.
  EXPECT_EQ(list.GetTag(), 0);
  EXPECT_EQ(list.status, 5);
  int a = 1;
  list.Append(&a);
  // Append left the cursor on the new node, which is the one that gets the tag.
  list.SetTag(701);
  EXPECT_EQ(list.status, 0);
  list.First();
  EXPECT_EQ(list.GetTag(), 701);
}

TEST(List, AliasRefusesChangesAndLeavesOriginalIntact) {
  Counted::destroyed = 0;
  List<Counted> list;
  list.Append(new Counted(1));
  list.Append(new Counted(2));
  Counted extra(3);
  {
    List<Counted> alias(list);
    EXPECT_EQ(alias.owner, 0);
    EXPECT_EQ(alias.index, 0);
    EXPECT_EQ(alias.current, list.head);
    alias.Append(&extra);
    EXPECT_EQ(alias.status, 7);
    alias.Clear();
    EXPECT_EQ(alias.status, 7);
    alias.SetTag(1);
    EXPECT_EQ(alias.status, 7);
    alias = list;
    EXPECT_EQ(alias.status, 7);
    EXPECT_EQ(alias.RemoveAt(0), nullptr);
    EXPECT_EQ(alias.status, 7);
    // Its own cursor over the shared nodes.
    EXPECT_EQ(alias.Next()->value, 2);
    // The list's cursor still stands where its second Append left it, although the alias has moved
    // its own.
    EXPECT_EQ(list.CurrentIndex(), 1);
    // From here the count covers the alias's destructor alone.
    Counted::destroyed = 0;
  }
  EXPECT_EQ(Counted::destroyed, 0);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.First()->value, 1);
  list.Clear();
  // Only the two data in the list are counted; extra was refused by the alias and still lives.
  EXPECT_EQ(Counted::destroyed, 2);
}

// Both lists own their nodes but point to the same data, so at most one of them may destroy the
// data with Clear.
TEST(List, AssignmentSharesDataWithNewNodes) {
  List<int> a;
  int x = 1, y = 2;
  a.Append(&x);
  a.Append(&y);
  List<int> b;
  b = a;
  EXPECT_EQ(b.status, 0);
  EXPECT_EQ(b.owner, 1);
  EXPECT_EQ(b.Count(), 2);
  EXPECT_EQ(b.current, nullptr);
  EXPECT_EQ(b.index, -1);
  EXPECT_NE(b.head, a.head);
  EXPECT_EQ(b.GetAt(0), &x);
  EXPECT_EQ(b.GetAt(1), &y);
  b = b;  // self-assignment changes nothing
  EXPECT_EQ(b.Count(), 2);
}

TEST(List, SwapExchangesWholeListsAndRefusesAliases) {
  int x = 1, y = 2, z = 3;
  List<int> a, b;
  a.Append(&x);
  a.Append(&y);
  b.Append(&z);
  a.Swap(b);
  EXPECT_EQ(a.status, 0);
  ASSERT_EQ(a.Count(), 1);
  // A list of one node must have both ends on it, which shows that head and tail were exchanged
  // together.
  EXPECT_EQ(a.head, a.tail);
  EXPECT_EQ(a.GetAt(0), &z);
  ASSERT_EQ(b.Count(), 2);
  EXPECT_EQ(b.GetAt(0), &x);
  EXPECT_EQ(b.Last(), &y);
  EXPECT_EQ(b.Prev(), &x);

  List<int> empty;
  b.Swap(empty);
  EXPECT_EQ(b.Count(), 0);
  EXPECT_EQ(b.head, nullptr);
  EXPECT_EQ(b.First(), nullptr);
  EXPECT_EQ(empty.Count(), 2);

  List<int> alias(a);
  // Either side being an alias is enough for refusal; both lists get status 7 and keep their
  // contents.
  a.Swap(alias);
  EXPECT_EQ(a.status, 7);
  EXPECT_EQ(alias.status, 7);
  EXPECT_EQ(a.owner, 1);
  EXPECT_EQ(a.GetAt(0), &z);
}

TEST(List, ClearDestroysEachDatumOnceInItsForm) {
  Counted::destroyed = 0;
  {
    List<Counted> list;
    list.Append(new Counted(1));
    list.Append(nullptr);  // null data are legal
    // The second argument 1 marks an array, which Clear destroys whole.
    list.Append(new Counted[3], 1);
    list.InsertAt(0, new Counted(4), 0);
    list.Clear();
    // One single, nothing for the null, three from the array and one inserted: 1 + 0 + 3 + 1 = 5.
    EXPECT_EQ(Counted::destroyed, 5);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.index, -1);
    list.Append(new Counted(5));
    std::unique_ptr<Counted> back(list.RemoveAt(0));  // handed back, not destroyed
    EXPECT_EQ(back->value, 5);
    EXPECT_EQ(Counted::destroyed, 5);
  }
  // The destructor frees nodes, never data.
  Counted keep(6);
  // Set to zero again because back destroyed its datum when the block above ended.
  Counted::destroyed = 0;
  {
    List<Counted> list;
    list.Append(&keep);
  }
  EXPECT_EQ(Counted::destroyed, 0);
}

// An empty list also returns null from First, but with status 3.
TEST(List, NullDatumReturnsNullWithStatusZero) {
  List<int> list;
  list.Append(nullptr);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.status, 0);
}

TEST(List, MoveBeforeRelinksWithoutAllocating) {
  // Nodes a..d (tags 0..3); node `from` moves before node `before` (-1: to the tail).
  struct Case {
    int from, before;
    const char* order;
  } cases[] = {
      {3, 0, "dabc"},   // the tail to the head
      {0, -1, "bcda"},  // the head to the tail
      {2, 1, "acbd"},   // one place up
      {1, 3, "acbd"},   // one place down
      {1, 2, "abcd"},   // already before it
      {3, -1, "abcd"},  // already the tail
      {2, 2, "abcd"},   // before itself
  };
  for (const Case& c : cases) {
    char names[4] = {'a', 'b', 'c', 'd'};
    List<char> list;
    for (int i = 0; i < 4; ++i) {
      list.Append(&names[i]);
      list.SetTag(i);
    }
    Node<char>* from = list.Seek(c.from);
    // A null target stands for the place after the tail.
    Node<char>* before = c.before < 0 ? nullptr : list.Seek(c.before);
    list.MoveBefore(from, before);
    EXPECT_EQ(list.status, 0);
    // The cursor is dropped even when the move changes nothing.
    EXPECT_EQ(list.CurrentIndex(), -1);
    std::string forward, backward;
    for (Node<char>* n = list.head; n; n = n->next) {
      forward += *n->data;
      EXPECT_EQ(n->tag, *n->data - 'a');  // the tag travels with its datum
    }
    // Walks the prev links and puts each letter in front, so the string equals the forward one
    // only if both link directions agree.
    for (Node<char>* n = list.tail; n; n = n->prev) backward.insert(backward.begin(), *n->data);
    EXPECT_EQ(forward, c.order) << c.from << " before " << c.before;
    EXPECT_EQ(backward, c.order) << c.from << " before " << c.before;
    EXPECT_EQ(list.Count(), 4);
  }
  List<char> original;
  List<char> alias(original);
  alias.MoveBefore(nullptr, nullptr);
  EXPECT_EQ(alias.status, 7);
}

}  // namespace
