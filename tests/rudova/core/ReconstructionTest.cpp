// Reconstruction at an age without a window: the age, the rotation tree and
// the two element lists are the computation's parameters.
#include "rudova/core/Reconstruction.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "kinematics/RotationTree.h"
#include "tests/kinematics/RotationModelFixture.h"
#include "tests/support/FailingAllocations.h"

namespace {

// Plate 701 moves relative to the anchor (0); 801 relative to 701. Plate 555
// is in no rotation.
const TestModel& Model() {
  static const TestModel model{{701, 0, 90, 0, 0, 0},
                               {701, 50, 30, 40, 20, 0},
                               {801, 0, 90, 0, 0, 701},
                               {801, 50, -10, 70, -12, 701}};
  return model;
}

// Index-parallel present-day and displayed records and the tree of one age.
class ReconstructAtTest : public ::testing::Test {
 protected:
  ~ReconstructAtTest() override {
    for (XList<ElementRecord>* list : {&presentDay_, &displayed_}) {
      for (Node<ElementRecord>* n = list->head; n; n = n->next) n->data->points.Clear();
      list->Clear();
    }
    tree_.Clear();
  }

  // A pair whose displayed record starts as a copy of the present-day one.
  void Add(ElementKind kind, int32_t plate, const std::vector<GeoPoint>& points, double appears = 4600,
           double disappears = 0) {
    for (XList<ElementRecord>* list : {&presentDay_, &displayed_}) {
      auto* e = new ElementRecord;
      e->kind = kind;
      e->plateId = plate;
      e->appearanceTime = appears;
      e->disappearanceTime = disappears;
      e->anchorLat = points.front().lat;
      e->anchorLon = points.front().lon;
      for (const GeoPoint& p : points) ASSERT_TRUE(AppendCopy(e->points, p));
      list->Append(e);
    }
  }
  void TreeAt(double t) {
    tree_.Clear();
    ASSERT_TRUE(BuildRotationTree(&Model().nodes, t, &tree_));
  }
  bool Reconstruct(double t) {
    TreeAt(t);
    return ReconstructAt(t, &tree_, presentDay_, &displayed_);
  }
  GeoPoint Rotated(GeoPoint p, int32_t plate, bool back = false) {
    FiniteRotation r;
    if (TotalRotation(&r, &tree_, plate)) RotatePoint(&p, r.poleLat, r.poleLon, back ? -r.angle : r.angle);
    return p;
  }
  static std::vector<GeoPoint> Points(const ElementRecord& e) {
    std::vector<GeoPoint> out;
    for (const Node<GeoPoint>* n = e.points.head; n; n = n->next) out.push_back(*n->data);
    return out;
  }

