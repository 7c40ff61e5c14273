/*
 * Checks distances along a flow line on the equator, where a difference in longitude is the arc
 * length in degrees and expected values follow by hand. One case walks the halves node by node
 * from the origin, the other measures how far projected data reach on each side of it.
 */
#include <vector>

#include "kinematics/Constants.h"
#include "tests/ondri/app/project/ProjectTestSupport.h"

namespace {

constexpr double kKm = geo::kKmPerDegree;  // one degree of the equator

// Nodes one degree apart along the equator, from 62 W to 58 W.
void EquatorLine() { SetFlowLine({{-62, 0}, {-61, 0}, {-60, 0}, {-59, 0}, {-58, 0}}); }

void Project(std::initializer_list<double> longitudes) {
  for (double lon : longitudes) {
    auto* d = new ShipTrackDatum{};
    d->longitude = lon;
    ProjDataList.Append(d);
  }
}

TEST_F(MapWindow, FlowLineHalvesRunFromTheOriginWithCumulativeDistances) {
  EquatorLine();
  List<FlowLineHalfNode> half;
  // Without an origin the result is 0 and the list stays empty; with the origin on the last node
  // it is also 0, but the list holds that node.
  EXPECT_EQ(win->BuildFlowLineHalf(&half, true), 0.0);  // no origin yet
  EXPECT_EQ(half.Count(), 0);

  win->OriginIndex = 4;  // the last node
  EXPECT_EQ(win->BuildFlowLineHalf(&half, true), 0.0);
  ASSERT_EQ(half.Count(), 1);
  EXPECT_DOUBLE_EQ(half.GetAt(0)->longitude, -58);
  half.Clear();

  // False walks back towards the first node: from 58 W to 62 W, five nodes and 4 degrees.
  EXPECT_NEAR(win->BuildFlowLineHalf(&half, false), 4 * kKm, 1e-6);
  ASSERT_EQ(half.Count(), 5);
  for (int k = 0; k < 5; ++k) {
    EXPECT_DOUBLE_EQ(half.GetAt(k)->longitude, -58 - k);
    EXPECT_NEAR(half.GetAt(k)->distance, k * kKm, 1e-6);
  }
  half.Clear();

  EXPECT_EQ(win->FlowLineDistanceToNode(4), 0.0);
  EXPECT_NEAR(win->FlowLineDistanceToNode(0), 4 * kKm, 1e-6);
  // Distances are positive on both sides of the origin: node 4 lies three nodes after node 1.
  win->OriginIndex = 1;
  EXPECT_NEAR(win->FlowLineDistanceToNode(4), 3 * kKm, 1e-6);
}

TEST_F(MapWindow, ProjectedDataReachOnEitherSideOfTheOrigin) {
  struct Row {
    const char* what;
    std::vector<double> data;  // longitudes along the equator, first to last
    double following, preceding;  // degrees
  } rows[] = {{"both sides, ends between nodes", {-61.5, -60.2, -58.5}, 1.5, 1.5},
              {"following side only", {-59.5, -58.7}, 1.3, 0.0},
              {"preceding side only", {-61.75, -60.5}, 0.0, 1.75},
              {"first datum on the origin", {-60, -59.4}, 0.6, 0.0},
              {"none", {}, 0.0, 0.0}};
  EquatorLine();
  // The origin is 60 W, so data from 61.5 W to 58.5 W reach 1.5 degrees each way.
  win->OriginIndex = 2;
  for (const Row& r : rows) {
    ProjDataList.Clear();
    for (double lon : r.data) Project({lon});
    // Starting at -1 shows that both results are written, even when there are no data.
    double following = -1, preceding = -1;
    win->OffsetFromOrigin(following, preceding);
    EXPECT_NEAR(following, r.following * kKm, 1e-3) << r.what;
    EXPECT_NEAR(preceding, r.preceding * kKm, 1e-3) << r.what;
  }
}

}  // namespace
