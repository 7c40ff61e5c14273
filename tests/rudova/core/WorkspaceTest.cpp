// The workspace at a map age: the age enters through SetAge, which builds the
// tree at it and shows every pair at it in one call.
#include "rudova/core/Workspace.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "kinematics/RotationTree.h"
#include "tests/kinematics/RotationModelFixture.h"

namespace {

class WorkspaceTest : public ::testing::Test {
 protected:
  WorkspaceTest() {
    for (XList<ElementRecord>* list : {&work_.PresentDayElements, &work_.DisplayedElements}) {
      auto* e = new ElementRecord;
      e->plateId = 701;
      e->anchorLat = 10;
      e->anchorLon = 20;
      list->Append(e);
    }
  }
  ~WorkspaceTest() override {
    // Records leave their points to their owner.
    for (XList<ElementRecord>* list : {&work_.PresentDayElements, &work_.DisplayedElements})
      for (Node<ElementRecord>* n = list->head; n; n = n->next) n->data->points.Clear();
    work_.PresentDayElements.Clear();
    work_.DisplayedElements.Clear();
    ClearRotationModel(&work_.RotationModel);
  }
  // Moves the rows of `model` into the workspace's model.
  void TakeModel(TestModel& model) {
    while (model.nodes.Count() > 0) work_.RotationModel.Append(model.nodes.RemoveAt(0));
  }
  const ElementRecord& Shown() { return *work_.DisplayedElements.head->data; }

  Workspace<ElementRecord> work_;
};

TEST_F(WorkspaceTest, SetAgeBuildsTheTreeAtTheAgeAndShowsThePairsThere) {
  TestModel model{{701, 0, 90, 0, 0, 0}, {701, 50, 30, 40, 20, 0}};
  TakeModel(model);
  std::string error;
  ASSERT_TRUE(work_.SetAge(25, &error));
  EXPECT_EQ(work_.Age(), 25);
  EXPECT_TRUE(work_.TreeBuilt());
  EXPECT_TRUE(work_.Reconstructed());

  // What the tree holds is the plate's rotation at 25 Ma, and the shown twin
  // sits where that rotation takes it.
  FiniteRotation total;
  ASSERT_TRUE(TotalRotation(&total, &work_.RotationTree, 701));
  XTree<FiniteRotation> expected;
  ASSERT_TRUE(BuildRotationTree(&work_.RotationModel, 25, &expected));
  FiniteRotation at25;
  ASSERT_TRUE(TotalRotation(&at25, &expected, 701));
  EXPECT_EQ(total.angle, at25.angle);
  GeoPoint p(10, 20);
  RotatePoint(&p, at25.poleLat, at25.poleLon, at25.angle);
  EXPECT_EQ(Shown().anchorLat, p.lat);
  EXPECT_EQ(Shown().anchorLon, p.lon);
  expected.Clear();

  // A tree built again after a model edit stands for the same age.
  ASSERT_TRUE(work_.BuildTree(&error));
  ASSERT_TRUE(TotalRotation(&total, &work_.RotationTree, 701));
  EXPECT_EQ(total.angle, at25.angle);

  ASSERT_TRUE(work_.SetAge(0, &error));
  EXPECT_EQ(Shown().anchorLat, 10);
  EXPECT_EQ(Shown().anchorLon, 20);
}

TEST_F(WorkspaceTest, AModelWithoutRotationsNeedsNoTree) {
  std::string error = "untouched";
  EXPECT_TRUE(work_.SetAge(30, &error));
  EXPECT_EQ(error, "untouched");
  EXPECT_TRUE(work_.TreeBuilt());
  EXPECT_EQ(Shown().anchorLat, 10);
}

TEST_F(WorkspaceTest, ATreeThatCannotBeBuiltIsToldAndThePairsAreStillShown) {
  TestModel model{{701, 0, 90, 0, 0, 0}, {701, 50, 30, 40, 20, 0}};
  model.AddEmptySequence(801);
  TakeModel(model);
  std::string error;
  EXPECT_FALSE(work_.SetAge(30, &error));
  EXPECT_FALSE(work_.TreeBuilt());
  EXPECT_TRUE(work_.Reconstructed());
  EXPECT_EQ(error, kRotationTreeError);
  EXPECT_EQ(work_.Age(), 30);
  EXPECT_EQ(Shown().visible, 1);
}

// Work of the calling thread (the window fills its tree view so) runs once,
// on that thread, after the tree is built, while a pass large enough for
// several threads turns the pairs; the pairs end as without it.
TEST_F(WorkspaceTest, WorkWhileThePairsTurnRunsOnceOnTheCallingThreadWithTheTreeBuilt) {
  TestModel model{{701, 0, 90, 0, 0, 0}, {701, 50, 30, 40, 20, 0}};
  TakeModel(model);
  for (int32_t i = 0; i < 600; ++i)
    for (XList<ElementRecord>* list : {&work_.PresentDayElements, &work_.DisplayedElements}) {
      auto* e = new ElementRecord;
      e->kind = kLineament;
      e->plateId = 701;
      for (int32_t k = 0; k < 100; ++k) e->points.Append(new GeoPoint(-60 + 0.2 * i, -170 + 3.0 * k));
      list->Append(e);
    }
  std::string error;
  int calls = 0;
  bool builtThen = false;
  double angleThen = 0;
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id ranOn;
  ASSERT_TRUE(work_.SetAge(25, &error, [&] {
    ++calls;
    ranOn = std::this_thread::get_id();
    builtThen = work_.TreeBuilt();
    FiniteRotation total;
    if (TotalRotation(&total, &work_.RotationTree, 701)) angleThen = total.angle;
  }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ranOn, caller);
  EXPECT_TRUE(builtThen);
  EXPECT_NE(angleThen, 0);
  std::vector<GeoPoint> turned;
  for (Node<ElementRecord>* n = work_.DisplayedElements.head; n; n = n->next)
    for (Node<GeoPoint>* p = n->data->points.head; p; p = p->next) turned.push_back(*p->data);
  ASSERT_TRUE(work_.SetAge(0, &error));
  ASSERT_TRUE(work_.SetAge(25, &error));
  size_t i = 0;
  for (Node<ElementRecord>* n = work_.DisplayedElements.head; n; n = n->next)
    for (Node<GeoPoint>* p = n->data->points.head; p; p = p->next, ++i) {
      ASSERT_EQ(p->data->lat, turned[i].lat);
      ASSERT_EQ(p->data->lon, turned[i].lon);
    }
  EXPECT_EQ(i, turned.size());

  // A tree that cannot be built: the work still runs once and can tell.
  model.AddEmptySequence(801);
  work_.RotationModel.Append(model.nodes.RemoveAt(0));
  calls = 0;
  EXPECT_FALSE(work_.SetAge(30, &error, [&] {
    ++calls;
    builtThen = work_.TreeBuilt();
  }));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(builtThen);
}

}  // namespace
