// The time-distance window's computations: chron boundaries of both sides
// and their mean (asymmetry, extents, ridge jumps), axis ranges and ticks,
// stage knots and the spline fit, angular distances and the table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "kinematics/Constants.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/AgeDistanceModel.h"
#include "ondri/model/StageDetector.h"
#include "platform/io/Numbers.h"
#include "tests/ondri/model/ModelTestSupport.h"
#include "tests/support/FailingAllocations.h"
#include "tests/support/ScratchFile.h"
#include "tests/support/TempDir.h"

using namespace modeltest;

namespace {

using Points = std::vector<std::pair<double, double>>;

Points Curve(const List<AgeDistancePoint>& list) {
  Points p;
  for (auto* n = list.head; n; n = n->next) p.emplace_back(n->data->distance, n->data->age);
  return p;
}

void ExpectCurve(const List<AgeDistancePoint>& got, const Points& want, const std::string& what) {
  const Points g = Curve(got);
  ASSERT_EQ(g.size(), want.size()) << what;
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_NEAR(g[k].first, want[k].first, 1e-9) << what << " point " << k;
    EXPECT_NEAR(g[k].second, want[k].second, 1e-9) << what << " point " << k;
  }
}

class AgeDistanceTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    GlobalParameters.Last_Chron = "C0n";
  }
  std::unique_ptr<AgeDistanceModel> Model(double left, double right, List<FlowLineHalfNode>* leftHalf = nullptr,
                                          List<FlowLineHalfNode>* rightHalf = nullptr) {
    return std::make_unique<AgeDistanceModel>(left, right, leftHalf ? leftHalf : new List<FlowLineHalfNode>,
                                              rightHalf ? rightHalf : new List<FlowLineHalfNode>, VelocityModelList,
                                              TimeScaleList, GlobalParameters);
  }
};

TEST_F(AgeDistanceTest, SidesAndMeanWithAsymmetry) {
  AddChron("C0n", 0, 1, 40, 10);
  AddChron("C1r", 1, 3, 40, 10);
  AddChron("C2n", 3, 4, 20, 0);
  auto m = Model(1000, 1000);
  ASSERT_EQ(m->noModel, 0);
  ExpectCurve(m->rightCurve, {{0, 0}, {22, 1}, {66, 3}}, "right");
  ExpectCurve(m->leftCurve, {{0, 0}, {18, 1}, {54, 3}}, "left");
  ExpectCurve(m->meanCurve, {{0, 0}, {20, 1}, {60, 3}}, "mean");
  EXPECT_EQ(m->maxDistance, 1010);
  EXPECT_EQ(m->maxAge, 10);  // ran past the end: the last chron's young age, 3
  EXPECT_EQ(m->minDistance, 0);
  EXPECT_EQ(m->minAge, 0);
}

TEST_F(AgeDistanceTest, ExtentsAndLastChronsEndTheSides) {
  Chrons(40, 1.5);  // 30 km a chron on either side
  struct Case {
    const char* what;
    double left, right;
    const char *firstL, *firstR;
    size_t leftPoints, rightPoints, meanPoints;
    double maxDistance, maxAge;
  };
  const Case cases[] = {
      // Right side empty of data: one point at the axis; the walk goes on for the left.
      {"right extent 0", 100, 0, "", "", 4, 1, 4, 110, 10},
      {"extents 250 and 420", 420, 250, "", "", 15, 9, 15, 430, 30},
      {"C3r ends the right side", 420, 250, "", "C3r", 15, 4, 15, 430, 30},
      {"both end at C2n", 420, 250, "C2n", "C2n", 3, 3, 3, 430, 10},
  };
  for (const Case& c : cases) {
    GlobalParameters.First_ChronL = c.firstL;
    GlobalParameters.First_ChronR = c.firstR;
    auto m = Model(c.left, c.right);
    EXPECT_EQ(m->leftCurve.Count(), c.leftPoints) << c.what;
    EXPECT_EQ(m->rightCurve.Count(), c.rightPoints) << c.what;
    EXPECT_EQ(m->meanCurve.Count(), c.meanPoints) << c.what;
    EXPECT_EQ(m->maxDistance, c.maxDistance) << c.what;
    EXPECT_EQ(m->maxAge, c.maxAge) << c.what;
  }
  GlobalParameters.First_ChronL = GlobalParameters.First_ChronR = "";
  auto m = Model(100, 0);
  ExpectCurve(m->rightCurve, {{0, 0}}, "right extent 0");
  EXPECT_EQ(DistanceTicks(0, 430), (std::vector<double>{50, 100, 150, 200, 250, 300, 350, 400}));
}

