// Forward anomaly of the block model: the closed form of a rectangular
// prism, superposition, polarity, cutoff, the regional field and agreement
// with the plain edge-by-edge evaluation.
#include <gtest/gtest.h>

#include <algorithm>

#include "kinematics/Constants.h"
#include "ondri/data/MapGeometry.h"
#include "ondri/model/BlockField.h"
#include "tests/ondri/model/ModelTestSupport.h"
#include "tests/support/OneProcessor.h"

using namespace modeltest;

namespace {

using geo::kPi;

// The field of one block written edge by edge without sharing anything
// between edges: the reference the engine must match to the last bit.
void PlainBlockField(const Block& b, double x, double altitude, double cutoff, FieldSum& sum) {
  const BlockVertex inner = b.side == 1 ? *b.vertices.head->data : *b.vertices.tail->data;
  if (std::fabs(inner.x - x) > cutoff) return;
  const double s = std::sin(b.obliquity * geo::kDegree);
  std::vector<BlockVertex> v = Vertices(b);
  for (size_t i = 0; i < v.size(); ++i) {
    const BlockVertex& p1 = v[i];
    const BlockVertex& p2 = v[(i + 1) % v.size()];
    const double x1 = (p1.x - x) * s, z1 = altitude - p1.z, x2 = (p2.x - x) * s, z2 = altitude - p2.z;
    if ((x1 == 0 && z1 == 0) || (x2 == 0 && z2 == 0)) continue;
    double th1 = std::atan2(z1, x1), th2 = std::atan2(z2, x2);
    if ((z1 < 0 && z2 > 0) || (z1 > 0 && z2 < 0)) {
      const double q = x1 * z2 - x2 * z1;
      if (q > 0 && z1 > 0)
        th2 += 2 * kPi;
      else if (q < 0 && z2 > 0)
        th1 += 2 * kPi;
      else if (q == 0)
        continue;
    }
    const double dx = x2 - x1, dz = z2 - z1, ss = dx * dx + dz * dz;
    const double r1 = std::sqrt(x1 * x1 + z1 * z1), r2 = std::sqrt(x2 * x2 + z2 * z2);
    const double g = std::log(r2 / r1), dth = th2 - th1, q = x1 * z2 - x2 * z1;
    const double P = -(q / ss) * ((dx * x1 - dz * z1) / (r1 * r1) - (dx * x2 - dz * z2) / (r2 * r2));
    const double Q = -(q / ss) * ((dz * x1 + dx * z1) / (r1 * r1) - (dz * x2 + dx * z2) / (r2 * r2));
    double A, B, C, E;
    if (x1 == x2) {
      A = -dz * dz * dth / ss + P;
      B = Q;
      C = -dz * dz * g / ss + Q;
      E = -P;
    } else {
      const double k = dz * dth / dx + g, m = dz * g / dx - dth;
      A = -k * dx * dz / ss + P;
      B = k * dx * dx / ss + Q;
      C = -m * dx * dz / ss + Q;
      E = m * dx * dx / ss - P;
    }
    const double I = b.inclination, sigma = b.strikeAngle, D = b.declination;
    const double h = 200 * b.magnetization * (std::sin(I) * B + std::cos(I) * std::sin(sigma) * A);
    const double vv = 200 * b.magnetization * (std::sin(I) * E + std::cos(I) * std::sin(sigma) * C);
    sum.X += std::sin(D - sigma + kPi) * h;
    sum.Y -= std::cos(D - sigma + kPi) * h;
    sum.Z += vv;
  }
}

// A right block over [x1, x2] km between elevations top and bottom (km),
// magnetized straight down.
std::unique_ptr<Block> Rectangle(double x1, double x2, double top, double bottom) {
  auto b = std::make_unique<Block>();
  b->side = 1;
  b->magnetization = 1;
  b->inclination = kPi / 2;
  b->strikeAngle = kPi / 2;
  for (BlockVertex v : {BlockVertex{x1, top}, BlockVertex{x2, top}, BlockVertex{x2, bottom}, BlockVertex{x1, bottom}})
    b->vertices.Append(new BlockVertex(v));
  return b;
}

FieldSum Field(const std::vector<const Block*>& blocks, double x, double altitude, double cutoff = 1e9) {
  FieldSum sum;
  for (const Block* b : blocks) AddBlockField(*b, x, altitude, cutoff, sum);
  return sum;
}

TEST(BlockField, RectangleMatchesTheClosedForm) {
  // Vertical magnetization, vertical field: Z = 200 M (angle subtended by the
  // top minus that subtended by the bottom), each angle atan((x2-x)/h) - atan((x1-x)/h).
  auto b = Rectangle(0, 10, -2, -3);
  for (double altitude : {0.0, 0.5}) {
    for (double x = -30; x <= 40; x += 2.5) {
      auto subtended = [&](double h) { return std::atan((10 - x) / h) - std::atan((0 - x) / h); };
      const double want = 200 * (subtended(altitude + 2) - subtended(altitude + 3));
      const FieldSum f = Field({b.get()}, x, altitude);
      EXPECT_NEAR(f.Z, want, 1e-9 * 200) << "x " << x << " altitude " << altitude;
    }
  }
  // Above a normally magnetized body in a vertical field the anomaly is positive.
  EXPECT_GT(Field({b.get()}, 5, 0).Z, 0);
}

TEST(BlockField, SplitBlockGivesTheSameCurve) {
  // Includes an observation level inside the layer (between its top and bottom).
  for (double altitude : {0.0, -2.5}) {
    auto whole = Rectangle(0, 10, -2, -3);
    auto a = Rectangle(0, 4, -2, -3), b = Rectangle(4, 10, -2, -3);
    for (auto* blk : {whole.get(), a.get(), b.get()}) {
      blk->inclination = 0.7;
      blk->declination = 0.3;
      blk->strikeAngle = 1.1;
      blk->obliquity = 70;
    }
    for (double x = -15.25; x <= 25; x += 0.5) {
      const FieldSum one = Field({whole.get()}, x, altitude);
      const FieldSum two = Field({a.get(), b.get()}, x, altitude);
      EXPECT_NEAR(one.X, two.X, 1e-8) << x << " " << altitude;
      EXPECT_NEAR(one.Y, two.Y, 1e-8) << x << " " << altitude;
      EXPECT_NEAR(one.Z, two.Z, 1e-8) << x << " " << altitude;
    }
  }
}

TEST(BlockField, AngleBelowIsAtan2) {
  // Every octant of the upper half plane, the borders between them and the
  // reductions at tan(3 pi / 8) and 0.66, from a metre to thousands of km.
  const double ratios[] = {0,   1e-9, 0.01, 0.3,  0.65, 0.66, 0.661, 0.9,  1,
                           1.1, 2.4,  2.415, 2.42, 10,  1e4,  1e9};
  for (double w : {0.001, 0.7, 4.5, 3000.0})
    for (double r : ratios)
      for (double sign : {1.0, -1.0}) {
        const double u = sign * r * w;
        for (const auto& [uu, ww] : {std::pair{u, w}, std::pair{sign * w / (r == 0 ? 1e-300 : r), w}}) {
          const double want = std::atan2(ww, uu);
          EXPECT_NEAR(AngleBelow(ww, uu), want, 4e-16 * want) << "u " << uu << " w " << ww;
        }
      }
}

class AnomalyTest : public ModelTest {};

TEST_F(AnomalyTest, EngineMatchesThePlainEvaluation) {
  Chrons(12, 1, 30);
  GlobalParameters.Dip = 60;
  GlobalParameters.Altitude = 0.3;
  GlobalParameters.Mod_Res = 0.7;
  GlobalParameters.D = 12;
  GlobalParameters.I = 40;
  const std::string path = WriteGrid("rough.flt", 1000, 1000, [](int c, int r) {
    return float(-4000 + 300 * std::sin(c * 0.7) + 150 * std::cos(r * 1.3 + c * 0.2));
  });
  // North-south, from 20 N: the remanence has an anomaly.
  auto engine = std::make_unique<TestEngine>(120, 150, MeridianHalf(0, 20, -1, 16, 10), MeridianHalf(0, 20, 1, 17, 10),
                                             OpenGrid(path, -5, 15, 0.01, 1000, 1000));
  ASSERT_TRUE(engine->GenerateModel());
  ASSERT_TRUE(engine->CalcAnomalies());
  const double cD = std::cos(12 * geo::kDegree), sD = std::sin(12 * geo::kDegree);
  const double cI = std::cos(40 * geo::kDegree), sI = std::sin(40 * geo::kDegree);
  std::vector<double> want;
  int n = 0;
  for (auto* p = engine->modelCurve.head; p; p = p->next, ++n) {
    const double x = engine->xMin + n * 0.7;
    FieldSum f;
    for (auto* b = engine->blocks.head; b; b = b->next) PlainBlockField(*b->data, x, 0.3, 50, f);
    EXPECT_EQ(p->data->x, x);
    want.push_back(cI * (cD * f.X + sD * f.Y) + sI * f.Z);
  }
  const auto [low, high] = std::minmax_element(want.begin(), want.end());
  ASSERT_GT(*high - *low, 50);
  const double tolerance = 1e-9 * (*high - *low);
  n = 0;
  for (auto* p = engine->modelCurve.head; p; p = p->next, ++n)
    EXPECT_NEAR(p->data->value, want[n], tolerance) << "sample " << n;
  EXPECT_LE(engine->xMin + (n - 1) * 0.7, engine->xMax);
  EXPECT_GT(engine->xMin + n * 0.7, engine->xMax);
}

// The anomaly as it was computed before the blocks' outlines were merged and
// the samples spread over the cores: every block of the list edge by edge at
// every sample, x summed step by step from xMin (or, with `fromIndex`, each x
// as xMin + k Mod_Res).
std::vector<ProfilePoint> EdgeByEdgeCurve(ModelEngine& engine, bool fromIndex) {
  const GlobalParams& gp = GlobalParameters;
  const double cD = std::cos(gp.D * geo::kDegree), sD = std::sin(gp.D * geo::kDegree);
  const double cI = std::cos(gp.I * geo::kDegree), sI = std::sin(gp.I * geo::kDegree);
  std::vector<ProfilePoint> curve;
  double x = engine.xMin;
  for (size_t k = 0;; ++k) {
    if (fromIndex) x = engine.xMin + double(k) * gp.Mod_Res;
    if (x > engine.xMax) break;
    FieldSum f;
    for (auto* b = engine.blocks.head; b; b = b->next) AddBlockField(*b->data, x, gp.Altitude, gp.Cutoff, f);
    curve.push_back({x, cI * (cD * f.X + sD * f.Y) + sI * f.Z});
    if (!fromIndex) x += gp.Mod_Res;
  }
  return curve;
}

// Whether a block's inner top corner lies at the cutoff distance from x, to
// rounding: whether the block counts there is decided by the last bits of x.
bool AtTheCutoff(ModelEngine& engine, double x) {
  for (auto* b = engine.blocks.head; b; b = b->next) {
    const BlockVertex& inner = b->data->side == 1 ? *b->data->vertices.head->data : *b->data->vertices.tail->data;
    if (std::fabs(std::fabs(inner.x - x) - GlobalParameters.Cutoff) < 1e-9) return true;
  }
  return false;
}

// Whether the observation point (x, altitude) lies on an edge of a block, to
// rounding: an edge through it adds nothing, so a shift of x by its last bits
// decides whether the edge counts (vertical walls, where a rough basement
// allows no dipping one, stand on the samples).
bool OnABlockEdge(ModelEngine& engine, double x, double altitude) {
  for (auto* b = engine.blocks.head; b; b = b->next)
    for (auto* v = b->data->vertices.head; v; v = v->next) {
      const BlockVertex& p = *v->data;
      const BlockVertex& q = v->next ? *v->next->data : *b->data->vertices.head->data;
      const double dx = q.x - p.x, dz = q.z - p.z, len2 = dx * dx + dz * dz;
      const double t = len2 > 0 ? std::clamp(((x - p.x) * dx + (altitude - p.z) * dz) / len2, 0.0, 1.0) : 0;
      if (std::hypot(p.x + t * dx - x, p.z + t * dz - altitude) < 1e-9) return true;
    }
  return false;
}

TEST_F(AnomalyTest, TheAnomalyOfBeforeToAMillionthOfItsRange) {
  struct Case {
    const char* name;
    bool rough;
    double dip, altitude, cutoff;
  };
  // Rough: 1.1 km cells at -4 km, 200 m either way, some at the sea surface;
  // the level of 0 then lies above most blocks and in the layer of a few.
  // The profile runs from 0 N, so the remanence is nearly horizontal.
  const Case cases[] = {
      {"flat, above the layer", false, 90, 0, 25},
      {"flat, dipping walls, wide cutoff", false, 60, 0.2, 100},
      {"flat, level inside the layer", false, 60, -4.2, 50},
      {"rough, above the layer", true, 60, 0, 25},
      {"rough, wide cutoff", true, 75, 0, 100},
      {"rough, level among the blocks", true, 60, -3.9, 50},
  };
  Chrons(26, 0.42);  // 8.4 km a side each, past both ends
  GlobalParameters.Mod_Res = 0.2;
  GlobalParameters.D = 8;
  GlobalParameters.I = 25;
  // A north-south profile: the remanence of the axial dipole lies across the
  // isochrons (along them, on an east-west profile, it has no anomaly).
  const std::string rough = WriteGrid("rough_cells.flt", 20, 1000, [](int c, int r) {
    return float(-4000 + 200 * std::sin(r * 0.37) + 80 * std::cos(c * 0.9 + r * 1.7) + (r % 97 == 0 ? 4000 : 0));
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalParameters.Dip = c.dip;
    GlobalParameters.Altitude = c.altitude;
    GlobalParameters.Cutoff = c.cutoff;
    auto engine = std::make_unique<TestEngine>(
        100, 100, MeridianHalf(0, 0, -1, 12, 10), MeridianHalf(0, 0, 1, 12, 10),
        c.rough ? OpenGrid(rough, -0.1, -5, 0.01, 20, 1000) : FlatGrid(-4000));
    ASSERT_TRUE(engine->GenerateModel());
    ASSERT_TRUE(engine->CalcAnomalies());
    const std::vector<ProfilePoint> before = EdgeByEdgeCurve(*engine, false);
    const std::vector<ProfilePoint> plain = EdgeByEdgeCurve(*engine, true);
    ASSERT_EQ(engine->modelCurve.Count(), 1001);
    ASSERT_EQ(plain.size(), 1001u);
    // Where the sum of steps drifted past the end it had one sample fewer:
    // the samples both have are compared.
    ASSERT_GE(before.size(), 1000u);
    double low = before[0].value, high = low;
    for (const ProfilePoint& p : before) {
      low = std::min(low, p.value);
      high = std::max(high, p.value);
    }
    ASSERT_GT(high - low, 50);
    size_t k = 0, ties = 0;
    for (auto* p = engine->modelCurve.head; p; p = p->next, ++k) {
      // The same samples, edge by edge: to rounding.
      ASSERT_EQ(p->data->x, plain[k].x) << k;
      ASSERT_NEAR(p->data->value, plain[k].value, 1e-9 * (high - low)) << "sample " << k;
      if (k >= before.size()) continue;
      // Today's curve: x summed step by step lies within rounding of it, and
      // so does the anomaly, except where a block at the cutoff distance fell
      // on the other side of it by the last bits of the sum.
      ASSERT_NEAR(p->data->x, before[k].x, 1e-9) << k;
      if (AtTheCutoff(*engine, p->data->x) || OnABlockEdge(*engine, p->data->x, c.altitude)) {
        ++ties;
        continue;
      }
      ASSERT_NEAR(p->data->value, before[k].value, 1e-6 * (high - low)) << "sample " << k;
    }
    EXPECT_LT(ties, 100u);
  }
}

TEST_F(AnomalyTest, SampleKLiesAtXMinPlusKSteps) {
  // 2 x 900 km every 0.1 km: x summed step by step lost the sample at 900 km
  // to rounding (18,000 samples); each sample from its index gives all 18,001.
  GlobalParameters.Mod_Res = 0.1;
  auto engine = FlatEngine(900);
  ASSERT_TRUE(engine->CalcAnomalies());
  ASSERT_EQ(engine->modelCurve.Count(), 18001);
  int k = 0;
  for (auto* p = engine->modelCurve.head; p; p = p->next, ++k) ASSERT_EQ(p->data->x, -900 + k * 0.1) << k;
  EXPECT_EQ(engine->modelCurve.Last()->x, 900);
}

// Limited to one processor (taskset -c 0), the samples are computed on the
// calling thread alone, to the same curve.
TEST_F(AnomalyTest, OneProcessorComputesTheSamplesWithoutHelpers) {
  Chrons(26, 0.42);
  GlobalParameters.Mod_Res = 0.2;
  GlobalParameters.I = 25;
  // North-south: the remanence lies across the isochrons and has an anomaly.
  auto engine = std::make_unique<TestEngine>(300, 300, MeridianHalf(0, 0, -1, 32, 10), MeridianHalf(0, 0, 1, 32, 10),
                                             FlatGrid(-4000));
  ASSERT_TRUE(engine->GenerateModel());
  ASSERT_TRUE(engine->CalcAnomalies());
  std::vector<double> all;
  for (auto* p = engine->modelCurve.head; p; p = p->next) all.push_back(p->data->value);
  ASSERT_GT(all.size(), 1000u);  // many chunks of samples
  engine->modelCurve.Clear();
  OneProcessorScope one;
  ASSERT_TRUE(one.Limited());
  ThreadWatch watch;
  ASSERT_TRUE(engine->CalcAnomalies());
  EXPECT_EQ(watch.Started(), 0);
  std::vector<double> alone;
  for (auto* p = engine->modelCurve.head; p; p = p->next) alone.push_back(p->data->value);
  EXPECT_EQ(alone, all);
  EXPECT_NE(*std::max_element(all.begin(), all.end()), 0);
}

TEST_F(AnomalyTest, AFineResolutionIsRefusedBeforeItsWork) {
  // The work is samples times the block edges within the cutoff. A flat
  // basement merges into a few edges per block at any resolution; one of
  // 55 m cells keeps four vertices a cell, and with 2 x 100 km at 5 m or
  // 0.8 m that is far beyond the bound: refused before the anomaly starts.
  Chrons(26, 0.42);
  GlobalParameters.Cutoff = 200;
  const std::string fine = WriteGrid("fine_cells.flt", 4000, 20, [](int c, int) {
    return float(-4000 + 150 * std::sin(c * 0.61));
  });
  struct Case {
    bool fineCells;
    double res;
    int32_t state;
  };
  for (const Case c : {Case{false, 0.005, ModelEngine::kComplete}, Case{false, 0.0008, ModelEngine::kComplete},
                       Case{true, 0.005, ModelEngine::kResolutionTooFine},
                       Case{true, 0.0008, ModelEngine::kResolutionTooFine}}) {
    SCOPED_TRACE(std::string(c.fineCells ? "55 m cells" : "flat") + " at " + std::to_string(c.res));
    GlobalParameters.Mod_Res = c.res;
    const double half = c.fineCells ? 100 : 40;  // km
    auto engine = std::make_unique<TestEngine>(
        half, half, EquatorHalf(0, -1, 12, 10), EquatorHalf(0, 1, 12, 10),
        c.fineCells ? OpenGrid(fine, -1, -0.005, 0.0005, 4000, 20) : FlatGrid(-4000));
    EXPECT_EQ(engine->ComputeModel(), c.state);
    const double work = engine->AnomalyWork();
    if (c.state == ModelEngine::kComplete) {
      EXPECT_LE(work, ModelEngine::kMaxAnomalyWork);
      EXPECT_EQ(engine->modelCurve.Count(), int32_t(std::llround(2 * half / c.res)) + 1);
      continue;
    }
    EXPECT_EQ(work, 0);  // the refusal leaves no blocks
    EXPECT_EQ(engine->modelCurve.Count(), 0);
    for (const auto& log : engine->logs) EXPECT_NE(log->caption, "Calculating Model Anomalies");
    EXPECT_GT(engine->finestResolution, c.res);
    // Nor does CalcAnomalies start it when called alone.
    ASSERT_TRUE(engine->GenerateModel());
    EXPECT_GT(engine->AnomalyWork(), ModelEngine::kMaxAnomalyWork);
    EXPECT_FALSE(engine->CalcAnomalies());
    EXPECT_EQ(engine->modelCurve.Count(), 0);
  }
  // A step that cannot sample the profile at all is refused before the blocks.
  GlobalParameters.Mod_Res = 0.0001;
  auto engine = FlatEngine(100);
  EXPECT_EQ(engine->ComputeModel(), ModelEngine::kResolutionTooFine);
  EXPECT_TRUE(engine->logs.empty());
}

TEST_F(AnomalyTest, SamplesProgressAndAnEmptyModel) {
  auto engine = FlatEngine(200);
  engine->xMin = -200.4;
  engine->xMax = 199.1;
  ASSERT_TRUE(engine->CalcAnomalies());
  ASSERT_EQ(engine->modelCurve.Count(), 400);
  EXPECT_EQ(engine->modelCurve.First()->x, -200.4);
  for (auto* p = engine->modelCurve.head; p; p = p->next) EXPECT_EQ(p->data->value, 0);
  ASSERT_EQ(engine->logs.size(), 1u);
  const ProgressLog& log = *engine->logs[0];
  EXPECT_EQ(log.caption, "Calculating Model Anomalies");
  EXPECT_TRUE(log.parented);
  // Rounded sample x minus the rounded left end, of the rounded span.
  EXPECT_EQ(log.steps.front(), (std::pair<int64_t, int64_t>{0, 399}));
  EXPECT_EQ(log.steps.back(), (std::pair<int64_t, int64_t>{399, 399}));
  EXPECT_TRUE(log.done && log.deleted);
}

TEST_F(AnomalyTest, ZeroLengthEdgesAddNothing) {
  // A Thickness of 0 read from a project file gives blocks whose bottom
  // vertices lie on their top ones: zero-length edges divided 0 by 0 and put
  // NaN into every sample of the curve.
  Chrons(4, 1);
  GlobalParameters.Thickness = 0;
  for (double dip : {90.0, 60.0}) {
    SCOPED_TRACE(dip);
    GlobalParameters.Dip = dip;
    auto engine = FlatEngine(100);
    ASSERT_EQ(engine->ComputeModel(), 0);
    ASSERT_EQ(engine->modelCurve.Count(), 201);
    for (auto* p = engine->modelCurve.head; p; p = p->next) EXPECT_NEAR(p->data->value, 0, 1e-6) << p->data->x;
  }
  // A repeated vertex changes nothing.
  auto plain = Rectangle(-5, 5, -3, -4);
  auto repeated = Rectangle(-5, 5, -3, -4);
  repeated->vertices.InsertAt(2, new BlockVertex{5, -3});
  for (double x : {-7.0, 0.0, 3.0}) {
    const FieldSum a = Field({plain.get()}, x, 0), b = Field({repeated.get()}, x, 0);
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.Z, b.Z);
  }
}

TEST_F(AnomalyTest, ReversedBlockFlipsTheSign) {
  Chrons(1, 1);
  GlobalParameters.D = 10;
  GlobalParameters.I = 30;
  auto curve = [&](uint8_t polarity) {
    auto engine = FlatEngine(60);
    Block* b = engine->MakeBlock(engine->rightHalf, engine->chronParams.First(), 10, 15, 5, 75, polarity, 1);
    engine->blocks.Append(b);
    engine->CalcAnomalies();
    std::vector<double> v;
    for (auto* p = engine->modelCurve.head; p; p = p->next) v.push_back(p->data->value);
    return v;
  };
  const std::vector<double> normal = curve(0), reversed = curve(1);
  ASSERT_EQ(normal.size(), reversed.size());
  double peak = 0;
  for (size_t k = 0; k < normal.size(); ++k) {
    EXPECT_NEAR(normal[k], -reversed[k], 1e-9 * 1000) << k;
    peak = std::max(peak, std::fabs(normal[k]));
  }
  EXPECT_GT(peak, 10);
}

TEST_F(AnomalyTest, CutoffUsesTheInnerTopCorner) {
  GlobalParameters.Cutoff = 50;
  // A right block starting 51 km from the sample adds nothing, though it
  // reaches nearer; one starting 49 km away does. On the left the inner
  // corner is the last vertex.
  auto far = Rectangle(51, 60, -2, -3), near = Rectangle(49, 60, -2, -3);
  EXPECT_EQ(Field({far.get()}, 0, 0, 50).Z, 0);
  EXPECT_NE(Field({near.get()}, 0, 0, 50).Z, 0);
  auto left = Rectangle(-60, -51, -2, -3);
  left->side = 0;
  // Its last vertex is (-60, -3): 60 km from 0, but only 9 from -51.
  EXPECT_EQ(Field({left.get()}, 0, 0, 50).Z, 0);
  EXPECT_NE(Field({left.get()}, -15, 0, 50).Z, 0);
}

TEST_F(AnomalyTest, ReferencePointsGiveTheRegionalFieldBySide) {
  // West of the axis a vertical field (the anomaly is Z), east a horizontal one to the north (X).
  RefFieldList.Append(new ReferenceFieldPoint{-0.5, 0, 0, 90});
  RefFieldList.Append(new ReferenceFieldPoint{0.5, 0, 0, 0});
  auto engine = FlatEngine(100);
  auto a = Rectangle(-30, -10, -2, -3), b = Rectangle(10, 30, -2, -3);
  a->side = 0;
  a->inclination = b->inclination = 0.8;
  engine->blocks.Append(a.release());
  engine->blocks.Append(b.release());
  ASSERT_TRUE(engine->CalcAnomalies());
  for (auto* p = engine->modelCurve.head; p; p = p->next) {
    const double x = p->data->x;
    FieldSum f;
    for (auto* n = engine->blocks.head; n; n = n->next) AddBlockField(*n->data, x, 0, 50, f);
    // At x = 0 both points are equally near: the first in the list wins.
    const double want = x <= 0 ? std::cos(kPi / 2) * f.X + f.Z : f.X;
    EXPECT_NEAR(p->data->value, want, 1e-9) << x;
  }
}

}  // namespace
