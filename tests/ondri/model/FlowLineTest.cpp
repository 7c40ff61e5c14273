// Flow-line generation about an Euler pole and from the half-stage rotations
// of a rotation model: node counts and positions, the origin, stage
// detection, and the cases the node and pole tests must not get wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ondri/data/RotationFile.h"
#include "ondri/model/FlowLine.h"
#include "ondri/model/ProfileGeometry.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "tests/support/FailingAllocations.h"
#include "tests/support/ScratchFile.h"

namespace {

LonLatPoint Rotated(LonLatPoint p, double lat, double lon, double angle) {
  RotateAboutPole(&p, lat, lon, angle);
  return p;
}

void ExpectNear(const LonLatPoint& got, const LonLatPoint& want, const std::string& what, double tol = 1e-9) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
}

std::vector<double> Values(const List<double>& list) {
  std::vector<double> v;
  for (auto* n = list.head; n; n = n->next) v.push_back(*n->data);
  return v;
}

TEST(EulerFlowLine, NodesAboutThePole) {
  const LonLatPoint P{-20, 10};
  struct Case {
    double A, s;
    size_t before, after;  // nodes on either side of P
  };
  const Case cases[] = {
      {10, 0.1, 50, 50},
      {10, 0.3, 17, 16},  // -5, -4.7, ... -0.2, P, 0.3, ... 4.8
      {0.1, 0.1, 1, 0},   // -0.05 and P
      {5, 0.1, 25, 25},   // summing 0.1 twenty-five times misses 2.5
      {1, 0.7, 1, 0},
  };
  for (const Case& c : cases) {
    const EulerPoleParams params{60, 30, c.A, c.s, 0};
    const FlowLineNodes line = FlowLineFromEulerPole(P, params);
    const std::string what = "A " + std::to_string(c.A) + " s " + std::to_string(c.s);
    ASSERT_EQ(line.nodes.size(), c.before + 1 + c.after) << what;
    ASSERT_EQ(line.origin, static_cast<int32_t>(c.before)) << what;
    EXPECT_EQ(line.nodes[line.origin].x, P.x);
    EXPECT_EQ(line.nodes[line.origin].y, P.y);
    for (size_t k = 0; k < c.before; ++k)
      ExpectNear(line.nodes[k], Rotated(P, 60, 30, -c.A / 2 + k * c.s), what + " node " + std::to_string(k));
    for (size_t k = 1; k <= c.after; ++k)
      ExpectNear(line.nodes[c.before + k], Rotated(P, 60, 30, k * c.s), what + " after " + std::to_string(k));
  }
  // The first example end to end: P rotated by -5 and +5 degrees at the ends.
  const FlowLineNodes line = FlowLineFromEulerPole(P, EulerPoleParams{60, 30, 10, 0.1, 0});
  ExpectNear(line.nodes.front(), Rotated(P, 60, 30, -5), "first");
  ExpectNear(line.nodes.back(), Rotated(P, 60, 30, 5), "last");
}

TEST(EulerFlowLine, ClockwiseListsTheSamePointsReversed) {
  const LonLatPoint P{170, -35};
  const FlowLineNodes ccw = FlowLineFromEulerPole(P, EulerPoleParams{-50, -120, 10, 0.1, 0});
  const FlowLineNodes cw = FlowLineFromEulerPole(P, EulerPoleParams{-50, -120, 10, 0.1, 1});
  ASSERT_EQ(cw.nodes.size(), 101u);
  EXPECT_EQ(cw.origin, 50);
  for (size_t k = 0; k < 101; ++k) ExpectNear(cw.nodes[k], ccw.nodes[100 - k], "node " + std::to_string(k));
  // No spacing: P alone.
  const FlowLineNodes alone = FlowLineFromEulerPole(P, EulerPoleParams{-50, -120, 10, 0, 0});
  ASSERT_EQ(alone.nodes.size(), 1u);
  EXPECT_EQ(alone.origin, 0);
}

class RotationFlowLineTest : public ::testing::Test {
 protected:
  // Builds both sides between the times. Plate 101 moves relative to plate
  // 201, the model's anchor plate; 101 lies at negative offsets, so the nodes
  // after P follow its motion.
  bool Build(const std::string& model, double end, double start, int32_t negative = 101, int32_t positive = 201) {
    io::File& file = scratch.Open(model);
    stages.EndTime = end;
    stages.StartTime = start;
    return rotations.Read(file, &error) && stages.Build(rotations, negative, positive, &error);
  }
  ScratchFile scratch{"flowline.rot"};
  RotationFileModel rotations;
  std::string error;
  FlowLineStages stages;
  const LonLatPoint P{-25, 5};
};

