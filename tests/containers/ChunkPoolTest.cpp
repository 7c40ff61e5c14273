#include "containers/ChunkPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "containers/List.h"

namespace {

#pragma pack(push, 1)
struct Reading {
  double value;
  uint8_t flag;
  CHUNK_POOLED(Reading)
};
#pragma pack(pop)

}  // namespace

template <>
struct PooledNodes<Reading> {
  static constexpr bool value = true;
};

namespace {

using Pool = ChunkPool<sizeof(Reading)>;
using NodePool = ChunkPool<sizeof(Node<Reading>)>;

// More records than one block holds, freed in an order of their own: every
// record keeps its value while others come and go, and clearing the last
// list gives every block back.
TEST(ChunkPool, RecordsAndNodesOfManyBlocksComeAndGo) {
  const size_t before = Pool::Live(), nodesBefore = NodePool::Live();
  {
    List<Reading> list;
    for (int k = 0; k < 300000; ++k) ASSERT_TRUE(AppendCopy(list, Reading{double(k), uint8_t(k)}));
    EXPECT_EQ(Pool::Live(), before + 300000);
    EXPECT_EQ(NodePool::Live(), nodesBefore + 300000);
    // Every third record out, then new ones into the freed chunks.
    int k = 0;
    for (Node<Reading>* n = list.head; n; n = n->next, ++k) {
      if (k % 3 != 2) continue;
      delete n->data;
      n->data = nullptr;
    }
    EXPECT_EQ(Pool::Live(), before + 200000);
    k = 0;
    for (Node<Reading>* n = list.head; n; n = n->next, ++k)
      if (!n->data) n->data = new (std::nothrow) Reading{-double(k), 7};
    k = 0;
    for (const Node<Reading>* n = list.head; n; n = n->next, ++k) {
      ASSERT_NE(n->data, nullptr);
      ASSERT_EQ(double(n->data->value), k % 3 == 2 ? -double(k) : double(k)) << k;
      ASSERT_EQ(int(n->data->flag), k % 3 == 2 ? 7 : k % 256);
    }
    EXPECT_EQ(Pool::Live(), before + 300000);
    list.Clear();
    EXPECT_EQ(Pool::Live(), before);
    EXPECT_EQ(NodePool::Live(), nodesBefore);
  }
  // Released pools serve again.
  Reading* again = new (std::nothrow) Reading{2.5, 1};
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(double(again->value), 2.5);
  delete again;
  EXPECT_EQ(Pool::Live(), before);
}

}  // namespace