TEST_F(AgeDistanceTest, WalkStoppingAtAYoungAgeOf33Ma) {
  AddChron("C0n", 0, 33.1, 1);
  AddChron("C1r", 33.1, 40, 1000);
  auto m = Model(100, 100);
  EXPECT_EQ(m->maxAge, 40);
  EXPECT_EQ(AgeTicks(m->minAge, m->maxAge), (std::vector<double>{30, 20, 10}));
}

TEST_F(AgeDistanceTest, RidgeJumps) {
  // 40 mm/yr: C0n 100 km, C1r 20, C2n 40, C3r 20 per side.
  AddChron("C0n", 0, 5);
  AddChron("C1r", 5, 6, 40, 0, 5, 90, 2);  // C1r and C2n jump to the left
  AddChron("C2n", 6, 8);
  AddChron("C3r", 8, 9);
  AddChron("C4n", 9, 10);
  auto m = Model(1000, 1000);
  ASSERT_EQ(m->noModel, 0);
  // The right side has no crust of the jumped interval: the old age of C0n,
  // then the young age of C3r at the same distance.
  ExpectCurve(m->rightCurve, {{0, 0}, {100, 5}, {100, 8}, {120, 9}}, "right");
  // Up at one distance, back down over the two widths, up again.
  ExpectCurve(m->leftCurve, {{0, 0}, {100, 5}, {100, 8}, {140, 6}, {160, 5}, {180, 6}, {220, 8}, {240, 9}}, "left");
  ExpectCurve(m->meanCurve, {{0, 0}, {100, 5}, {120, 6}, {160, 8}, {180, 9}}, "mean");

  // The same jump to the right.
  TimeScaleList.Clear();
  VelocityModelList.Clear();
  AddChron("C0n", 0, 5);
  AddChron("C1r", 5, 6, 40, 0, 5, 90, -2);
  AddChron("C2n", 6, 8);
  AddChron("C3r", 8, 9);
  m = Model(1000, 1000);
  ExpectCurve(m->leftCurve, {{0, 0}, {100, 5}, {100, 8}}, "left of a right jump");
  ExpectCurve(m->rightCurve, {{0, 0}, {100, 5}, {100, 8}, {140, 6}, {160, 5}, {180, 6}, {220, 8}}, "right of it");

  // A jump past the end of the spreading model, or no Last_Chron: no model.
  VelocityModelList.Last()->ridgeJump = 2;
  EXPECT_EQ(Model(1000, 1000)->noModel, 1);
  GlobalParameters.Last_Chron = "C9n";
  EXPECT_EQ(Model(1000, 1000)->noModel, 1);
}

TEST_F(AgeDistanceTest, FindStagesAndKnotClicks) {
  Chrons(3, 1);  // mean (0, 0), (20, 1), (40, 2)
  auto m = Model(40, 40);
  ExpectCurve(m->meanCurve, {{0, 0}, {20, 1}, {40, 2}}, "mean");
  ASSERT_TRUE(m->FindStages());
  ExpectCurve(m->knots, {{0, 0}, {40, 2}}, "knots");

  EXPECT_EQ(m->AddKnotAt(39.95), -1);  // nearer than 0.1 km before a knot
  EXPECT_EQ(m->AddKnotAt(45), -1);     // beyond the last knot
  EXPECT_EQ(m->AddKnotAt(20), 1);
  EXPECT_EQ(m->AddKnotAt(20.05), 2);   // 0.05 after a knot, well before the next
  ExpectCurve(m->knots, {{0, 0}, {20, 0}, {20.05, 0}, {40, 2}}, "after adding");
  EXPECT_EQ(m->RemoveKnotNear(0.9), -1);   // the first knot
  EXPECT_EQ(m->RemoveKnotNear(39.2), -1);  // the last knot
  EXPECT_EQ(m->RemoveKnotNear(25), -1);    // none within 1 km
  EXPECT_EQ(m->RemoveKnotNear(20.6), 1);   // the first knot within 1 km
  m->UpdateKnots({{0, 0}, {20.05, 1.1}, {40, 2}});
  ExpectCurve(m->knots, {{0, 0}, {20.05, 1.1}, {40, 2}}, "after the refit");
}

