// Forward anomaly of the block model: the closed form of a rectangular
// prism, superposition, polarity, cutoff, the regional field and agreement
// with the plain edge-by-edge evaluation.
#include <gtest/gtest.h>

#include "kinematics/Constants.h"
#include "ondri/data/MapGeometry.h"
#include "ondri/model/BlockField.h"
#include "tests/ondri/model/ModelTestSupport.h"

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

class AnomalyTest : public ModelTest {};

TEST_F(AnomalyTest, EngineMatchesThePlainEvaluationBitForBit) {
  Chrons(12, 1, 30);
  GlobalParameters.Dip = 60;
  GlobalParameters.Altitude = 0.3;
  GlobalParameters.Mod_Res = 0.7;
  GlobalParameters.D = 12;
  GlobalParameters.I = 40;
  const std::string path = WriteGrid("rough.flt", 1000, 1000, [](int c, int r) {
    return float(-4000 + 300 * std::sin(c * 0.7) + 150 * std::cos(r * 1.3 + c * 0.2));
  });
  auto engine = std::make_unique<TestEngine>(120, 150, EquatorHalf(0, -1, 16, 10), EquatorHalf(0, 1, 17, 10),
                                             OpenGrid(path, -5, -5, 0.01, 1000, 1000));
  ASSERT_TRUE(engine->GenerateModel());
  ASSERT_TRUE(engine->CalcAnomalies());
  const double cD = std::cos(12 * geo::kDegree), sD = std::sin(12 * geo::kDegree);
  const double cI = std::cos(40 * geo::kDegree), sI = std::sin(40 * geo::kDegree);
  int n = 0;
  double x = engine->xMin;
  for (auto* p = engine->modelCurve.head; p; p = p->next, ++n, x += 0.7) {
    FieldSum f;
    for (auto* b = engine->blocks.head; b; b = b->next) PlainBlockField(*b->data, x, 0.3, 50, f);
    EXPECT_EQ(p->data->x, x);
    EXPECT_EQ(p->data->value, cI * (cD * f.X + sD * f.Y) + sI * f.Z) << "sample " << n;
  }
  EXPECT_EQ(n, engine->modelCurve.Count());
  EXPECT_LE(x - 0.7, engine->xMax);
  EXPECT_GT(x, engine->xMax);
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
