// The profile plots without their windows: the magnetic profile and its spike
// filter with the hand-over to the project, the velocity-model plot, the
// ship-track and projected-data profiles, and their axes and read-outs.
#include <gtest/gtest.h>

#include <cmath>

#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"
#include "ondri/model/MagProfile.h"
#include "ondri/model/PlotAxes.h"
#include "ondri/model/TrackProfiles.h"
#include "ondri/model/VelocityPlot.h"
#include "tests/ondri/model/ModelTestSupport.h"
#include "tests/support/FailingAllocations.h"

using namespace modeltest;

namespace {

class ProfilePlotsTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    ClearProjectLists();
  }
  void TearDown() override {
    data.Clear();
    ClearProjectLists();
    ModelTest::TearDown();
  }
  // A datum on the equator at signed distance x km from the origin.
  static ShipTrackDatum* Datum(double x, double anomaly, double depth = 4000, int32_t kp = 20, uint8_t gap = 0) {
    return EquatorDatum(x, anomaly, depth, kp, gap);
  }
  void Anomalies(std::initializer_list<double> values, double step = 10) {
    double x = 5;
    for (double v : values) {
      data.Append(Datum(x, v));
      x += step;
    }
  }
  static List<FlowLineHalfNode>* Left() { return EquatorHalf(0, -1, 30, 10); }
  static List<FlowLineHalfNode>* Right() { return EquatorHalf(0, +1, 30, 10); }
  static std::vector<double> Values(const MagProfile& p) {
    std::vector<double> v;
    for (const ProfilePoint& s : p.samples) v.push_back(s.value);
    return v;
  }
  List<ShipTrackDatum> data;
};

TEST_F(ProfilePlotsTest, SpikeFilterIsACentredMeanWithTheEndsRepeated) {
  struct Case {
    std::vector<double> anomalies;
    int32_t size;
    std::vector<double> want;
  } cases[] = {
      {{5, -3, 8}, 1, {5, -3, 8}},
      {{0, 10, 0, 0}, 3, {10.0 / 3, 10.0 / 3, 10.0 / 3, 0}},
      {{2, 4}, 5, {2.8, 3.2}},
      // A window far longer than the profile is the end values repeated.
      {{2, 4}, 2000001, {(1000001 * 2 + 1000000 * 4) / 2000001.0, (1000000 * 2 + 1000001 * 4) / 2000001.0}},
  };
  for (const Case& c : cases) {
    data.Clear();
    double x = 5;
    for (double v : c.anomalies) data.Append(Datum(x += 10, v));
    MagProfile p(data, Left(), Right(), true);
    ASSERT_EQ(p.count, int32_t(c.anomalies.size()));
    p.SpikeFilter(c.size);
    EXPECT_EQ(p.filtered, 1);
    EXPECT_TRUE(p.CanUpdateProject());
    ASSERT_EQ(p.filteredValues.Count(), p.count);
    for (size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_NEAR(p.samples[i].value, c.want[i], 1e-12) << "size " << c.size << " sample " << i;
      EXPECT_EQ(+p.filteredValues.GetAt(int32_t(i))->index, int32_t(i));
      EXPECT_EQ(+p.filteredValues.GetAt(int32_t(i))->value, p.samples[i].value);
    }
  }
}

TEST_F(ProfilePlotsTest, FilterRunsInARowFilterTheFilteredSamples) {
  Anomalies({0, 10, 0, 0});
  MagProfile p(data, Left(), Right(), true);
  EXPECT_EQ(p.anomalyMin, 0);  // built: 0 .. 10 gives the axis 0 .. 20
  EXPECT_EQ(p.anomalyMax, 20);
  p.SpikeFilter(3);
  // After filtering the axis is exactly the filtered range.
  EXPECT_EQ(p.anomalyMin, 0);
  EXPECT_DOUBLE_EQ(p.anomalyMax, 10.0 / 3);
  p.SpikeFilter(3);
  EXPECT_EQ(p.filteredValues.Count(), 4);
  EXPECT_NEAR(Values(p)[0], 10.0 / 3, 1e-12);
  EXPECT_NEAR(Values(p)[3], 10.0 / 9, 1e-12);
  EXPECT_NEAR(+p.filteredValues.GetAt(3)->value, 10.0 / 9, 1e-12);
  // The unsorted view filters but may not update the project.
  MagProfile unsorted(data, Left(), Right(), false);
  unsorted.SpikeFilter(3);
  EXPECT_FALSE(unsorted.CanUpdateProject());
}