TEST_F(AgeDistanceTest, FindStagesRefusesACurveWithoutExtent) {
  Chrons(3, 1, 0);  // every rate 0: every mean distance 0
  auto m = Model(40, 40);
  ASSERT_EQ(m->meanCurve.Count(), 3);
  m->knots.Append(new AgeDistancePoint{5, 5});
  EXPECT_FALSE(m->FindStages());
  ExpectCurve(m->knots, {{5, 5}}, "knots untouched");

  TimeScaleList.Clear();
  VelocityModelList.Clear();
  Chrons(1, 1);
  EXPECT_FALSE(Model(0, 0)->FindStages());  // a single mean point
}

// Memory that runs out at any step is answered as the step's own failure:
// no model, a refused Find Stages or knot click, the rotation message.
TEST_F(AgeDistanceTest, RunningOutOfMemoryIsAFailureNeverAPartOfACurve) {
  Chrons(3, 1);  // mean (0, 0), (20, 1), (40, 2)
  EXPECT_GT(RunOutAtEveryStep([&] {
              auto m = Model(40, 40);
              if (!m->noModel) return m->meanCurve.Count() == 3 && m->rightCurve.Count() == 3;
              EXPECT_EQ(m->meanCurve.Count() + m->rightCurve.Count() + m->leftCurve.Count(), 0);
              return false;
            }),
            0);

  auto m = Model(40, 40);
  m->knots.Append(new AgeDistancePoint{5, 5});
  EXPECT_EQ(RunOutAtEveryStep([&] {
              if (m->FindStages()) return true;
              ExpectCurve(m->knots, {{5, 5}}, "knots untouched");
              return false;
            }),
            4);
  ExpectCurve(m->knots, {{0, 0}, {40, 2}}, "found");
  EXPECT_EQ(RunOutAtEveryStep([&] {
              const int32_t index = m->AddKnotAt(20);
              if (index >= 0) return index == 1;
              EXPECT_EQ(m->knots.Count(), 2);
              return false;
            }),
            2);

  ScratchFile rot("pole.rot");
  rot.Open("101 20.0 60.0 -30.0 20.0 201\r\n");
  EXPECT_GT(RunOutAtEveryStep([&] {
              const int32_t message = m->ComputeAngularDistances(rot.path, 101, 201);
              if (message == 0) return m->angularCurve.Count() == 3;
              EXPECT_EQ(message, kIdsBadRotationFile);
              return false;
            }),
            0);
}

TEST(StageDetector, TheStageExample) {
  List<AgeDistancePoint> curve;
  for (double d : {0.0, 20.0, 40.0}) curve.Append(new AgeDistancePoint{d, d / 20});
  StageDetector s(curve, {0, 0}, {40, 2});
  curve.Clear();
  EXPECT_NEAR(s.RmsError(), 0, 1e-12);
  TimeScaleList.Clear();
  AddChron("C1n", 0, 0.78);
  AddChron("C1r", 0.78, 1.9);
  AddChron("C2n", 1.9, 2.05);
  StageDetector::KnotReadout r = s.ShowKnot(TimeScaleList);
  EXPECT_DOUBLE_EQ(r.age, 2);
  ASSERT_TRUE(r.rate);
  EXPECT_DOUBLE_EQ(*r.rate, 40);
  EXPECT_EQ(r.anomaly, "2n");  // nearest old age 2.05; "C" dropped

  ASSERT_EQ(s.AddKnot(20), 1);
  EXPECT_EQ(s.selectedKnot, 0);
  EXPECT_NEAR(s.knotArray[1].age, 1, 1e-9);
  EXPECT_NEAR(s.knotArray[2].age, 2, 1e-9);
  EXPECT_EQ(s.AddKnot(40), -1);
  EXPECT_EQ(s.AddKnot(0), -1);
  EXPECT_FALSE(s.RemoveKnot(2));
  ASSERT_TRUE(s.RemoveKnot(1));  // back to the single line through the first point
  ASSERT_EQ(s.knotArray.size(), 2u);
  EXPECT_NEAR(s.knotArray[1].age, 2, 1e-12);
  TimeScaleList.Clear();
  VelocityModelList.Clear();
}