// 0.8 degrees per Myr about one pole for 10 Myr.
const char* kOnePole = "101 0.0 90.0 0.0 0.0 201\r\n101 10.0 30.0 -40.0 8.0 201\r\n";

TEST_F(RotationFlowLineTest, OneStagePoleGivesOneStagePerSide) {
  ASSERT_TRUE(Build(kOnePole, 0, 10));
  ASSERT_EQ(stages.PositiveSideStages.Count(), 1);
  ASSERT_EQ(stages.NegativeSideStages.Count(), 1);
  EXPECT_EQ(Values(stages.PositiveSideAges), (std::vector<double>{0, 10}));
  EXPECT_EQ(Values(stages.NegativeSideAges), (std::vector<double>{0, 10}));
  // Half of the 8 degrees: 100 steps of half the first 0.1 Myr.
  const FiniteRotation& pos = *stages.PositiveSideStages.First();
  const FiniteRotation& neg = *stages.NegativeSideStages.First();
  EXPECT_NEAR(pos.poleLat, 30, 1e-9);
  EXPECT_NEAR(pos.poleLon, 320, 1e-9);
  EXPECT_NEAR(std::fabs(pos.angle), 4, 1e-9);
  EXPECT_NEAR(neg.angle, -pos.angle, 1e-9);

  // 10 nodes a side, one per Ma, and P between them.
  const FlowLineNodes line = FlowLineFromRotationModel(P, stages);
  ASSERT_EQ(line.nodes.size(), 21u);
  ASSERT_EQ(line.origin, 10);
  for (int t = 1; t <= 10; ++t) {
    ExpectNear(line.nodes[10 + t], Rotated(P, 30, -40, 0.4 * t), "after, " + std::to_string(t) + " Ma", 1e-7);
    ExpectNear(line.nodes[10 - t], Rotated(P, 30, -40, -0.4 * t), "before, " + std::to_string(t) + " Ma", 1e-7);
  }
}

// Memory that runs out fails the build; a side is never left with its stages
// but without the age that closes the last one.
TEST_F(RotationFlowLineTest, RunningOutOfMemoryFailsTheBuild) {
  const int failed = RunOutAtEveryStep([&] {
    const bool built = Build(kOnePole, 0, 10);
    for (const auto& [ages, own] : {std::pair{&stages.PositiveSideAges, &stages.PositiveSideStages},
                                     {&stages.NegativeSideAges, &stages.NegativeSideStages}}) {
      if (ages->Count() > 0) {
        EXPECT_EQ(ages->Count(), own->Count() + 1) << (built ? "built" : "failed");
      }
    }
    return built && stages.NegativeSideAges.Count() == 2;
  });
  EXPECT_GT(failed, 0);
}

TEST_F(RotationFlowLineTest, EndTimeBetweenWholeAges) {
  ASSERT_TRUE(Build(kOnePole, 2.5, 10));
  EXPECT_EQ(Values(stages.PositiveSideAges), (std::vector<double>{2.5, 10}));
  const FlowLineNodes line = FlowLineFromRotationModel(P, stages);
  ASSERT_EQ(line.nodes.size(), 17u);  // 3 to 10 Ma on each side
  ASSERT_EQ(line.origin, 8);
  const double angle = stages.PositiveSideStages.First()->angle;
  EXPECT_NEAR(std::fabs(angle), 0.4 * 7.5, 1e-9);
  ExpectNear(line.nodes[9], Rotated(P, 30, -40, angle * 0.5 / 7.5), "3 Ma node");
  ExpectNear(line.nodes[16], Rotated(P, 30, -40, angle), "10 Ma node");
  ExpectNear(line.nodes[7], Rotated(P, 30, -40, -angle * 0.5 / 7.5), "3 Ma node before P");
}

