#include "kinematics/StageRotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RotationModelFixture.h"
#include "kinematics/Constants.h"
#include "kinematics/RotationTree.h"

namespace {

constexpr double kRad = geo::kDegree;

TEST(BuildStageTree, RateAcrossTheIntervalAndFiniteAngleOutsideIt) {
  TestModel model{{1, 0, 50, -30, 0, 0}, {1, 10, 50, -30, 5, 0}};
  XTree<FiniteRotation> tree;
  ASSERT_TRUE(BuildStageTree(&model.nodes, 4, &tree));
  const FiniteRotation* node = FindPlateInTree(&tree, 1);
  ASSERT_TRUE(node);
  EXPECT_DOUBLE_EQ(node->poleLat, 50);  // fixed to the anchor: not rotated
  EXPECT_DOUBLE_EQ(node->poleLon, -30);
  EXPECT_DOUBLE_EQ(node->angle, -0.5);

  tree.Clear();
  ASSERT_TRUE(BuildStageTree(&model.nodes, 12, &tree));
  node = FindPlateInTree(&tree, 1);
  ASSERT_TRUE(node);
  EXPECT_EQ(node->angle, 5);  // older than every record: the finite angle itself
  EXPECT_EQ(node->poleLat, 50);
}

TEST(BuildStageTree, PoleCarriedIntoTheAnchorFrame) {
  // Plate 1 is turned 90 degrees about the north pole at t; plate 2's stage
  // pole (0, 0) relative to plate 1 therefore lies at (0, 90) in the anchor frame.
  TestModel model{{1, 0, 90, 0, 90, 0}, {1, 20, 90, 0, 90, 0},
                  {2, 0, 0, 0, 0, 1},   {2, 10, 0, 0, 10, 1}};
  XTree<FiniteRotation> tree;
  ASSERT_TRUE(BuildStageTree(&model.nodes, 5, &tree));
  const FiniteRotation* two = FindPlateInTree(&tree, 2);
  ASSERT_TRUE(two);
  EXPECT_NEAR(two->poleLat, 0, 1e-9);
  EXPECT_NEAR(two->poleLon, 90, 1e-9);
  EXPECT_NEAR(two->angle, -1, 1e-12);
}

TEST(BuildStageTree, FailsLikeTheRotationTree) {
  TestModel circuit{{1, 10, 1, 2, 3, 2}, {2, 10, 1, 2, 3, 1}};
  XTree<FiniteRotation> tree;
  std::string error;
  EXPECT_FALSE(BuildStageTree(&circuit.nodes, 5, &tree, &error));
  EXPECT_EQ(error, "Unable to create rotation tree");
}

TEST(MakeStageNode, RateAndRejectedPlates) {
  const RotationRecord young{0, 50, -30, 0}, old{10, 50, -30, 5};
  FiniteRotation* node = MakeStageNode(1, 0, young, old);
  ASSERT_TRUE(node);
  EXPECT_EQ(node->visited, 0);
  EXPECT_DOUBLE_EQ(node->angle, -0.5);
  delete node;
  EXPECT_EQ(MakeStageNode(999, 0, young, old), nullptr);
  EXPECT_EQ(MakeStageNode(0, 1, young, old), nullptr);
}

TEST(AngularVelocity, SumsAlongThePathToTheRoot) {
  // Plate 1 on the anchor: 0.5 degrees per Myr about the north pole; plate 2
  // on plate 1: 1 degree per Myr about (0, 0), unrotated at t = 0.
  TestModel model{{1, 0, 90, 0, 0, 0}, {1, 10, 90, 0, -5, 0},
                  {2, 0, 0, 0, 0, 1},  {2, 10, 0, 0, -10, 1}};
  XTree<FiniteRotation> tree;
  ASSERT_TRUE(BuildStageTree(&model.nodes, 0, &tree));

  double w1[3] = {9, 9, 9};
  ASSERT_TRUE(AngularVelocity(w1, &tree, 1));
  EXPECT_NEAR(w1[0], 0, 1e-15);
  EXPECT_NEAR(w1[1], 0, 1e-15);
  EXPECT_NEAR(w1[2], 0.5 * kRad, 1e-15);

  double w2[3];
  ASSERT_TRUE(AngularVelocity(w2, &tree, 2));
  EXPECT_NEAR(w2[0], 1 * kRad, 1e-15);
  EXPECT_NEAR(w2[1], 0, 1e-15);
  EXPECT_NEAR(w2[2], 0.5 * kRad, 1e-15);

  double rel[3];
  ASSERT_TRUE(RelativeAngularVelocity(rel, &tree, 2, 1));
  EXPECT_NEAR(rel[0], 1 * kRad, 1e-15);
  EXPECT_NEAR(rel[1], 0, 1e-15);
  EXPECT_NEAR(rel[2], 0, 1e-15);

  double untouched[3] = {7, 7, 7};
  EXPECT_FALSE(AngularVelocity(untouched, &tree, 0));  // the anchor plate
  EXPECT_FALSE(RelativeAngularVelocity(untouched, &tree, 2, 8));
  EXPECT_EQ(untouched[0], 7);
}

}  // namespace