// Memory that runs out during a filter run, at any step, leaves the profile
// and the last run's values as they were; nothing is thrown.
TEST_F(ProfilePlotsTest, AFilterRunWithoutMemoryChangesNothing) {
  Anomalies({0, 10, 0, 0});
  MagProfile p(data, Left(), Right(), true);
  const int failed = RunOutAtEveryStep([&] {
    if (p.SpikeFilter(3)) return true;
    EXPECT_EQ(Values(p), (std::vector<double>{0, 10, 0, 0}));
    EXPECT_EQ(p.filtered, 0);
    EXPECT_EQ(p.filteredValues.Count(), 0);
    EXPECT_EQ(p.anomalyMax, 20);
    return false;
  });
  EXPECT_EQ(failed, 8);  // a record and a node for each of the four samples
  EXPECT_EQ(p.filteredValues.Count(), 4);
  // A second run that fails keeps the first run's result to hand over.
  {
    const MemoryRunsOutAfter none(0);
    EXPECT_FALSE(p.SpikeFilter(3));
  }
  EXPECT_EQ(p.filtered, 1);
  EXPECT_NEAR(+p.filteredValues.GetAt(0)->value, 10.0 / 3, 1e-12);
  EXPECT_NEAR(Values(p)[3], 0, 1e-12);
}