TEST(StageDetector, RecoversAPiecewiseLinearCurveAtItsBreaks) {
  auto age = [](double d) { return d <= 30 ? 0.02 * d : d <= 60 ? 0.6 + 0.05 * (d - 30) : 2.1 + 0.01 * (d - 60); };
  List<AgeDistancePoint> curve;
  for (double d = 0; d <= 90; d += 5) curve.Append(new AgeDistancePoint{d, age(d)});
  StageDetector s(curve, {0, 0}, {90, 0});
  curve.Clear();
  s.AddKnot(30);
  s.AddKnot(60);
  for (const AgeDistancePoint& k : s.knotArray) EXPECT_NEAR(k.age, age(k.distance), 1e-9) << k.distance;
  EXPECT_NEAR(s.RmsError(), 0, 1e-9);
  s.selectedKnot = 1;
  EXPECT_NEAR(*s.ShowKnot(TimeScaleList).rate, 2 / 0.05, 1e-6);
}

TEST(StageDetector, KnotWithoutDataIsDamped) {
  // Knot 12 lies between knots 11 and 13 with no data between them: its hat
  // function touches no data, AᵀA is singular, and only the damping of the
  // second differences gives it (and every knot) an age.
  List<AgeDistancePoint> curve;
  for (double d = 0; d <= 40; d += 10) curve.Append(new AgeDistancePoint{d, d / 10});
  StageDetector s(curve, {0, 0}, {40, 4});
  curve.Clear();
  for (double d : {11.0, 12.0, 13.0}) s.AddKnot(d);
  ASSERT_EQ(s.knotArray.size(), 5u);
  // Without the damping the singular system would give every knot the age 0.
  for (size_t k = 1; k < s.knotArray.size(); ++k) {
    EXPECT_TRUE(std::isfinite(s.knotArray[k].age)) << k;
    EXPECT_GT(s.knotArray[k].age, 0.5) << k;
  }
  EXPECT_NEAR(s.knotArray.back().age, 4, 0.05);
  EXPECT_LT(s.RmsError(), 0.05);
}

TEST(StageDetector, ReadoutOfEqualAgesAndNearestChron) {
  List<AgeDistancePoint> curve;
  curve.Append(new AgeDistancePoint{0, 10});
  curve.Append(new AgeDistancePoint{10, 10});
  StageDetector s(curve, {0, 10}, {10, 10});
  curve.Clear();
  List<TimeScaleChron> scale;
  for (const auto& [name, old] : std::vector<std::pair<const char*, double>>{{"M0r", 9}, {"C5n", 11}}) {
    auto* c = new TimeScaleChron{};
    CopyChronName(c->name, name);
    c->oldAge = old;
    scale.Append(c);
  }
  const StageDetector::KnotReadout r = s.ShowKnot(scale);
  EXPECT_FALSE(r.rate);          // no stage rate between equal ages
  EXPECT_EQ(r.anomaly, "M0r");   // 9 and 11 Ma are equally near: the first; no "C" to drop
  scale.Clear();
}

// A flow line along the small circle 50 degrees from the pole (60, -30) of
// plate 101 turning at 1 degree per Myr relative to plate 201: the spreading
// rate that covers that circle in step gives coincident angular curves.
TEST_F(AgeDistanceTest, SmallCircleAboutAFixedStagePoleGivesCoincidentCurves) {
  const double theta = 50, perMyr = 1;
  const double rate = perMyr * geo::kDegree * geo::kEarthRadiusKm * std::sin(theta * geo::kDegree);
  Chrons(10, 1, rate);
  // The origin 50 degrees south of the pole along its meridian, then nodes
  // every 0.05 degree of turn about it on either side.
  auto half = [&](int sign) {
    auto* h = new List<FlowLineHalfNode>;
    LonLatPoint o{-30, 10}, prev = o;
    double distance = 0;
    for (int k = 0; k <= 400; ++k) {
      LonLatPoint p = o;
      RotateAboutPole(&p, 60, -30, sign * 0.05 * k);
      distance += GreatCircleDistance(prev, p);
      h->Append(new FlowLineHalfNode{p.x, p.y, distance});
      prev = p;
    }
    return h;
  };
  auto m = Model(1000, 1000, half(-1), half(1));
  ScratchFile rot("pole.rot");
  rot.Open("101 20.0 60.0 -30.0 20.0 201\r\n");
  ASSERT_EQ(m->ComputeAngularDistances(rot.path, 101, 201), 0);
  ASSERT_EQ(m->angularCurve.Count(), m->meanCurve.Count());
  int k = 0;
  for (auto* a = m->angularCurve.head; a; a = a->next, ++k) {
    EXPECT_NEAR(a->data->age, 0.5 * perMyr * k, 1e-9) << k;  // half the stage angles
    EXPECT_NEAR(a->data->distance, a->data->age, 1e-4) << k;
  }
  EXPECT_EQ(m->AngularAxisMax(), 6);
  EXPECT_EQ(AngleTicks(0, 6).size(), 5u);
}

