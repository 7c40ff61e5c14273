#include <gtest/gtest.h>

#include "containers/XTree.h"

namespace {

struct Counted {
  static int destroyed;
  int value;
  explicit Counted(int v) : value(v) {}
  ~Counted() { ++destroyed; }
};
int Counted::destroyed = 0;

// root(0) -> children 1, 2, 3; 2 -> child 21.
void Build(XTree<Counted>& t) {
  t.Add(new Counted(0));
  t.Descend();
  t.Add(new Counted(1));
  t.Add(new Counted(2));
  t.Descend();
  t.Add(new Counted(21));
  t.Ascend();
  t.Add(new Counted(3));
}

TEST(XTree, NewTreeAndRoot) {
  XTree<Counted> t;
  EXPECT_EQ(t.status, 3);
  EXPECT_EQ(t.Current(), nullptr);
  EXPECT_EQ(t.status, 3);
  t.Add(new Counted(7));
  EXPECT_EQ(t.Current()->value, 7);
  EXPECT_EQ(t.status, 0);
  EXPECT_EQ(t.Depth(), 0);
  Counted* second = new Counted(8);
  t.Add(second);  // a second root is refused, the datum stays the caller's
  EXPECT_EQ(t.status, 7);
  delete second;
  t.Reset();
  EXPECT_EQ(t.SiblingCount(), 1);
  t.LastSibling();
  EXPECT_EQ(t.SiblingIndex(), 1);
  EXPECT_EQ(t.Current()->value, 7);
}

TEST(XTree, CursorMoves) {
  XTree<Counted> t;
  Build(t);
  // Cursor on 3, the last child of the root.
  EXPECT_EQ(t.Current()->value, 3);
  EXPECT_EQ(t.SiblingIndex(), 3);
  EXPECT_EQ(t.Depth(), 1);
  t.NextSibling();
  EXPECT_EQ(t.status, 5);
  EXPECT_EQ(t.Current()->value, 3);
  t.PrevSibling();
  EXPECT_EQ(t.Current()->value, 2);
  EXPECT_EQ(t.SiblingIndex(), 2);
  // Descend from a leaf leaves an empty level one deeper.
  t.PrevSibling();
  t.Descend();
  EXPECT_EQ(t.status, 3);
  EXPECT_EQ(t.Depth(), 2);
  EXPECT_EQ(t.SiblingIndex(), 0);
  EXPECT_EQ(t.Current(), nullptr);
  t.Descend();
  EXPECT_EQ(t.status, 7);  // no cursor node
  t.Ascend();
  EXPECT_EQ(t.status, 0);
  EXPECT_EQ(t.Current()->value, 1);
  EXPECT_EQ(t.SiblingIndex(), 1);
  t.NextSibling();
  t.Descend();
  EXPECT_EQ(t.Current()->value, 21);
  t.Ascend();
  EXPECT_EQ(t.SiblingIndex(), 2);  // recounted from the first child
  t.Ascend();
  EXPECT_EQ(t.Current()->value, 0);
  EXPECT_EQ(t.SiblingIndex(), 1);
  EXPECT_EQ(t.Depth(), 0);
  t.Ascend();
  EXPECT_EQ(t.status, 5);
}

TEST(XTree, DepthFirstWalkVisitsParentsBeforeChildren) {
  XTree<Counted> t;
  Build(t);
  std::vector<int> seen;
  t.Reset();
  while (true) {
    while (t.status == 0) {
      seen.push_back(t.Current()->value);
      t.Descend();
      t.FirstSibling();
    }
    t.Ascend();
    if (t.status != 0) break;
    t.NextSibling();
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 21, 3}));
}

TEST(XTree, RemoveCurrent) {
  Counted::destroyed = 0;
  XTree<Counted> t;
  Build(t);
  // Last of three: the cursor goes to the second.
  t.RemoveCurrent();
  EXPECT_EQ(t.status, 0);
  EXPECT_EQ(t.Current()->value, 2);
  EXPECT_EQ(t.SiblingIndex(), 2);
  EXPECT_EQ(Counted::destroyed, 1);
  // A node with a child: its subtree goes with it.
  t.RemoveCurrent();
  EXPECT_EQ(Counted::destroyed, 3);
  EXPECT_EQ(t.Current()->value, 1);
  EXPECT_EQ(t.SiblingIndex(), 1);
  // The only child: no cursor.
  t.RemoveCurrent();
  EXPECT_EQ(t.Current(), nullptr);
  EXPECT_EQ(t.SiblingIndex(), 0);
  t.RemoveCurrent();
  EXPECT_EQ(t.status, 3);
  // The root empties the tree.
  t.Ascend();
  t.RemoveCurrent();
  EXPECT_EQ(t.status, 0);
  EXPECT_EQ(t.root, nullptr);
  EXPECT_EQ(Counted::destroyed, 5);
}

TEST(XTree, OwningTreeDestroysEachDatumOnceAliasNone) {
  Counted::destroyed = 0;
  {
    XTree<Counted> t;
    Build(t);
    {
      XTree<Counted> alias(t);
      EXPECT_EQ(alias.owner, 0);
      EXPECT_EQ(alias.Current()->value, 0);
      alias.Add(nullptr);
      EXPECT_EQ(alias.status, 7);
      alias.Clear();
      EXPECT_EQ(alias.status, 7);
    }
    EXPECT_EQ(Counted::destroyed, 0);
  }
  EXPECT_EQ(Counted::destroyed, 5);
}

}  // namespace
