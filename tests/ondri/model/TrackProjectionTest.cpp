#include "ondri/model/TrackProjection.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"

namespace {

// The default map frame of a new project: map units equal degrees (a
// longitude above 180 reads as that less 360).
class TrackProjectionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    track.Clear();
    flowLine.Clear();
    data.Clear();
    points.Clear();
  }
  void Line(std::initializer_list<LonLatPoint> nodes) {
    for (const LonLatPoint& p : nodes) flowLine.Append(new LonLatPoint(p));
  }
  // A datum at (lon, lat) whose anomaly names it.
  void Datum(double lon, double lat, double name) {
    auto* d = new ShipTrackDatum{};
    d->longitude = lon;
    d->latitude = lat;
    d->anomaly = name;
    d->kp = 90;
    track.Append(d);
  }
  ProjectionResult Project(int32_t sorting, double maxAngle = 1.0) {
    return ProjectShipTrackData(layer, track, flowLine, maxAngle, sorting, data, points);
  }
  std::vector<double> Names() const {
    std::vector<double> out;
    for (const Node<ShipTrackDatum>* n = data.head; n; n = n->next) out.push_back(n->data->anomaly);
    return out;
  }

  LayerData layer{"", true};
  List<ShipTrackDatum> track, data;
  List<LonLatPoint> flowLine, points;
};

// The order the profile must have: each datum goes before the first one
// already placed that lies after it, walking from the first.
std::vector<double> ReferenceOrder(const std::vector<ShipTrackDatum>& inTrackOrder, bool byLatitude) {
  std::vector<ShipTrackDatum> placed;
  for (const ShipTrackDatum& x : inTrackOrder) {
    size_t at = 0;
    while (at < placed.size() && !(byLatitude ? placed[at].latitude >= x.latitude
                                              : LayerData::IsEastOf(x.longitude, placed[at].longitude)))
      ++at;
    placed.insert(placed.begin() + static_cast<std::ptrdiff_t>(at), x);
  }
  std::vector<double> names;
  // A copy first: the records are packed, so a vector's elements do not keep
  // their fields aligned for a reference.
  for (const ShipTrackDatum& d : placed) names.push_back(static_cast<double>(d.anomaly));
  return names;
}

TEST_F(TrackProjectionTest, OrderIsThatOfInsertionWalkingFromTheFirst) {
  // Across the 180 degree meridian, where the longitude order wraps and is
  // not transitive, with repeated positions for the ties; thousands of data,
  // so that the profile is kept in many blocks.
  Line({{150, 0}, {170, 0}, {190, 0}, {210, 0}});
  std::mt19937 random(7);
  std::uniform_real_distribution<double> lon(150.5, 209.5), lat(-0.3, 0.3);
  std::vector<LonLatPoint> spots;
  for (int k = 0; k < 300; ++k) spots.push_back({lon(random), lat(random)});
  std::uniform_int_distribution<size_t> pick(0, spots.size() - 1);
  for (int i = 0; i < 3000; ++i) {
    LonLatPoint p = spots[pick(random)];
    Datum(p.x > 180 ? p.x - 360 : p.x, p.y, i);
  }
  for (int32_t sorting : {kSortByLongitude, kSortByLatitude}) {
    ASSERT_EQ(Project(sorting), ProjectionResult::Projected);
    ASSERT_EQ(data.Count(), 3000);
    // The reference takes the same foot points, in the order of the track.
    std::vector<ShipTrackDatum> feet(3000);
    for (const Node<ShipTrackDatum>* n = data.head; n; n = n->next) feet[static_cast<size_t>(n->data->anomaly)] = *n->data;
    EXPECT_EQ(Names(), ReferenceOrder(feet, sorting == kSortByLatitude)) << "sorting " << sorting;
  }
}

TEST_F(TrackProjectionTest, EqualKeysOrderLaterDataFirstByLatitudeAndLastByLongitude) {
  Line({{0, -10}, {0, 10}});
  Datum(0.1, 1, 0);
  Datum(0.1, 1, 1);
  Datum(0.1, -1, 2);
  ASSERT_EQ(Project(kSortByLatitude), ProjectionResult::Projected);
  EXPECT_EQ(Names(), (std::vector<double>{2, 1, 0}));
  ASSERT_EQ(Project(kSortByLongitude), ProjectionResult::Projected);
  // All feet lie on the meridian 0: equal longitudes keep the track's order.
  EXPECT_EQ(Names(), (std::vector<double>{0, 1, 2}));
}

TEST_F(TrackProjectionTest, EachDatumOntoASegmentBesideItsNearestNode) {
  Line({{0, 0}, {10, 0}, {20, 0}});
  Datum(19, 0.5, 0);    // nearest the last node: onto the last segment
  Datum(0.5, -0.5, 1);  // nearest the first node: onto the first segment
  Datum(25, 0, 2);      // beyond the end: no foot on either segment
  Datum(12, 3, 3);      // 3 degrees away, more than allowed
  ASSERT_EQ(Project(kSortByLongitude), ProjectionResult::Projected);
  EXPECT_EQ(Names(), (std::vector<double>{1, 0}));
  EXPECT_NEAR(data.head->data->longitude, 0.5, 1e-9);
  EXPECT_NEAR(data.tail->data->longitude, 19, 1e-9);
  EXPECT_NEAR(points.tail->data->x, 19, 1e-9);
  EXPECT_NEAR(points.tail->data->y, 0, 1e-9);
  EXPECT_EQ(data.head->data->distance, 0);
  EXPECT_NEAR(data.tail->data->distance, 18.5 * 111.19849, 0.01);
}

TEST_F(TrackProjectionTest, FewerThanTwoDataWithinReachGiveNoProfile) {
  Line({{0, 0}, {10, 0}});
  Datum(5, 0.2, 0);
  Datum(5, 4, 1);
  EXPECT_EQ(Project(kSortByLongitude), ProjectionResult::TooFewData);
  EXPECT_EQ(data.Count(), 0);
  EXPECT_EQ(points.Count(), 0);
}

TEST_F(TrackProjectionTest, AGapFollowsAStepOfMoreThanTenMeanSpacings) {
  Line({{0, 0}, {40, 0}});
  for (int i = 0; i < 20; ++i) Datum(0.1 * i, 0, i);  // evenly spaced: no gap
  ASSERT_EQ(Project(kSortByLongitude), ProjectionResult::Projected);
  for (const Node<ShipTrackDatum>* n = data.head; n; n = n->next) EXPECT_EQ(n->data->gap, 0);

  Datum(30, 0, 20);  // 28 degrees on, far beyond 10 x (30 / 21)
  ASSERT_EQ(Project(kSortByLongitude), ProjectionResult::Projected);
  EXPECT_EQ(data.GetAt(19)->gap, 1);
  EXPECT_EQ(data.GetAt(18)->gap, 0);
  EXPECT_EQ(data.GetAt(20)->gap, 0);
}

TEST(NearestPointTest, TheEarlierOfEquallyNearPointsWins) {
  const NearestPoint nodes({{0, 0}, {10, 0}, {5, 6}, {10, 0}});
  EXPECT_EQ(nodes.Find({5, 0}), 0);     // 0 and 1 tie
  EXPECT_EQ(nodes.Find({10.1, 0}), 1);  // 1 and 3 are the same place
  EXPECT_EQ(nodes.Find({5, 4}), 2);
  EXPECT_EQ(NearestPoint({}).Find({0, 0}), -1);
}

}  // namespace
