#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kinematics/Constants.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"

namespace {

// The default map frame has x origin 0, scales 1 and y offset 0: map units
// equal degrees, which keeps the node coordinates readable.
class ProjectOntoSegmentTest : public ::testing::Test {
 protected:
  LayerData layer{"", true};
  const LonLatPoint untouched{-999, -999};
  LonLatPoint foot = untouched;
};

TEST_F(ProjectOntoSegmentTest, PointOnTheArcProjectsOntoItself) {
  // The equator, and an oblique arc whose mid point lies on its great circle.
  LonLatPoint a{0, 0}, b{20, 0}, p{7, 0};
  ASSERT_TRUE(layer.ProjectOntoSegment(&a, &b, &p, &foot, 0.001));
  EXPECT_NEAR(foot.x, 7, 1e-9);
  EXPECT_NEAR(foot.y, 0, 1e-9);

  LonLatPoint c{-30, -20}, d{40, 35};
  const double r = geo::kDegree;
  const double sx = std::cos(c.y * r) * std::cos(c.x * r) + std::cos(d.y * r) * std::cos(d.x * r);
  const double sy = std::cos(c.y * r) * std::sin(c.x * r) + std::cos(d.y * r) * std::sin(d.x * r);
  const double sz = std::sin(c.y * r) + std::sin(d.y * r);
  LonLatPoint mid{std::atan2(sy, sx) / r, std::atan2(sz, std::hypot(sx, sy)) / r};
  ASSERT_TRUE(layer.ProjectOntoSegment(&c, &d, &mid, &foot, 0.001));
  EXPECT_NEAR(foot.x, mid.x, 1e-9);
  EXPECT_NEAR(foot.y, mid.y, 1e-9);
}

TEST_F(ProjectOntoSegmentTest, FootOfAnOffsetPointAndTheDistanceLimit) {
  LonLatPoint a{0, 0}, b{20, 0}, p{7, 3};
  ASSERT_TRUE(layer.ProjectOntoSegment(&a, &b, &p, &foot, 5));
  EXPECT_NEAR(foot.x, 7, 1e-9);
  EXPECT_NEAR(foot.y, 0, 1e-9);
  // Exactly at the limit passes; just inside it fails.
  const double d = LayerData::GreatCircleDeg(&foot, &p);
  LonLatPoint again = untouched;
  EXPECT_TRUE(layer.ProjectOntoSegment(&a, &b, &p, &again, d));
  LonLatPoint other = untouched;
  EXPECT_FALSE(layer.ProjectOntoSegment(&a, &b, &p, &other, 2.9));
  EXPECT_EQ(other.x, untouched.x);
  // A datum on the other side of the arc.
  LonLatPoint s{7, -3};
  ASSERT_TRUE(layer.ProjectOntoSegment(&a, &b, &s, &foot, 5));
  EXPECT_NEAR(foot.x, 7, 1e-9);
}

TEST_F(ProjectOntoSegmentTest, OneDatumGoesOntoASegmentNextToItsNearestNode) {
  // Nodes at 0, 10 and 20 degrees east on the equator, in map units (= degrees).
  FlowLineList.Clear();
  for (double lon : {0.0, 10.0, 20.0}) FlowLineList.Append(new LonLatPoint{lon, 0});
  layer.ProjectionDistance = 2;
  struct Case {
    LonLatPoint p;
    bool placed;
    double footLon;
  };
  for (const Case c : {Case{{3, 1}, true, 3},     // nearest the first node: the next segment
                       Case{{18, -1}, true, 18},  // nearest the last node: the segment before it
                       Case{{12, 1.5}, true, 12},
                       Case{{12, 2.5}, false, 0},   // farther than the limit
                       Case{{-1, 0.5}, false, 0},   // before the first node
                       Case{{21, 0.5}, false, 0}}) {  // beyond the last
    LonLatPoint f = untouched;
    EXPECT_EQ(layer.ProjectOntoFlowLine(c.p, &f), c.placed) << c.p.x << "," << c.p.y;
    EXPECT_NEAR(f.x, c.placed ? c.footLon : untouched.x, 1e-9) << c.p.x;
    if (c.placed) {
      EXPECT_NEAR(f.y, 0, 1e-9);
    }
  }
  FlowLineList.Clear();
  LonLatPoint f = untouched;
  EXPECT_FALSE(layer.ProjectOntoFlowLine({3, 1}, &f));
}

TEST_F(ProjectOntoSegmentTest, FailuresLeaveTheFootUntouched) {
  LonLatPoint a{0, 0}, b{20, 0}, same{0, 0};
  LonLatPoint beyond{25, 1}, before{-5, 1}, p{7, 1};
  LonLatPoint pole;
  ASSERT_TRUE(LayerData::PoleOfTwoPoints(&a, &b, &pole));
  struct Case {
    const char* what;
    const LonLatPoint *a, *b, *p;
    LonLatPoint* foot;
  };
  const Case cases[] = {
      {"coincident nodes", &a, &same, &p, &foot},
      {"datum at the pole of the arc", &a, &b, &pole, &foot},
      {"foot beyond the second node", &a, &b, &beyond, &foot},
      {"foot before the first node", &a, &b, &before, &foot},
      {"no next node", &a, nullptr, &p, &foot},
      {"no foot", &a, &b, &p, nullptr},
  };
  for (const Case& c : cases) {
    foot = untouched;
    EXPECT_FALSE(layer.ProjectOntoSegment(c.a, c.b, c.p, c.foot, 90)) << c.what;
    EXPECT_EQ(foot.x, untouched.x) << c.what;
    EXPECT_EQ(foot.y, untouched.y) << c.what;
  }
}

TEST_F(ProjectOntoSegmentTest, NoSlackPastTheNodes) {
  // A foot 0.00005 degrees beyond the second node: off this segment (it lies
  // on the next), where an arc of Rudova's map would still take it.
  LonLatPoint a{0, 0}, b{20, 0}, p{20.00005, 1};
  EXPECT_FALSE(layer.ProjectOntoSegment(&a, &b, &p, &foot, 5));
  EXPECT_EQ(foot.x, untouched.x);
  LonLatPoint inside{19.99995, 1};
  ASSERT_TRUE(layer.ProjectOntoSegment(&a, &b, &inside, &foot, 5));
  EXPECT_NEAR(foot.x, 19.99995, 1e-9);
}

TEST_F(ProjectOntoSegmentTest, NodesInMapUnitsAcrossTheAntimeridian) {
  // Frame from longitude -180 and latitude -90 at 10 pixels per degree.
  layer.XllCorner = -180;
  layer.XScale = 10;
  layer.YScale = 10;
  layer.YOffset = -900;
  LonLatPoint a{3500, 900};  // 170 E, equator
  LonLatPoint b{3700, 900};  // 190 E = 170 W
  LonLatPoint p{185, 2};     // degrees beyond 180 are taken minus 360
  ASSERT_TRUE(layer.ProjectOntoSegment(&a, &b, &p, &foot, 3));
  EXPECT_NEAR(foot.x, -175, 1e-9);
  EXPECT_NEAR(foot.y, 0, 1e-9);
  // The nodes themselves are not changed.
  EXPECT_EQ(a.x, 3500);
  EXPECT_EQ(b.x, 3700);
}

TEST(IsEastOf, LongitudeOrderWithWrap) {
  struct Case {
    double a, b;
    bool east;
  };
  const Case cases[] = {
      {10, 20, true},    {-170, 20, true}, {30, 20, false}, {20, 20, false},
      {15, -170, true},  {5, -170, false}, {90, 180, true}, {-90, 180, false},
      {180, 180, false}, {0, 180, false},  {185, 190, true}, {10, 190, false},
  };
  for (const Case& c : cases) EXPECT_EQ(LayerData::IsEastOf(c.a, c.b), c.east) << c.a << " " << c.b;
}

// Fills the projected lists with data at the given distances; each point's x
// is its datum's distance, so the surviving pairs can be checked.
struct DatumSpec {
  double distance;
  int32_t kp = 90;
  double anomaly = 0;
  double depth = kMissingValue;
  double field = 0;
  uint8_t gap = 0;
};

class DecimateTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearProjectLists(); }
  void TearDown() override { ClearProjectLists(); }

  void Fill(const std::vector<DatumSpec>& specs) {
    for (const DatumSpec& s : specs) {
      auto* d = new ShipTrackDatum{};
      d->distance = s.distance;
      d->longitude = s.distance;
      d->latitude = 1;
      d->kp = s.kp;
      d->anomaly = s.anomaly;
      d->depth = s.depth;
      d->totalField = s.field;
      d->year = 2001;
      d->gap = s.gap;
      ProjDataList.Append(d);
      ProjPointList.Append(new LonLatPoint{s.distance, 1});
    }
  }
  ShipTrackDatum& Datum(int i) { return *ProjDataList.GetAt(i); }
  LayerData layer{"", true};
};