  XList<ElementRecord> presentDay_, displayed_;
  XTree<FiniteRotation> tree_;
};

const std::vector<GeoPoint> kLine = {{10, 20}, {12, 25}, {15, 30}};

TEST_F(ReconstructAtTest, PairsMoveWithTheirPlatesAtTheGivenAge) {
  Add(kLineament, 801, kLine);
  Add(kLineament, 0, kLine);
  Add(kSpot, 555, {{-20, 100}});
  Add(kBlock, 701, kLine, 50, 10);
  ASSERT_TRUE(Reconstruct(30));
  std::vector<GeoPoint> expected;
  for (const GeoPoint& p : kLine) expected.push_back(Rotated(p, 801));
  EXPECT_EQ(Points(*displayed_.GetAt(0)), expected);
  EXPECT_EQ(displayed_.GetAt(0)->anchorLat, expected[0].lat);
  // Plate 0 and plates missing from the tree keep their present-day places.
  EXPECT_EQ(Points(*displayed_.GetAt(1)), kLine);
  EXPECT_EQ(displayed_.GetAt(2)->anchorLon, 100);
  EXPECT_EQ(displayed_.GetAt(3)->visible, 1);

  // Outside its life span a pair is hidden and keeps the geometry it had.
  const std::vector<GeoPoint> at30 = Points(*displayed_.GetAt(3));
  ASSERT_TRUE(Reconstruct(60));
  EXPECT_EQ(displayed_.GetAt(3)->visible, 0);
  EXPECT_EQ(Points(*displayed_.GetAt(3)), at30);

  // Age 0 shows everything exactly at present day, whatever its ages.
  ASSERT_TRUE(Reconstruct(0));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(displayed_.GetAt(i)->visible, 1) << i;
  EXPECT_EQ(Points(*displayed_.GetAt(0)), kLine);
  EXPECT_EQ(Points(*displayed_.GetAt(3)), kLine);
}

TEST_F(ReconstructAtTest, AShorterDisplayedListStopsTheWalk) {
  Add(kSpot, 701, {{5, 6}});
  Add(kSpot, 701, {{7, 8}});
  ElementRecord* extra = displayed_.RemoveAt(1);
  extra->points.Clear();
  delete extra;
  ASSERT_TRUE(Reconstruct(30));
  EXPECT_EQ(displayed_.Count(), 1);
  EXPECT_EQ(displayed_.GetAt(0)->anchorLat, Rotated({5, 6}, 701).lat);
}

// Running out of memory anywhere in the pass, in its own tables (the list of
// pairs, the plates' rotations) as in the points it rebuilds, is answered by
// false, never thrown; with none at all no pair is touched, and once memory
// is there again the pass shows every pair as usual.
TEST_F(ReconstructAtTest, RunningOutOfMemoryAnywhereAnswersFalse) {
  Add(kLineament, 701, kLine);
  Add(kLineament, 801, kLine);
  delete displayed_.GetAt(1)->points.RemoveAt(0);  // must be rebuilt, which allocates
  TreeAt(30);
  std::vector<std::vector<GeoPoint>> expected(2);
  for (const GeoPoint& p : kLine) {
    expected[0].push_back(Rotated(p, 701));
    expected[1].push_back(Rotated(p, 801));
  }
  const std::vector<GeoPoint> shorter(kLine.begin() + 1, kLine.end());
  bool first = true;
  const int failures = RunOutAtEveryStep(
      [&] {
        const bool done = ReconstructAt(30.0, &tree_, presentDay_, &displayed_, 4);
        if (!done && first) {
          const MemoryForTheTest memory;
          EXPECT_EQ(Points(*displayed_.GetAt(0)), kLine);
          EXPECT_EQ(Points(*displayed_.GetAt(1)), shorter);
        }
        first = false;
        return done;
      },
      1000, Allocations::kEvery);
  EXPECT_GT(failures, 0);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Points(*displayed_.GetAt(i)), expected[i]) << i;
}

// The pass shared among threads leaves every pair exactly as the single-thread
// pass does: shown, hidden, on plates with and without rotations, and with
// displayed lists that must grow or shrink.
TEST_F(ReconstructAtTest, ThreadsGiveTheSingleThreadResultToTheBit) {
  const int32_t plates[] = {701, 801, 0, 555};
  for (int32_t i = 0; i < 400; ++i) {
    std::vector<GeoPoint> walk;
    for (int32_t k = 0; k < 1 + i % 37; ++k) walk.emplace_back(-80 + 0.4 * i + 0.1 * k, -179.9 + 0.9 * i - 0.2 * k);
    Add(i % 5 == 0 ? kSpot : kLineament, plates[i % 4], walk, i % 7 == 0 ? 20 : 4600);
  }
  // Two displayed twins out of step with their present-day lists.
  delete displayed_.GetAt(3)->points.RemoveAt(0);
  ASSERT_TRUE(AppendCopy(displayed_.GetAt(9)->points, GeoPoint(1, 2)));

  XList<ElementRecord> single;
  for (Node<ElementRecord>* n = displayed_.head; n; n = n->next) {
    auto* copy = new ElementRecord;
    static_cast<ElementFields&>(*copy) = *n->data;
    for (const Node<GeoPoint>* p = n->data->points.head; p; p = p->next) ASSERT_TRUE(AppendCopy(copy->points, *p->data));
    single.Append(copy);
  }
  TreeAt(30);
  ASSERT_TRUE(ReconstructAt(30.0, &tree_, presentDay_, &single, 1));
  ASSERT_TRUE(ReconstructAt(30.0, &tree_, presentDay_, &displayed_, 4));
  Node<ElementRecord>* one = single.head;
  for (Node<ElementRecord>* n = displayed_.head; n; n = n->next, one = one->next) {
    EXPECT_EQ(n->data->visible, one->data->visible);
    EXPECT_EQ(std::bit_cast<uint64_t>(n->data->anchorLat), std::bit_cast<uint64_t>(one->data->anchorLat));
    EXPECT_EQ(std::bit_cast<uint64_t>(n->data->anchorLon), std::bit_cast<uint64_t>(one->data->anchorLon));
    const std::vector<GeoPoint> a = Points(*n->data), b = Points(*one->data);
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
      EXPECT_EQ(std::bit_cast<uint64_t>(a[k].lat), std::bit_cast<uint64_t>(b[k].lat));
      EXPECT_EQ(std::bit_cast<uint64_t>(a[k].lon), std::bit_cast<uint64_t>(b[k].lon));
    }
  }
  EXPECT_EQ(displayed_.GetAt(3)->points.Count(), presentDay_.GetAt(3)->points.Count());
  for (Node<ElementRecord>* n = single.head; n; n = n->next) n->data->points.Clear();
  single.Clear();
}