TEST_F(RotationFlowLineTest, NewStageWherePoleOrRateChanges) {
  struct Case {
    const char* what;
    const char* model;
    double tenMaAngle;  // of the 10 Ma node after P about (30, -40); 0: not about that pole
  };
  const Case cases[] = {
      {"pole change at 5 Ma", "101 5.0 30.0 -40.0 4.0 201\r\n101 10.0 -10.0 60.0 9.0 201\r\n", 0},
      // One pole, the rate doubled at 5 Ma: one stage would put the 10 Ma
      // node where the first rate takes it (4 degrees), not at 2 + 4.
      {"rate change at 5 Ma", "101 5.0 30.0 -40.0 4.0 201\r\n101 10.0 30.0 -40.0 12.0 201\r\n", 6},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Build(c.model, 0, 10)) << c.what;
    for (const List<double>* ages : {&stages.PositiveSideAges, &stages.NegativeSideAges}) {
      const std::vector<double> a = Values(*ages);
      ASSERT_EQ(a.size(), 3u) << c.what;
      EXPECT_EQ(a[0], 0) << c.what;
      EXPECT_NEAR(a[1], 5, 1e-9) << c.what;  // the step after 5 Ma less 0.1
      EXPECT_EQ(a[2], 10) << c.what;
    }
    const FlowLineNodes line = FlowLineFromRotationModel(P, stages);
    ASSERT_EQ(line.nodes.size(), 21u) << c.what;
    ExpectNear(line.nodes[15], Rotated(P, 30, -40, 2), std::string(c.what) + ": 5 Ma node", 1e-7);
    if (c.tenMaAngle != 0)
      ExpectNear(line.nodes[20], Rotated(P, 30, -40, c.tenMaAngle), std::string(c.what) + ": 10 Ma", 1e-7);
  }
}

// A model whose motion from 0 to 10 Ma is the stage rotation `stage` after
// a finite rotation at 0 Ma, so that every stage pole is computed through
// quaternions and carries rounding noise.
std::string StageAfterRotation(const PoleRotation& stage) {
  const PoleRotation r0{20, 50, 5};
  const PoleRotation r10 = ComposeRotations(r0, stage);
  return io::Format("101 0.0 %.17g %.17g %.17g 201\r\n101 10.0 %.17g %.17g %.17g 201\r\n", r0.poleLat, r0.poleLon,
                    r0.angle, r10.poleLat, r10.poleLon, r10.angle);
}

TEST_F(RotationFlowLineTest, PolesOnTheEquatorAndAtLongitudeZeroKeepOneStage) {
  struct Case {
    const char* what;
    std::string model;
    LonLatPoint p;
  };
  // Stage poles at longitude 0 and on the equator: noise puts them on either
  // side of 0/360 or of the equator, where the folded coordinates jump. An
  // equatorial pole 90 degrees east of P moves it along its meridian, a pole
  // at the geographic pole along its parallel: each node changes one
  // coordinate only, and each must still be kept.
  const Case cases[] = {
      {"stage pole at longitude 0", StageAfterRotation({45, 0, 8}), {-25, 5}},
      {"stage pole on the equator", StageAfterRotation({0, 120, 8}), {-25, 5}},
      {"equatorial pole, along a meridian", "101 10.0 0.0 90.0 10.0 201\r\n", {0, 0}},
      {"polar pole, along a parallel", "101 10.0 90.0 0.0 10.0 201\r\n", {-25, 5}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Build(c.model, 0, 10)) << c.what;
    EXPECT_EQ(stages.PositiveSideStages.Count(), 1) << c.what;
    EXPECT_EQ(stages.NegativeSideStages.Count(), 1) << c.what;
    const FlowLineNodes line = FlowLineFromRotationModel(c.p, stages);
    EXPECT_EQ(line.nodes.size(), 21u) << c.what;
    EXPECT_EQ(line.origin, 10) << c.what;
  }
}

// The model is read once for both sides; the stages are those of the whole
// rotation tree read again from the file at every 0.1 Myr sample, as they
// were built before, to the last bit.
TEST_F(RotationFlowLineTest, StagesOfTheModelReadOnceAreThoseOfTheFileReadAtEverySample) {
  // Plates 101 and 201 in circuits whose fixed plates change with age: their
  // relative motion changes its pole at every step, so every sample counts.
  std::string circuits;
  ASSERT_TRUE(io::ReadWholeFile(SUITE_FIXTURES "/model/circuits.rot", circuits));
  ASSERT_TRUE(Build(circuits, 2.5, 45)) << error;
  FlowLineStages reread;
  reread.EndTime = 2.5;
  reread.StartTime = 45;
  int reads = 0;
  auto readAgain = [&](int32_t a, int32_t b) {
    return [&, a, b](double t, FiniteRotation* out) {
      RotationFileModel model;
      ++reads;
      return model.Read(scratch.file) && RelativeRotationAt(model, t, a, b, out);
    };
  };
  ASSERT_TRUE(reread.BuildStageRotations(readAgain(101, 201), &reread.PositiveSideStages, &reread.PositiveSideAges));
  ASSERT_TRUE(reread.BuildStageRotations(readAgain(201, 101), &reread.NegativeSideStages, &reread.NegativeSideAges));
  EXPECT_GT(reads, 2 * 425);  // every sample of both sides
  for (const auto& [got, want] : {std::pair{&stages.PositiveSideStages, &reread.PositiveSideStages},
                                  std::pair{&stages.NegativeSideStages, &reread.NegativeSideStages}}) {
    ASSERT_EQ(got->Count(), want->Count());
    EXPECT_GT(got->Count(), 10);
    for (auto *g = got->head, *w = want->head; g; g = g->next, w = w->next) {
      EXPECT_EQ(g->data->poleLat, w->data->poleLat);
      EXPECT_EQ(g->data->poleLon, w->data->poleLon);
      EXPECT_EQ(g->data->angle, w->data->angle);
    }
  }
  EXPECT_EQ(Values(stages.PositiveSideAges), Values(reread.PositiveSideAges));
  EXPECT_EQ(Values(stages.NegativeSideAges), Values(reread.NegativeSideAges));
}

