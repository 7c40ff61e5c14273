/*
 * Checks the two lookups that attach geomagnetic values to ship-track data. One finds a Kp record
 * by date and three-hour slot, the other a field entry by position, which is subtracted from the
 * datum's measured total. Each case fills fresh lists, runs one lookup and checks its result, with
 * the index of the first datum that failed, or -1 when none did.
 */
#include "ondri/model/GeomagMatching.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct DataLists {
  ~DataLists() {
    data.Clear();
    kp.Clear();
    field.Clear();
  }
  // Only the date and hour vary, because the Kp tests depend on time alone.
  void Dated(int32_t year, int32_t month, int32_t day, int32_t hour) {
    data.Append(new ShipTrackDatum{0, 0, 0, 0, 0, 0, 90, year, month, day, hour, 0});
  }
  void Placed(double lon, double lat, double total, double anomaly) {
    data.Append(new ShipTrackDatum{0, lon, lat, 0, total, anomaly, 90, 0, 0, 0, 0, 0});
  }
  List<ShipTrackDatum> data;
  List<KpRecord> kp;
  List<IgrfFieldPoint> field;
};

TEST(KpMatchingTest, EachDatumTakesTheRecordOfItsThreeHourSlot) {
  DataLists lists;
  // The value is 10 plus the hour, so it shows which slot was taken: 13 comes from slot 3, 31 from
  // slot 21.
  for (int32_t hour : {0, 3, 6, 21}) lists.kp.Append(new KpRecord{2001, 3, 15, hour, 10 + hour});
  lists.Dated(2001, 3, 15, 5);   // slot 3
  lists.Dated(2001, 3, 15, 23);  // slot 21
  // Earlier than the datum before it, so the data need not be in time order.
  lists.Dated(2001, 3, 15, 0);
  std::vector<int32_t> kp;
  EXPECT_EQ(MatchKpIndices(lists.data, lists.kp, kp), -1);
  EXPECT_EQ(kp, (std::vector<int32_t>{13, 31, 10}));
}

TEST(KpMatchingTest, TheFirstDatumWithoutItsRecordIsNamed) {
  struct Case {
    const char* what;
    std::vector<KpRecord> records;
    int32_t expected;
  };
  const Case cases[] = {
      {"no records at all", {}, 0},
      {"the second datum's slot is missing", {{2001, 3, 15, 0, 1}, {2001, 3, 15, 6, 2}}, 1},
      {"the file ends before the second datum", {{2001, 3, 15, 0, 1}}, 1},
      // The walk stops at the first record not earlier than the datum, so a
      // record listed after a later one is never reached.
      {"records out of time order", {{2001, 3, 15, 0, 1}, {2001, 3, 16, 0, 2}, {2001, 3, 15, 3, 3}}, 1},
      {"a later month is no match", {{2001, 3, 15, 0, 1}, {2001, 4, 15, 3, 3}}, 1},
  };
  for (const Case& c : cases) {
    DataLists lists;
    for (const KpRecord& r : c.records) lists.kp.Append(new KpRecord(r));
    // Hour 1 needs slot 0 and hour 4 needs slot 3, so only the empty list fails at index 0.
    lists.Dated(2001, 3, 15, 1);
    lists.Dated(2001, 3, 15, 4);
    std::vector<int32_t> kp;
    EXPECT_EQ(MatchKpIndices(lists.data, lists.kp, kp), c.expected) << c.what;
  }
}

TEST(IgrfMatchingTest, AnomalyIsTotalFieldLessTheFirstEntryWithinTheTolerance) {
  DataLists lists;
  lists.field.Append(new IgrfFieldPoint{10.00015, 20, 1});         // longitude just too far
  // Off by 0.00005 and 0.00009 degree, both within 0.0001, so the anomaly is 41000 - 40000 = 1000;
  // the nearer entry below would give 2000.
  lists.field.Append(new IgrfFieldPoint{10.00005, 20.00009, 40000});
  lists.field.Append(new IgrfFieldPoint{10, 20, 39000});           // nearer, but later in the file
  lists.field.Append(new IgrfFieldPoint{-170, 5, 30000});
  lists.Placed(10, 20, 41000, 7);
  lists.Placed(-170, 5, 999999, 7);  // no total field: the anomaly stays
  std::vector<double> anomalies;
  // Starts at 0 so that the -1 expected below must have been written by the call.
  int32_t failed = 0;
  EXPECT_EQ(MatchIgrfAnomalies(lists.data, lists.field, anomalies, failed), IgrfMatch::Matched);
  EXPECT_EQ(failed, -1);
  EXPECT_EQ(anomalies, (std::vector<double>{1000, 7}));
}

TEST(IgrfMatchingTest, TheFirstDatumThatCannotBeServedStopsTheMatch) {
  struct Case {
    const char* what;
    double total;
    double lat;
    IgrfMatch expected;
  };
  const Case cases[] = {
      {"a total field of exactly 0", 0, 20, IgrfMatch::ZeroTotalField},
      {"no entry within 0.0001 degree in latitude", 41000, 20.00011, IgrfMatch::MissingDatum},
  };
  for (const Case& c : cases) {
    DataLists lists;
    lists.field.Append(new IgrfFieldPoint{10, 20, 40000});
    // This datum matches, so a failure index of 1 shows that the walk got past it.
    lists.Placed(10, 20, 41000, 7);
    lists.Placed(10, c.lat, c.total, 7);
    std::vector<double> anomalies;
    int32_t failed = -1;
    EXPECT_EQ(MatchIgrfAnomalies(lists.data, lists.field, anomalies, failed), c.expected) << c.what;
    EXPECT_EQ(failed, 1) << c.what;
  }
}

}  // namespace