// Present-day points change in many places (editing, twins synced, imports,
// undo) without the reconstruction being told. Each pass must still give, to
// the bit, the rotation of the points as they are now, shared among threads or
// not; a vector kept from a point's old place must never be used for its new
// one.
TEST_F(ReconstructAtTest, PresentDayPointsEditedBetweenPassesAreRotatedFromWhereTheyAreNow) {
  for (int32_t i = 0; i < 40; ++i) {
    std::vector<GeoPoint> walk;
    for (int32_t k = 0; k < 3 + i % 5; ++k) walk.emplace_back(-60 + 3.0 * i + 0.3 * k, -170 + 8.5 * i - 0.7 * k);
    Add(i % 3 == 0 ? kBlock : kLineament, i % 2 ? 701 : 801, walk);
  }
  auto at = [&](int32_t element, int32_t point) { return presentDay_.GetAt(element)->points.GetAt(point); };
  auto dropPair = [&](int32_t i) {
    for (XList<ElementRecord>* list : {&presentDay_, &displayed_}) {
      ElementRecord* e = list->RemoveAt(i);
      e->points.Clear();
      delete e;
    }
  };
  struct Edit {
    const char* what;
    std::function<void()> apply;
  } edits[] = {
      {"nothing", [] {}},
      {"a point moved", [&] { at(4, 1)->lat += 0.5; }},
      {"points moved onto -0 and 0",
       [&] {
         at(5, 0)->lon = -0.0;
         at(6, 0)->lat = 0.0;
       }},
      {"a point inserted in the middle",
       [&] { presentDay_.GetAt(7)->points.InsertAt(1, new GeoPoint(33, 44)); }},
      {"the first point removed", [&] { delete presentDay_.GetAt(8)->points.RemoveAt(0); }},
      {"a point appended", [&] { ASSERT_TRUE(AppendCopy(presentDay_.GetAt(9)->points, GeoPoint(-1, -2))); }},
      {"two elements' points exchanged",
       [&] {
         XList<GeoPoint>& a = presentDay_.GetAt(10)->points;
         XList<GeoPoint>& b = presentDay_.GetAt(15)->points;  // the same count of points
         for (Node<GeoPoint>*x = a.head, *y = b.head; x && y; x = x->next, y = y->next) std::swap(x->data, y->data);
       }},
      {"an anchor moved", [&] { presentDay_.GetAt(11)->anchorLon = 99; }},
      {"a pair removed", [&] { dropPair(2); }},
      {"a pair added", [&] { Add(kLineament, 801, {{1, 2}, {3, 4}, {5, 6}}); }},
      {"a pair removed and one added", [&] {
         dropPair(0);
         Add(kLineament, 701, {{-5, 7}, {-6, 8}, {-7, 9}});
       }}};
  TreeAt(30);
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    edit.apply();
    // Twice each way: a list whose length changed is rebuilt first, and its
    // kept vectors are only taken up by the pass after.
    for (unsigned threads : {1u, 4u, 1u, 4u}) {
      ASSERT_TRUE(ReconstructAt(30.0, &tree_, presentDay_, &displayed_, threads));
      Node<ElementRecord>* shown = displayed_.head;
      for (const Node<ElementRecord>* present = presentDay_.head; present; present = present->next, shown = shown->next) {
        const ElementRecord& p = *present->data;
        std::vector<GeoPoint> expected;
        for (const GeoPoint& q : Points(p)) expected.push_back(Rotated(q, p.plateId));
        expected.push_back(Rotated({p.anchorLat, p.anchorLon}, p.plateId));
        std::vector<GeoPoint> got = Points(*shown->data);
        got.emplace_back(shown->data->anchorLat, shown->data->anchorLon);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t k = 0; k < got.size(); ++k) {
          EXPECT_EQ(std::bit_cast<uint64_t>(got[k].lat), std::bit_cast<uint64_t>(expected[k].lat)) << k;
          EXPECT_EQ(std::bit_cast<uint64_t>(got[k].lon), std::bit_cast<uint64_t>(expected[k].lon)) << k;
        }
      }
    }
  }
}