// A Start Time past the rotations of the two plates was sampled every
// 0.1 Myr to its end (the window stood still for minutes at Start 5000 with a
// global model), and a plate the file lacks gave no hint of which it was.
TEST_F(RotationFlowLineTest, WhatTheModelCannotGiveIsRefusedBeforeSampling) {
  const std::string twoRates = std::string(kOnePole) + "102 20.0 30.0 -40.0 4.0 201\r\n801 10 10 10 1 802\r\n";
  struct Case {
    double start;
    int32_t negative, positive;
    std::string error;  // empty: built
  };
  const Case cases[] = {
      {10, 101, 201, ""},
      {5000, 101, 201,
       "The rotation file holds the motion of plates 101 and 201 back to 10 Ma only: Start Time 5000 is older."},
      {10.05, 201, 101,
       "The rotation file holds the motion of plates 201 and 101 back to 10 Ma only: Start Time 10.05 is older."},
      {15, 102, 101,
       "The rotation file holds the motion of plates 102 and 101 back to 10 Ma only: Start Time 15 is older."},
      {20, 102, 201, ""},
      {10, 101, 103, "The rotation file holds no rotation of plate 103."},
      // Held, but below a plate that is not the anchor.
      {10, 101, 801, "Plate 801 is not in the rotation tree at 0 Ma."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(Build(twoRates, 0, c.start, c.negative, c.positive), c.error.empty());
    EXPECT_EQ(error, c.error);
    if (!c.error.empty()) {
      EXPECT_EQ(stages.NegativeSideAges.Count() + stages.PositiveSideAges.Count(), 0);
    }
  }
}

TEST_F(RotationFlowLineTest, RefusedModelsAndDegenerateStages) {
  // A plate that the model lacks: both sides empty.
  EXPECT_FALSE(Build(kOnePole, 0, 10, 102, 201));
  EXPECT_EQ(stages.PositiveSideStages.Count(), 0);
  EXPECT_EQ(stages.PositiveSideAges.Count(), 0);
  EXPECT_EQ(stages.NegativeSideAges.Count(), 0);
  EXPECT_EQ(FlowLineFromRotationModel(P, stages).nodes.size(), 0u);
  EXPECT_EQ(FlowLineFromRotationModel(P, stages).origin, -1);

  // A stage of no duration has no node (and no rate to divide by).
  stages.Clear();
  const double ages[] = {0, 3, 3, 5};
  const FiniteRotation r[] = {{0, 0, 30, -40, 1.5, 0}, {0, 0, 30, -40, 0, 0}, {0, 0, 30, -40, 1, 0}};
  for (const FiniteRotation& s : r) {
    stages.PositiveSideStages.Append(new FiniteRotation(s));
    stages.NegativeSideStages.Append(new FiniteRotation(s));
  }
  for (double a : ages) {
    stages.PositiveSideAges.Append(new double(a));
    stages.NegativeSideAges.Append(new double(a));
  }
  const FlowLineNodes line = FlowLineFromRotationModel(P, stages);
  ASSERT_EQ(line.nodes.size(), 11u);  // 1 to 5 Ma a side
  for (const LonLatPoint& q : line.nodes) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
  ExpectNear(line.nodes[5 + 3], Rotated(P, 30, -40, 1.5), "3 Ma");
  ExpectNear(line.nodes[5 + 4], Rotated(P, 30, -40, 2), "4 Ma");
  ExpectNear(line.nodes[5 + 5], Rotated(P, 30, -40, 2.5), "5 Ma");
}

}  // namespace