TEST_F(ProfilePlotsTest, FilterSizeMustBeAPositiveOddInteger) {
  struct Case {
    const char* text;
    bool ok;
    int32_t size;
  } cases[] = {{"5", true, 5}, {" 1 ", true, 1}, {"4", false, 0},
               // A number with more after it was taken as its whole part, 5.
               {"5.9", false, 0}, {"5x", false, 0},
               {"0", false, 0}, {"-3", false, 0}, {"x", false, 0}, {"", false, 0},
               // A number beyond the i32 range was read as the digits before its
               // exponent ("1e999" as 1) or as the clamped end of the range.
               {"1e999", false, 0}, {"99999999999", false, 0}, {"3e9", false, 0},
               // The exponent is part of the number: 1e3 is 1000, no size.
               {"1e3", false, 0}, {"5e0", false, 0}};
  for (const Case& c : cases) {
    int32_t n = 99;
    EXPECT_EQ(MagProfile::ParseWindowSize(c.text, &n), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(n, c.ok ? c.size : 99) << '"' << c.text << '"';
  }
}

TEST_F(ProfilePlotsTest, UpdateProjectIsRefusedOnceTheProjectedDataChanged) {
  for (double x : {-25.0, -5.0, 15.0}) ProjDataList.Append(Datum(x, x));
  ProjectedDataChanged();
  MagProfile p(ProjDataList, Left(), Right(), true);
  ASSERT_EQ(p.count, 3);
  EXPECT_NEAR(p.samples[0].x, -25.0, 1e-6);  // the left half gives negative distances
  EXPECT_NEAR(p.distanceMin, -25.0, 1e-6);
  EXPECT_NEAR(p.distanceMax, 15.0, 1e-6);
  p.SpikeFilter(3);
  std::string error;
  EXPECT_TRUE(p.MayUpdateProject(&error));
  CopyFilteredAnomalies(p.filteredValues);
  p.ProjectUpdated();
  EXPECT_EQ(p.filtered, 0);
  EXPECT_EQ(p.filteredValues.Count(), 0);
  EXPECT_NEAR(+ProjDataList.GetAt(0)->anomaly, (-25 - 25 - 5) / 3.0, 1e-12);

  // The project's own update is no change to refuse; a re-projection is.
  p.SpikeFilter(1);
  EXPECT_TRUE(p.MayUpdateProject(&error));
  LayerData layer("", true);
  layer.DecimateProjectedData(50);
  EXPECT_FALSE(p.MayUpdateProject(&error));
  EXPECT_EQ(error, "Error: Filtered data do not match existing profile");
  EXPECT_EQ(ProjDataList.Count(), 1);
}

TEST_F(ProfilePlotsTest, MagneticProfileScalesNeverDivideByAnEmptySpan) {
  // One sample: no distance span.
  Anomalies({42});
  MagProfile one(data, Left(), Right(), false);
  EXPECT_GT(one.ScaleX(400), 0);
  std::string d, v;
  ASSERT_TRUE(one.ReadOut(200, 0, 400, 300, &d, &v));
  EXPECT_EQ(d, "     5 Km");
  EXPECT_EQ(v, "dT =  50.0 nT");
  // Constant values after filtering: no anomaly span.
  data.Clear();
  Anomalies({7, 7, 7});
  MagProfile flat(data, Left(), Right(), false);
  flat.SpikeFilter(3);
  EXPECT_GT(flat.ScaleY(300), 0);
  EXPECT_TRUE(std::isfinite(flat.anomalyMax - 300 / flat.ScaleY(300)));

  // No data, or the first datum off the flow line: no read-out at all.
  data.Clear();
  MagProfile none(data, Left(), Right(), true);
  d = "kept";
  EXPECT_FALSE(none.ReadOut(10, 10, 400, 300, &d, &v));
  EXPECT_EQ(d, "kept");
  data.Append(Datum(5000, 1));
  MagProfile off(data, Left(), Right(), true);
  EXPECT_EQ(off.count, 0);
  EXPECT_FALSE(off.ReadOut(10, 10, 400, 300, &d, &v));
  // A datum off the line ends the profile; the ranges stay unrounded.
  data.Clear();
  Anomalies({12, 57});
  data.Append(Datum(5000, 1000));
  data.Append(Datum(30, 3));
  MagProfile cut(data, Left(), Right(), true);
  EXPECT_EQ(cut.count, 2);
  EXPECT_EQ(cut.anomalyMin, 12);
  EXPECT_EQ(cut.anomalyMax, 57);
}

TEST_F(ProfilePlotsTest, AxisRangesAndTickSteps) {
  struct Range {
    double low, high, min, max;
  } ranges[] = {{12, 57, 10, 70}, {-23, 57, -30, 70}, {0, 0, 0, 10},
                     // No span at all: the plots widen it before they scale.
                     {-5, -5, 0, 0}};
  for (const Range& r : ranges) {
    const AxisRange a = AnomalyAxis(r.low, r.high);
    EXPECT_EQ(a.min, r.min) << r.low << ".." << r.high;
    EXPECT_EQ(a.max, r.max) << r.low << ".." << r.high;
  }
  EXPECT_EQ(DepthAxisBottom(-4023), -4100);
  EXPECT_EQ(DepthAxisBottom(-50), -100);
  EXPECT_EQ(DepthAxisBottom(250), -100);  // land: the axis still runs down from sea level
  EXPECT_EQ(ProfileDistanceStep(500), 50);
  EXPECT_EQ(ProfileDistanceStep(499), 10);
  EXPECT_EQ(AnomalyTickStep(2000), 500);
  EXPECT_EQ(AnomalyTickStep(1990), 100);
  EXPECT_EQ(FirstTick(420, 100), 400);
}

void Scale(std::initializer_list<std::tuple<const char*, double, double, double, double>> chrons) {
  for (const auto& [name, young, old, rate, magnetization] : chrons) AddChron(name, young, old, rate, 0, magnetization);
}

TEST_F(ProfilePlotsTest, VelocityPlotWalksFromLastChronUntilTheExtentIsCovered) {
  Scale({{"C5n", 10, 15.7, 30, 5}, {"C5r", 15.7, 17, 40, 5}, {"C6n", 17, 18, 45, 5}, {"C6r", 18, 22, 20, 5},
         {"C7n", 22, 33.1, 20, 5}});
  GlobalParameters.Last_Chron = "C5r";
  VelocityPlot plot(1000);
  ASSERT_EQ(plot.noModel, 0);
  EXPECT_EQ(plot.minAge, 10);  // young age 15.7
  EXPECT_EQ(plot.maxRate, 60);  // largest 45
  EXPECT_EQ(plot.maxAge, 30);   // last old age 33.1
  ASSERT_EQ(plot.chronRates.Count(), 4);
  EXPECT_DOUBLE_EQ(plot.chronRates.head->data->midAge, 16.35);
  EXPECT_DOUBLE_EQ(plot.chronRates.head->data->halfSpan, 0.65);
  // The first bar begins 5.7 Myr right of the left edge.
  const double sx = plot.ScaleX(200);
  EXPECT_NEAR((plot.chronRates.head->data->midAge - plot.chronRates.head->data->halfSpan - plot.minAge) * sx,
              5.7 * 10, 1e-9);

  // Extent 0: the Last_Chron chron alone.
  VelocityPlot single(0);
  EXPECT_EQ(single.chronRates.Count(), 1);
  EXPECT_EQ(single.maxRate, 50);  // largest 40
  EXPECT_EQ(single.maxAge, 20);   // RoundToMultiple(17, 10)

  // Both end chrons passed: the walk stops with the one named by both.
  GlobalParameters.First_ChronL = GlobalParameters.First_ChronR = "C6n";
  VelocityPlot ends(1000);
  EXPECT_EQ(ends.chronRates.Count(), 2);
}

// Without the memory for every bar there is no model: never part of one.
TEST_F(ProfilePlotsTest, VelocityPlotWithoutMemoryHasNoModel) {
  Scale({{"C5n", 10, 15.7, 30, 5}, {"C5r", 15.7, 17, 40, 5}, {"C6n", 17, 18, 45, 5}});
  GlobalParameters.Last_Chron = "C5n";
  const int failed = RunOutAtEveryStep([] {
    VelocityPlot plot(1000);
    if (!plot.noModel) return plot.chronRates.Count() == 3;
    EXPECT_EQ(plot.chronRates.Count(), 0);
    EXPECT_EQ(plot.ScaleX(100), 0);
    return false;
  });
  EXPECT_EQ(failed, 6);
}

TEST_F(ProfilePlotsTest, VelocityPlotStopsAtAnUnmagnetizedChronOrTheEndOfEitherList) {
  Scale({{"C1n", 0, 4, 40, 5}, {"C1r", 4, 9, 40, 0}, {"C2n", 9, 12, 40, 5}});
  GlobalParameters.Last_Chron = "C1n";
  VelocityPlot plot(1000);
  EXPECT_EQ(plot.chronRates.Count(), 1);
  EXPECT_EQ(plot.maxAge, 10);  // the axis reaches the unmagnetized chron's old age
  // A walk that ends at 4 Ma rounds to the axis start: the axis gets 10 Myr.
  EXPECT_EQ(VelocityPlot(0).maxAge, 10);

  // Last_Chron itself unmagnetized: nothing to plot, no read-out.
  GlobalParameters.Last_Chron = "C1r";
  VelocityPlot none(1000);
  EXPECT_EQ(none.noModel, 1);
  std::string a, v;
  EXPECT_FALSE(none.ReadOut(5, 5, 100, 100, &a, &v));
  GlobalParameters.Last_Chron = "C9n";
  EXPECT_EQ(VelocityPlot(1000).noModel, 1);

  // A spreading model longer than the time scale ends with the scale.
  auto* extra = new ChronParams{};
  CopyChronName(extra->name, "C3n");
  extra->velocity = 90;
  extra->magnetization = 5;
  VelocityModelList.Append(extra);
  GlobalParameters.Last_Chron = "C2n";
  VelocityPlot longer(1e9);
  EXPECT_EQ(longer.chronRates.Count(), 1);
  EXPECT_EQ(longer.maxRate, 50);
  EXPECT_EQ(longer.maxAge, 10);  // C2n ends at 12 Ma
  ASSERT_TRUE(longer.ReadOut(50, 50, 100, 100, &a, &v));
  EXPECT_EQ(a, "  5.0 Ma");
  EXPECT_EQ(v, "v =  25.0 mm/yr");
}

TEST_F(ProfilePlotsTest, ShipTrackProfilesLeaveOutMissingDepths) {
  for (double x : {0.0, 10.0, 20.0, 30.0, 40.0}) data.Append(Datum(x, 12 + x, 4023 - x));
  data.GetAt(1)->depth = kMissingValue;
  data.GetAt(3)->depth = kMissingValue;
  data.GetAt(3)->gap = 1;  // a gap follows the missing datum: it stays a gap

  TrackProfile depth(data, TrackProfile::kDepth);
  ASSERT_EQ(depth.count, 3);
  EXPECT_EQ(depth.points[1].x, 20);
  EXPECT_EQ(depth.gapFlags, (std::vector<uint8_t>{0, 1, 0}));
  EXPECT_EQ(depth.valueMax, 0);
  EXPECT_EQ(depth.valueMin, -4100);
  EXPECT_EQ(depth.xMax, 40);

  TrackProfile anomaly(data, TrackProfile::kAnomaly);  // 12 .. 52
  EXPECT_EQ(anomaly.count, 5);
  EXPECT_EQ(anomaly.valueMin, 10);
  EXPECT_EQ(anomaly.valueMax, 60);
  EXPECT_EQ(anomaly.ValueStep(), 50);

  TrackProfile kp(data, TrackProfile::kKp);
  EXPECT_EQ(kp.valueMin, 0);
  EXPECT_EQ(kp.valueMax, 90);
  std::string d, v;
  ASSERT_TRUE(kp.ReadOut(100, 0, 400, 90, &d, &v));
  EXPECT_EQ(d, "    10 Km");
  EXPECT_EQ(v, "Kp = 90");

  // A track without any depth draws and reads out nothing.
  for (auto* n = data.head; n; n = n->next) n->data->depth = kMissingValue;
  TrackProfile empty(data, TrackProfile::kDepth);
  EXPECT_EQ(empty.count, 0);
  EXPECT_FALSE(empty.ReadOut(1, 1, 100, 100, &d, &v));
}

TEST_F(ProfilePlotsTest, ProjectedDepthProfileKeepsADownwardScale) {
  data.Append(Datum(-20, 0, 3950));
  data.Append(Datum(-10, 0, kMissingValue));
  data.Append(Datum(15, 0, 4050));
  ProjectedProfile bat(data, Left(), Right(), ProjectedProfile::kDepth);
  ASSERT_EQ(bat.count, 2);
  EXPECT_NEAR(bat.xMin, -20, 1e-6);
  EXPECT_NEAR(bat.xMax, 15, 1e-6);
  EXPECT_EQ(bat.valueMin, -4100);
  std::string d, v;
  ASSERT_TRUE(bat.ReadOut(0, 205, 350, 410, &d, &v));
  EXPECT_EQ(d, "   -20 Km");
  EXPECT_EQ(v, "depth = 2050.0 m");

  // Data at or above sea level (a negative depth) still scale downward.
  data.Clear();
  data.Append(Datum(5, 0, -250));
  ProjectedProfile land(data, Left(), Right(), ProjectedProfile::kDepth);
  EXPECT_EQ(land.valueMin, -100);
  EXPECT_GT(land.ScaleY(300), 0);
  EXPECT_GT(land.ScaleX(300), 0);  // one datum: its distance span is widened

  ProjectedProfile kp(data, Left(), Right(), ProjectedProfile::kKp);
  ASSERT_TRUE(kp.ReadOut(0, 150, 300, 300, &d, &v));
  EXPECT_EQ(v, "Kp = 45");
  data.Clear();
  data.Append(Datum(5, 0, kMissingValue));
  ProjectedProfile noDepth(data, Left(), Right(), ProjectedProfile::kDepth);
  EXPECT_FALSE(noDepth.HasData());
  EXPECT_FALSE(noDepth.ReadOut(0, 0, 300, 300, &d, &v));
}

}  // namespace