TEST_F(DecimateTest, BinsAreAnchoredAtTheirFirstDatum) {
  Fill({{0}, {10}, {20}, {30}, {35}});
  layer.DecimateProjectedData(30);
  ASSERT_EQ(ProjDataList.Count(), 2);
  ASSERT_EQ(ProjPointList.Count(), 2);
  EXPECT_EQ(Datum(0).distance, 0);
  EXPECT_EQ(Datum(1).distance, 30);  // exactly 30 km from 0 starts the next bin
  EXPECT_EQ(ProjPointList.GetAt(0)->x, 0);
  EXPECT_EQ(ProjPointList.GetAt(1)->x, 30);
  // The lists stay whole: walked both ways.
  EXPECT_EQ(ProjDataList.Last()->distance, 30);
  EXPECT_EQ(ProjDataList.Prev()->distance, 0);
}

TEST_F(DecimateTest, KpWeightedMerging) {
  struct Case {
    const char* what;
    std::vector<DatumSpec> data;
    double anomaly;
    int32_t kp;
  };
  const Case cases[] = {
      {"Kp 2 and 3", {{0, 2, 100}, {1, 3, 200}}, 140, 2},
      {"harmonic mean 3 exactly", {{0, 2, 100}, {1, 6, 200}}, 125, 3},
      {"Kp unset everywhere", {{0, 90, 100}, {1, 90, 200}, {2, 90, 600}}, 300, 90},
      {"Kp 0 dominates", {{0, 30, 100}, {1, 0, 200}}, 200, 0},
  };
  for (const Case& c : cases) {
    ClearProjectLists();
    Fill(c.data);
    layer.DecimateProjectedData(5);
    ASSERT_EQ(ProjDataList.Count(), 1) << c.what;
    EXPECT_NEAR(Datum(0).anomaly, c.anomaly, 1e-3) << c.what;
    EXPECT_EQ(Datum(0).kp, c.kp) << c.what;
  }
}

