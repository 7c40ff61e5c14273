#include "kinematics/RotationTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RotationModelFixture.h"

namespace {

// Moving plates of the tree in depth-first order, with their depths.
std::vector<std::pair<int32_t, int32_t>> Shape(const XTree<FiniteRotation>& tree) {
  std::vector<std::pair<int32_t, int32_t>> out;
  struct Walk {
    static void Visit(const XNode<FiniteRotation>* n, int32_t depth,
                      std::vector<std::pair<int32_t, int32_t>>& out) {
      for (; n; n = n->nextSibling) {
        out.emplace_back(n->data ? n->data->movingPlateId : -1, depth);
        Visit(n->firstChild, depth + 1, out);
      }
    }
  };
  Walk::Visit(tree.root, 0, out);
  return out;
}

using Shape_t = std::vector<std::pair<int32_t, int32_t>>;

// Plate 1 on anchor 0 with two dated rotations, plate 2 on plate 1.
TestModel ThreePlates() {
  return TestModel{{1, 10, 50, -30, 5, 0}, {1, 20, 50, -30, 9, 0}, {2, 10, 0, 0, 10, 1}};
}

TEST(BuildRotationTree, ThreePlatesBetweenRecords) {
  TestModel model = ThreePlates();
  XTree<FiniteRotation> tree;
  std::string error;
  ASSERT_TRUE(BuildRotationTree(&model.nodes, 15, &tree, &error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(Shape(tree), (Shape_t{{-1, 0}, {1, 1}, {2, 2}}));

  const FiniteRotation* one = FindPlateInTree(&tree, 1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->fixedPlateId, 0);
  EXPECT_DOUBLE_EQ(one->poleLat, 50);
  EXPECT_DOUBLE_EQ(one->poleLon, -30);
  EXPECT_DOUBLE_EQ(one->angle, 7);
  EXPECT_EQ(one->visited, 1);
  const FiniteRotation* two = FindPlateInTree(&tree, 2);
  ASSERT_TRUE(two);
  EXPECT_EQ(tree.Depth(), 2);  // the cursor is left on the plate's node
  EXPECT_EQ(two->angle, 10);

  // Plate 2's total rotation: its own, then plate 1's.
  FiniteRotation total{42, 43, 0, 0, 0, 0};
  ASSERT_TRUE(TotalRotation(&total, &tree, 2));
  EXPECT_EQ(total.movingPlateId, 42);  // only pole and angle are written
  GeoPoint viaTotal(-20, 60), stepwise(-20, 60);
  RotatePoint(&viaTotal, total.poleLat, total.poleLon, total.angle);
  RotatePoint(&stepwise, 0, 0, 10);
  RotatePoint(&stepwise, 50, -30, 7);
  EXPECT_NEAR(viaTotal.lat, stepwise.lat, 1e-9);
  EXPECT_NEAR(viaTotal.lon, stepwise.lon, 1e-9);

  EXPECT_FALSE(TotalRotation(&total, &tree, 0));  // the anchor has no node
  EXPECT_FALSE(TotalRotation(&total, &tree, 7));
  EXPECT_EQ(FindPlateInTree(&tree, 0), nullptr);
}

TEST(RelativePlateRotation, OwnRotationAtTheAgeOrZero) {
  TestModel model = ThreePlates();
  XTree<FiniteRotation> tree;
  ASSERT_TRUE(BuildRotationTree(&model.nodes, 15, &tree));

  // Fixed to the anchor: the total rotation itself, not a recomposed copy.
  const PoleRotation one = RelativePlateRotation(&tree, 1);
  EXPECT_EQ(one.poleLat, 50);
  EXPECT_EQ(one.poleLon, -30);
  EXPECT_EQ(one.angle, 7);

  // Fixed to plate 1: plate 1's motion taken out again leaves plate 2's own
  // rotation, (0, 0) by 10 degrees, as a point rotated by either shows.
  const PoleRotation two = RelativePlateRotation(&tree, 2);
  GeoPoint relative(-20, 60), own(-20, 60);
  RotatePoint(&relative, two.poleLat, two.poleLon, two.angle);
  RotatePoint(&own, 0, 0, 10);
  EXPECT_NEAR(relative.lat, own.lat, 1e-9);
  EXPECT_NEAR(relative.lon, own.lon, 1e-9);
  EXPECT_NEAR(two.angle, 10, 1e-9);

  for (int32_t absent : {0, 7}) {
    const PoleRotation zero = RelativePlateRotation(&tree, absent);
    EXPECT_EQ(zero.poleLat, 0) << absent;
    EXPECT_EQ(zero.poleLon, 0) << absent;
    EXPECT_EQ(zero.angle, 0) << absent;
  }
}

TEST(BuildRotationTree, BeforeTheFirstRecordUsesItUnscaled) {
  TestModel model = ThreePlates();
  XTree<FiniteRotation> tree;
  ASSERT_TRUE(BuildRotationTree(&model.nodes, 5, &tree));
  EXPECT_EQ(FindPlateInTree(&tree, 1)->angle, 5);  // not interpolated from zero
  tree.Clear();
  ASSERT_TRUE(BuildRotationTree(&model.nodes, 30, &tree));
  EXPECT_EQ(FindPlateInTree(&tree, 1)->angle, 9);  // older than all: the last
  tree.Clear();
  ASSERT_TRUE(BuildRotationTree(&model.nodes, 20, &tree));
  EXPECT_DOUBLE_EQ(FindPlateInTree(&tree, 1)->angle, 9);
}

TEST(BuildRotationTree, NoInterpolationAcrossAChangeOfFixedPlate) {
  TestModel model{{1, 10, 50, -30, 5, 0},  {2, 10, 10, 10, 3, 0},
                  {3, 10, 20, 30, 4, 1},   {3, 20, 25, 35, 6, 2}};
  XTree<FiniteRotation> tree;
  ASSERT_TRUE(BuildRotationTree(&model.nodes, 15, &tree));
  const FiniteRotation* three = FindPlateInTree(&tree, 3);
  ASSERT_TRUE(three);
  EXPECT_EQ(three->fixedPlateId, 2);
  EXPECT_EQ(three->poleLat, 25);
  EXPECT_EQ(three->poleLon, 35);
  EXPECT_EQ(three->angle, 6);
  EXPECT_EQ(Shape(tree), (Shape_t{{-1, 0}, {1, 1}, {2, 1}, {3, 2}}));
}

TEST(BuildRotationTree, FixedPlateMinusOneStartsFromTheIdentity) {
  // A first item whose fixed plate is -1 does not replace the identity that
  // the walk starts from; this read a missing record before.
  TestModel model{{1, 10, 50, -30, 5, -1}};
  XTree<FiniteRotation> tree;
  ASSERT_TRUE(BuildRotationTree(&model.nodes, 5, &tree));
  const FiniteRotation* one = FindPlateInTree(&tree, 1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->fixedPlateId, -1);
  EXPECT_NEAR(one->poleLat, 50, 1e-9);
  EXPECT_NEAR(one->poleLon, -30, 1e-9);
  EXPECT_NEAR(one->angle, 2.5, 1e-9);  // halfway from the identity at 0 Ma
}

struct FailingModel {
  const char* what;
  std::initializer_list<ModelRow> rows;
};

TEST(BuildRotationTree, FailuresReportTheirText) {
  const FailingModel cases[] = {
      {"empty model", {}},
      {"only plate 999", {{999, 10, 1, 2, 3, 0}}},
      {"closed circuit", {{1, 10, 1, 2, 3, 2}, {2, 10, 1, 2, 3, 1}}},
      {"moving plate 0", {{1, 10, 1, 2, 3, 0}, {0, 10, 1, 2, 3, 1}}},
  };
  for (const FailingModel& c : cases) {
    TestModel model(c.rows);
    XTree<FiniteRotation> tree;
    std::string error;
    EXPECT_FALSE(BuildRotationTree(&model.nodes, 10, &tree, &error)) << c.what;
    EXPECT_EQ(error, "Unable to create rotation tree") << c.what;
  }
}

TEST(BuildRotationTree, SequenceWithoutItemsFailsTheBuild) {
  // Such a sequence used to hand a missing record to the interpolation.
  TestModel model{{1, 10, 50, -30, 5, 0}};
  model.AddEmptySequence(2);
  XTree<FiniteRotation> tree;
  std::string error;
  EXPECT_FALSE(BuildRotationTree(&model.nodes, 10, &tree, &error));
  EXPECT_EQ(error, "Unable to create rotation tree");
  EXPECT_EQ(tree.root, nullptr);  // left untouched
}

TEST(BuildRotationTree, Plate999IsLeftOut) {
  TestModel model{{1, 10, 50, -30, 5, 0}, {999, 10, 1, 1, 1, 1}};
  XTree<FiniteRotation> tree;
  ASSERT_TRUE(BuildRotationTree(&model.nodes, 10, &tree));
  EXPECT_EQ(FindPlateInTree(&tree, 999), nullptr);
  EXPECT_EQ(Shape(tree).size(), 2u);
}

// The list that LinkRotationTree takes, made from (moving, fixed) pairs.
struct RotationList {
  List<FiniteRotation> list;
  RotationList(std::initializer_list<std::pair<int32_t, int32_t>> pairs) {
    for (auto [moving, fixed] : pairs) list.Append(new FiniteRotation{moving, fixed, 0, 0, 1, 0});
  }
  ~RotationList() { list.Clear(); }
};

TEST(LinkRotationTree, SiblingsInListOrderAndOneAnchor) {
  // 0 and 5 are both no plate's moving plate: the first in list order (0)
  // decides the anchor, and plate 6 on 5 stays out.
  RotationList r{{3, 1}, {1, 0}, {6, 5}, {2, 0}, {4, 1}};
  EXPECT_EQ(FindTreeRoot(&r.list), 1);
  XTree<FiniteRotation> tree;
  ASSERT_TRUE(LinkRotationTree(&r.list, &tree));
  EXPECT_EQ(Shape(tree), (Shape_t{{-1, 0}, {1, 1}, {3, 2}, {4, 2}, {2, 1}}));
  std::vector<int> visited;
  for (auto* n = r.list.head; n; n = n->next) visited.push_back(n->data->visited);
  EXPECT_EQ(visited, (std::vector<int>{1, 1, 0, 1, 1}));
  EXPECT_NE(tree.root->firstChild->data, r.list.head->next->data);  // the tree owns copies
}

TEST(LinkRotationTree, NeedsAnEmptyTreeAndARoot) {
  RotationList circuit{{1, 2}, {2, 1}};
  EXPECT_EQ(FindTreeRoot(&circuit.list), -1);
  XTree<FiniteRotation> tree;
  EXPECT_FALSE(LinkRotationTree(&circuit.list, &tree));
  RotationList empty{};
  EXPECT_EQ(FindTreeRoot(&empty.list), -1);

  RotationList ok{{1, 0}};
  ASSERT_TRUE(LinkRotationTree(&ok.list, &tree));
  RotationList again{{2, 0}};
  EXPECT_FALSE(LinkRotationTree(&again.list, &tree));  // not cleared first
}

TEST(LinkRotationTree, ChainDeeperThanTheStackFails) {
  for (int32_t length : {100, 101}) {
    List<FiniteRotation> chain;
    for (int32_t p = 1; p <= length; ++p) chain.Append(new FiniteRotation{p, p - 1, 0, 0, 1, 0});
    XTree<FiniteRotation> tree;
    const bool linked = LinkRotationTree(&chain, &tree);
    if (length == 100) {
      ASSERT_TRUE(linked);
      ASSERT_TRUE(FindPlateInTree(&tree, 100));
      EXPECT_EQ(tree.Depth(), 100);
    } else {
      // Used to go on past a full stack and leave a half-walked tree.
      EXPECT_FALSE(linked);
      EXPECT_EQ(tree.root, nullptr);
    }
    chain.Clear();
  }
}

TEST(ClearRotationModel, FreesItemsAndNodes) {
  TestModel model{{1, 10, 50, -30, 5, 0}, {2, 10, 1, 1, 1, 1}, {1, 20, 50, -30, 9, 0}};
  ASSERT_EQ(model.nodes.Count(), 3);  // a separate run makes a second node
  EXPECT_EQ(model.nodes.head->data->plateId, model.nodes.tail->data->plateId);
  ClearRotationModel(&model.nodes);
  EXPECT_EQ(model.nodes.Count(), 0);
  EXPECT_EQ(model.nodes.owner, 1);
}

TEST(ModelItem, PassesAsARotationRecord) {
  ModelItem item;
  item.age = 12;
  item.lat = 1;
  item.lon = 2;
  item.angle = 3;
  const RotationRecord r = item;
  EXPECT_EQ(r.age, 12);
  EXPECT_EQ(r.poleLat, 1);
  EXPECT_EQ(r.poleLon, 2);
  EXPECT_EQ(r.angle, 3);
}

}  // namespace