TEST_F(AgeDistanceTest, AngularDistancesAtTheirLimits) {
  Chrons(4, 1);
  ScratchFile rot("pole.rot");
  rot.Open("101 20.0 60.0 -30.0 20.0 201\r\n");
  // Both halves a single node on the stage pole: no small circle to measure
  // on, so no angular distance; the half stage angles still add up.
  auto onPole = [] {
    auto* h = new List<FlowLineHalfNode>;
    h->Append(new FlowLineHalfNode{-30, 60, 0});
    return h;
  };
  auto m = Model(100, 100, onPole(), onPole());
  ASSERT_EQ(m->ComputeAngularDistances(rot.path, 101, 201), 0);
  ExpectCurve(m->angularCurve, {{0, 0}, {0, 0.5}, {0, 1}, {0, 1.5}}, "on the pole");
  EXPECT_EQ(m->AngularAxisMax(), 1);

  EXPECT_EQ(m->ComputeAngularDistances(rot.path + ".missing", 101, 201), kIdsCannotReadFile);
  EXPECT_EQ(m->angularCurve.Count(), 0);
  EXPECT_EQ(m->ComputeAngularDistances(rot.path, 101, 202), kIdsBadRotationFile);
  ExpectCurve(m->angularCurve, {{0, 0}}, "stopped at the first age");

  // Beyond the end of a half the last segment goes on; no half gives (0, 0).
  auto* h = EquatorHalf(10, 1, 3, 10);
  const LonLatPoint p = AgeDistanceModel::PointAlongHalf(h, 35);
  EXPECT_NEAR(p.x, 10 + 35 / kKmPerDegree, 1e-9);
  EXPECT_NEAR(p.y, 0, 1e-9);
  h->Clear();
  delete h;
  const LonLatPoint none = AgeDistanceModel::PointAlongHalf(nullptr, 5);
  EXPECT_EQ(none.x, 0);
  EXPECT_EQ(none.y, 0);
}

TEST(AxisTicks, StepsAndBounds) {
  EXPECT_EQ(AgeTicks(0, 160), (std::vector<double>{100, 50}));
  EXPECT_EQ(AngleTicks(0, 2), (std::vector<double>{0.5, 1, 1.5}));
  EXPECT_EQ(AngleTicks(0, 12).front(), 5);
  EXPECT_EQ(DistanceTicks(0, 60).size(), 11u);
  EXPECT_EQ(DistanceTickStep(4999), 100);
  EXPECT_EQ(DistanceTickStep(5000), 500);
  // An axis without end cannot hold the paint: the ticks stop.
  EXPECT_EQ(AngleTicks(0, std::numeric_limits<double>::infinity()).size(), kMaxTicks);
  EXPECT_TRUE(AngleTicks(0, std::nan("")).empty());
}

TEST_F(AgeDistanceTest, AgeDistanceTable) {
  Chrons(3, 1);
  auto m = Model(40, 40);
  m->angularCurve.Append(new AgeDistancePoint{0, 0});
  m->angularCurve.Append(new AgeDistancePoint{0.25, 0.5});
  m->angularCurve.Append(new AgeDistancePoint{0.5, 1});
  const auto dir = TestTempDir("agedistance");
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  ASSERT_TRUE(m->WriteAgeDistanceTable((dir / "linear.txt").string(), false));
  EXPECT_EQ(read(dir / "linear.txt"), "0.0000\t0.0000\r\n20.0000\t1.0000\r\n40.0000\t2.0000\r\n");
  ASSERT_TRUE(m->WriteAgeDistanceTable((dir / "angular.txt").string(), true));
  EXPECT_EQ(read(dir / "angular.txt"), "0.0000\t0.0000\r\n0.2500\t1.0000\r\n0.5000\t2.0000\r\n");
  EXPECT_FALSE(m->WriteAgeDistanceTable((dir / "missing" / "t.txt").string(), false));
  std::filesystem::remove_all(dir);
}

}  // namespace