TEST_F(ReconstructAtTest, EditsAtAPastAgeAreCarriedBackToPresentDay) {
  Add(kLineament, 801, kLine);
  Add(kSpot, 701, {{-35, 150}});
  Add(kScalarField, 701, {{10, 10}});
  ASSERT_TRUE(Reconstruct(30));

  // A lineament redrawn at 30 Ma: its twin gets the points rotated back and
  // its anchor on the first of them.
  ElementRecord& line = *displayed_.GetAt(0);
  const std::vector<GeoPoint> drawn = {{40, -10}, {42, -5}, {45, 0}, {47, 3}};
  line.points.Clear();
  for (const GeoPoint& p : drawn) ASSERT_TRUE(AppendCopy(line.points, p));
  ASSERT_TRUE(CarryBackToTwin(line, 30, &tree_, presentDay_.GetAt(0)));
  std::vector<GeoPoint> back;
  for (const GeoPoint& p : drawn) back.push_back(Rotated(p, 801, true));
  EXPECT_EQ(Points(*presentDay_.GetAt(0)), back);
  EXPECT_EQ(presentDay_.GetAt(0)->anchorLat, back[0].lat);
  EXPECT_EQ(presentDay_.GetAt(0)->anchorLon, back[0].lon);

  // A spot: its anchor rotated back. A field: anchor and extent as shown.
  ElementRecord& spot = *displayed_.GetAt(1);
  spot.anchorLat = -30;
  ASSERT_TRUE(CarryBackToTwin(spot, 30, &tree_, presentDay_.GetAt(1)));
  EXPECT_EQ(presentDay_.GetAt(1)->anchorLat, Rotated({-30, spot.anchorLon}, 701, true).lat);
  ElementRecord& field = *displayed_.GetAt(2);
  field.anchorLat = 12.5;
  field.width = 7.5f;
  ASSERT_TRUE(CarryBackToTwin(field, 30, &tree_, presentDay_.GetAt(2)));
  EXPECT_EQ(presentDay_.GetAt(2)->anchorLat, 12.5);
  EXPECT_EQ(presentDay_.GetAt(2)->width, 7.5f);

  // Reconstructed at 30 Ma again, the lineament lies where it was drawn.
  ASSERT_TRUE(Reconstruct(30));
  const std::vector<GeoPoint> again = Points(line);
  ASSERT_EQ(again.size(), drawn.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_NEAR(again[i].lat, drawn[i].lat, 1e-9) << i;
    EXPECT_NEAR(std::remainder(again[i].lon - drawn[i].lon, 360.0), 0.0, 1e-9) << i;
  }
}

TEST_F(ReconstructAtTest, ACopyMadeAtAnAgeIsRotatedBackToPresentDay) {
  TreeAt(30);
  ElementRecord copy;
  copy.plateId = 701;
  copy.anchorLat = -35;
  copy.anchorLon = 150;
  ASSERT_TRUE(AppendCopy(copy.points, GeoPoint(-35, 150)));
  RotateToPresentDay(&copy, 30, &tree_);
  const GeoPoint back = Rotated({-35, 150}, 701, true);
  EXPECT_EQ(copy.anchorLat, back.lat);
  EXPECT_EQ(copy.anchorLon, back.lon);
  EXPECT_EQ(*copy.points.head->data, back);
  // At age 0, and for a plate without rotation, nothing moves.
  RotateToPresentDay(&copy, 0, &tree_);
  copy.plateId = 555;
  RotateToPresentDay(&copy, 30, &tree_);
  EXPECT_EQ(copy.anchorLat, back.lat);
  copy.points.Clear();
}

}  // namespace