TEST_F(DecimateTest, DepthsFieldsAndKeptValues) {
  Fill({{0, 90, 0, kMissingValue, 0}, {1, 90, 0, 4000, 50000}, {2, 90, 0, kMissingValue, 40000},
        {10, 90, 0, kMissingValue, 1}, {11, 90, 0, kMissingValue, 3}});
  Datum(0).longitude = 12.5;
  layer.DecimateProjectedData(5);
  ASSERT_EQ(ProjDataList.Count(), 2);
  EXPECT_EQ(Datum(0).depth, 4000);          // missing depths are not averaged
  EXPECT_EQ(Datum(0).totalField, 30000);    // zeros are
  EXPECT_EQ(Datum(1).depth, kMissingValue);  // no depth at all stays missing
  EXPECT_EQ(Datum(1).totalField, 2);
  EXPECT_EQ(Datum(0).longitude, 12.5);
  EXPECT_EQ(Datum(0).year, 2001);
}

TEST_F(DecimateTest, GapFlagsOfMergedDataAreKept) {
  // A gap followed the last datum of the first bin. Losing it when that datum
  // was merged made the plots join across the gap.
  Fill({{0}, {1, 90, 0, kMissingValue, 0, 1}, {50}, {51}, {100, 90, 0, kMissingValue, 0, 1}});
  layer.DecimateProjectedData(5);
  ASSERT_EQ(ProjDataList.Count(), 3);
  EXPECT_EQ(Datum(0).gap, 1);
  EXPECT_EQ(Datum(1).gap, 0);
  EXPECT_EQ(Datum(2).gap, 1);
}

TEST_F(DecimateTest, DataFartherApartThanTheDistanceStayUnchanged) {
  Fill({{0, 3, 100.1}, {6, 7, -20.3}, {12, 0, 5}});
  layer.DecimateProjectedData(5);
  ASSERT_EQ(ProjDataList.Count(), 3);
  EXPECT_EQ(Datum(0).anomaly, 100.1);
  EXPECT_EQ(Datum(1).kp, 7);
  EXPECT_EQ(Datum(1).anomaly, -20.3);
  EXPECT_EQ(ProjPointList.Count(), 3);

  ClearProjectLists();
  layer.DecimateProjectedData(5);  // an empty list is left at once
  EXPECT_EQ(ProjDataList.Count(), 0);
}

}  // namespace

// A window built over the projected data tells a change by their generation.
TEST_F(DecimateTest, EveryChangeOfTheProjectedDataRaisesTheirGeneration) {
  Fill({{0, 90, 1}, {10, 90, 2}, {20, 90, 3}});
  uint64_t seen = ProjDataGeneration;
  auto raised = [&] {
    const bool r = ProjDataGeneration != seen;
    seen = ProjDataGeneration;
    return r;
  };
  layer.DecimateProjectedData(5);
  EXPECT_TRUE(raised());

  // Filtered values go in by position and stop at the end of the data.
  List<FilteredValue> values;
  for (int i = 0; i < 5; ++i) values.Append(new FilteredValue{i, 100.0 + i});
  CopyFilteredAnomalies(values);
  EXPECT_TRUE(raised());
  EXPECT_EQ(Datum(0).anomaly, 100);
  EXPECT_EQ(Datum(2).anomaly, 102);
  values.Clear();

  TrackDataList.Append(new ShipTrackDatum{});
  TrackDataList.Append(new ShipTrackDatum{});
  layer.CopyTrackToProjected();
  EXPECT_TRUE(raised());
  ClearProjectLists();
  EXPECT_TRUE(raised());
}
