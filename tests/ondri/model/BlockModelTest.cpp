// The magnetization block model: block polygons, widths, both sides' walk,
// ridge jumps, the basement look-up and its failures, ages at a distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "kinematics/Constants.h"
#include "ondri/data/MapGeometry.h"
#include "ondri/model/ModelEngine.h"
#include "tests/ondri/model/BlockOutline.h"
#include "tests/ondri/model/ModelTestSupport.h"

using namespace modeltest;

namespace {

class BlockModelTest : public ModelTest {};

void ExpectVertices(const Block& b, const std::vector<BlockVertex>& want, double tol = 1e-9) {
  const std::vector<BlockVertex> got = Vertices(b);
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_NEAR(got[k].x, want[k].x, tol) << "vertex " << k;
    EXPECT_NEAR(got[k].z, want[k].z, tol) << "vertex " << k;
  }
}

TEST_F(BlockModelTest, FlatBlockVertexByVertexWithVerticalAndDippingWalls) {
  Chrons(1, 1);
  auto engine = FlatEngine();
  const ChronParams* p = engine->chronParams.First();

  // Dip 90: top 10..20 at -4, the bottom corner, bottom 19..10 at -4.5.
  std::vector<BlockVertex> want;
  for (int x = 10; x <= 20; ++x) want.push_back({double(x), -4});
  want.push_back({20, -4.5});
  for (int x = 19; x >= 10; --x) want.push_back({double(x), -4.5});
  std::unique_ptr<Block> b(engine->MakeBlock(engine->rightHalf, p, 10, 10, 5, 90, 0, 1));
  ASSERT_TRUE(b);
  ExpectVertices(*b, want);

  // Dip 60: the bottom is shifted by cos 60 x 0.5 / sin 60 outward; the block
  // at the axis closes with a vertex straight below it.
  GlobalParameters.Dip = 60;
  const double ox = 0.5 * std::cos(60 * geo::kDegree) / std::sin(60 * geo::kDegree);
  want.clear();
  for (int x = 0; x <= 3; ++x) want.push_back({double(x), -4});
  want.push_back({3 + ox, -4.5});
  for (int x = 2; x >= 0; --x) want.push_back({x + ox, -4.5});
  want.push_back({0, -4.5});
  b.reset(engine->MakeBlock(engine->rightHalf, p, 0, 3, 5, 90, 0, 1));
  ASSERT_TRUE(b);
  ExpectVertices(*b, want);

  // The same block on the left: mirrored, order reversed.
  std::unique_ptr<Block> left(engine->MakeBlock(engine->leftHalf, p, 0, 3, 5, 90, 0, 0));
  ASSERT_TRUE(left);
  std::vector<BlockVertex> mirrored;
  for (auto it = want.rbegin(); it != want.rend(); ++it) mirrored.push_back({-it->x, it->z});
  ExpectVertices(*left, mirrored);
  EXPECT_NEAR(left->centerX, -b->centerX, 1e-9);
}

TEST_F(BlockModelTest, WidthsFollowRateAsymmetryAndObliquity) {
  struct Case {
    double asymmetry, obliquity, right, left;
  } cases[] = {
      {20, 90, 24, 16},
      {0, 90, 20, 20},
      {20, 60, 24 / std::sin(60 * geo::kDegree), 16 / std::sin(60 * geo::kDegree)},
  };
  for (const Case& c : cases) {
    ModelTest::Reset();
    AddChron("C1n", 0, 1, 40, c.asymmetry, 5, c.obliquity);
    AddChron("C1r", 1, 2, 40, c.asymmetry, 5, c.obliquity);
    auto engine = FlatEngine();
    ASSERT_TRUE(engine->GenerateModel());
    ASSERT_EQ(engine->blocks.Count(), 4);
    const Block* r = engine->blocks.GetAt(0);
    const Block* l = engine->blocks.GetAt(1);
    EXPECT_EQ(r->side, 1);
    EXPECT_EQ(l->side, 0);
    // Outer top corner of each block: its extent along the profile.
    EXPECT_NEAR(Vertices(*r)[Vertices(*r).size() / 2 - 1].x, c.right, 1e-9) << c.asymmetry << " " << c.obliquity;
    EXPECT_NEAR(engine->blocks.GetAt(2)->start, c.right, 1e-9);
    EXPECT_NEAR(engine->blocks.GetAt(3)->start, c.left, 1e-9);
    EXPECT_NEAR(engine->rightBoundaries.GetAt(1)->distance, c.right, 1e-9);
    EXPECT_NEAR(engine->leftBoundaries.GetAt(1)->distance, c.left, 1e-9);
  }
}

TEST_F(BlockModelTest, RidgeJumpsLayMirroredSequencesOnOneSide) {
  // +2 at C2n: the left side reads C3r C2n C2n C3r outward; -2: the same on the right.
  for (int jump : {2, -2}) {
    ModelTest::Reset();
    for (int k = 0; k < 6; ++k) {
      const std::string name = "C" + std::to_string(k) + (k % 2 ? "r" : "n");
      AddChron(name.c_str(), k, k + 1, 10, 0, 5, 90, k == 2 ? jump : 0);
    }
    GlobalParameters.Last_Chron = "C0n";
    auto engine = FlatEngine();
    ASSERT_TRUE(engine->GenerateModel()) << jump;
    const std::vector<std::string> jumped = {"C0n", "C1r", "C3r", "C2n", "C2n", "C3r", "C4n", "C5r"};
    const std::vector<std::string> plain = {"C0n", "C1r", "C4n", "C5r"};
    EXPECT_EQ(ChronNames(engine->blocks, 0), jump > 0 ? jumped : plain);
    EXPECT_EQ(ChronNames(engine->blocks, 1), jump > 0 ? plain : jumped);
    // The jump side records the jump's boundaries; the other side the old age of the chron before.
    List<Boundary>& own = jump > 0 ? engine->leftBoundaries : engine->rightBoundaries;
    List<Boundary>& other = jump > 0 ? engine->rightBoundaries : engine->leftBoundaries;
    EXPECT_STREQ(own.GetAt(2)->chronName, "C2n");
    EXPECT_EQ(own.GetAt(2)->age, 2);
    EXPECT_STREQ(other.GetAt(2)->chronName, "C1r");
    EXPECT_EQ(other.GetAt(2)->age, 2);
    EXPECT_EQ(other.GetAt(2)->distance, 10);
  }
}

TEST_F(BlockModelTest, JumpPastTheLastChronFailsAndClosesProgress) {
  AddChron("C0n", 0, 1);
  AddChron("C1r", 1, 2, 40, 0, 5, 90, 3);
  GlobalParameters.Last_Chron = "C0n";
  auto engine = FlatEngine();
  EXPECT_FALSE(engine->GenerateModel());
  ASSERT_EQ(engine->logs.size(), 1u);
  EXPECT_TRUE(engine->logs[0]->done);
  EXPECT_TRUE(engine->logs[0]->deleted);
  EXPECT_EQ(engine->blocks.Count(), 2);  // what was laid before stays
}

TEST_F(BlockModelTest, JumpCountsOfAnySizeFailCleanlyPastTheTimeScale) {
  // A count near the 32-bit limit (a file's 99999999999 reads as 2147483647)
  // overflowed the chron index, and the walk read the time scale at a
  // negative index.
  const std::string flat = WriteGrid("jumps.flt", 100, 100, [](int, int) { return -4000.f; });
  for (int32_t jump : {3, -3, INT32_MAX, INT32_MAX - 1, INT32_MIN, INT32_MIN + 1}) {
    SCOPED_TRACE(jump);
    Reset();
    for (int k = 0; k < 4; ++k) {
      const std::string name = "C" + std::to_string(k) + (k % 2 ? "r" : "n");
      AddChron(name.c_str(), k, k + 1, 40, 0, 5, 90, k == 2 ? jump : 0);
    }
    GlobalParameters.Last_Chron = "C0n";
    auto engine = std::make_unique<TestEngine>(200, 200, EquatorHalf(0, -1, 22, 10), EquatorHalf(0, 1, 22, 10),
                                               OpenGrid(flat, -5, -5, 0.1, 100, 100));
    EXPECT_FALSE(engine->GenerateModel());
    ASSERT_EQ(engine->logs.size(), 1u);
    EXPECT_TRUE(engine->logs[0]->done);
    EXPECT_EQ(engine->blocks.Count(), 4);  // chrons 0 and 1 on both sides
    EXPECT_EQ(engine->ComputeModel(), 1);
  }
}

TEST_F(BlockModelTest, FirstChronStopsOneSideAndProgressFollowsTheLongerSide) {
  Chrons(10, 1, 20);  // 10 km per side and chron
  GlobalParameters.First_ChronR = "C2n";
  auto engine = std::make_unique<TestEngine>(50, 80, EquatorHalf(0, -1, 12, 10), EquatorHalf(0, 1, 12, 10),
                                             FlatGrid(-4000));
  ASSERT_TRUE(engine->GenerateModel());
  EXPECT_EQ(ChronNames(engine->blocks, 1), (std::vector<std::string>{"C0n", "C1r", "C2n"}));
  EXPECT_EQ(ChronNames(engine->blocks, 0).size(), 5u);
  ASSERT_EQ(engine->logs.size(), 1u);
  const ProgressLog& log = *engine->logs[0];
  EXPECT_EQ(log.caption, "Generating Magnetization Model");
  EXPECT_FALSE(log.parented);
  // Measured on the right (80 km > 50 km), which jumps to its end at C2n.
  ASSERT_GE(log.steps.size(), 3u);
  EXPECT_EQ(log.steps[0], (std::pair<int64_t, int64_t>{10, 80}));
  EXPECT_EQ(log.steps[2], (std::pair<int64_t, int64_t>{30, 80}));
  EXPECT_EQ(log.steps[3], (std::pair<int64_t, int64_t>{90, 80}));  // shown as a full gauge
  EXPECT_TRUE(log.done && log.deleted);
  // The walk ended when the left side passed its 50 km.
  EXPECT_EQ(engine->leftBoundaries.Count(), 5);
}

TEST_F(BlockModelTest, MirroredFlowLineGivesMirrorImageBlocks) {
  Chrons(6, 1, 30);
  GlobalParameters.Dip = 70;
  // A basement deepening away from the axis, the same on both sides.
  const std::string path = WriteGrid("deepening.flt", 1000, 1000, [](int col, int) {
    return float(-3000 - 2.0 * std::fabs(col - 500.5) * 1.111985);
  });
  auto engine = std::make_unique<TestEngine>(100, 100, EquatorHalf(0, -1, 12, 10), EquatorHalf(0, 1, 12, 10),
                                             OpenGrid(path, -5.005, -5, 0.01, 1000, 1000));
  ASSERT_TRUE(engine->GenerateModel());
  ASSERT_EQ(engine->blocks.Count(), 12);
  for (int k = 0; k < 12; k += 2) {
    const auto r = Vertices(*engine->blocks.GetAt(k));
    const auto l = Vertices(*engine->blocks.GetAt(k + 1));
    ASSERT_EQ(r.size(), l.size());
    for (size_t v = 0; v < r.size(); ++v) {
      EXPECT_NEAR(l[r.size() - 1 - v].x, -r[v].x, 1e-9);
      EXPECT_NEAR(l[r.size() - 1 - v].z, r[v].z, 1e-9);
    }
    EXPECT_NEAR(engine->blocks.GetAt(k)->inclination, engine->blocks.GetAt(k + 1)->inclination, 1e-12);
  }
  EXPECT_LT(engine->depthMin, -3.1);
  EXPECT_NEAR(engine->depthMax, -3.0, 0.01);
}

TEST_F(BlockModelTest, BasementFailuresFailTheModel) {
  Chrons(3, 1);
  struct Case {
    const char* what;
    std::function<GridDescriptor()> grid;
  } cases[] = {
      // The profile runs off the grid's east edge at half a degree.
      {"outside the grid", [] { return OpenGrid(WriteGrid("small.flt", 100, 1000, [](int, int) { return -4000.f; }),
                                                -0.5, -5, 0.01, 100, 1000); }},
      {"a NODATA cell", [] { return OpenGrid(WriteGrid("nodata.flt", 1000, 1000, [](int c, int) {
                                               return c >= 505 ? -99999.f : -4000.f; }),
                                             -5, -5, 0.01, 1000, 1000); }},
      // The header says 1000 rows but the file stops inside the profile's row 500.
      {"a short grid file", [] { return OpenGrid(WriteGrid("short.flt", 1000, 1000, [](int, int) { return -4000.f; },
                                                           (500 * 1000 + 500) * 4 + 2),
                                                 -5, -5, 0.01, 1000, 1000); }},
  };
  for (auto& c : cases) {
    auto engine = std::make_unique<TestEngine>(100, 100, EquatorHalf(0, -1, 12, 10), EquatorHalf(0, 1, 12, 10),
                                               c.grid());
    EXPECT_FALSE(engine->GenerateModel()) << c.what;
    EXPECT_TRUE(engine->logs.at(0)->done) << c.what;
    double z = 1;
    EXPECT_FALSE(engine->BasementDepthAt(engine->rightHalf, 60, &z)) << c.what;
    EXPECT_EQ(z, 0) << c.what;
  }
}

// A grid that misses part of the profile is found before anything long is
// done, and the model says where: the first Mod_Res step of either half (the
// right first) without a depth. It said only "Bad Time Scale or Basement
// Grid", after the rotation trees and the blocks.
TEST_F(BlockModelTest, WhereTheGridHasNoDepthIsFoundBeforeTheModel) {
  Chrons(12, 1);
  struct Case {
    const char* what;
    double xll;     // degrees; 0.01 degree cells
    int ncols;
    int nodataFrom;  // first NODATA column
    double x;       // km, the first sample without a depth
  } cases[] = {
      // Columns end at 0.495 degrees east, NODATA from 0.045 east, no column
      // west of -0.005: the first whole km beyond.
      {"off the east edge", -0.5, 100, 1000, std::ceil(0.495 * kKmPerDegree)},
      {"a NODATA cell", -5, 1000, 505, std::ceil(0.045 * kKmPerDegree)},
      {"off the west edge", 0, 1000, 1000, -std::ceil(0.005 * kKmPerDegree)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = WriteGrid("gap.flt", c.ncols, 1000, [&](int col, int) {
      return col >= c.nodataFrom ? -99999.f : -4000.f;
    });
    TestEngine engine(100, 100, EquatorHalf(0, -1, 12, 10), EquatorHalf(0, 1, 12, 10),
                      OpenGrid(path, c.xll, -5, 0.01, c.ncols, 1000));
    EXPECT_EQ(engine.ComputeModel(), ModelEngine::kModelNotBuilt);
    EXPECT_TRUE(engine.failure == ModelEngine::Failure::BasementGrid);
    EXPECT_EQ(engine.failureX, c.x);
    EXPECT_TRUE(engine.logs.empty());  // no block was laid
    EXPECT_EQ(engine.blocks.Count(), 0);
  }
  // A time scale without the Last Chron is the time scale's failure.
  const std::string path = WriteGrid("narrow.flt", 1000, 1000, [](int, int) { return -4000.f; });
  GlobalParameters.Last_Chron = "C99n";
  TestEngine unknown(100, 100, EquatorHalf(0, -1, 12, 10), EquatorHalf(0, 1, 12, 10),
                     OpenGrid(path, -5, -5, 0.01, 1000, 1000));
  EXPECT_EQ(unknown.ComputeModel(), ModelEngine::kModelNotBuilt);
  EXPECT_TRUE(unknown.failure == ModelEngine::Failure::TimeScale);
}

// Each block reads the basement a step from its start: at a coarse step the
// read of the last block (from 80 km) lies past the grid, which ends at
// 1.495 degrees east, some 166.24 km. That was told as the grid's failure
// ("Bad Time Scale or Basement Grid") after the rotation trees; it is the
// step's, and the coarsest step that keeps the read on the grid is named
// before anything is read along the step. A step longer than the profile
// (200 km) is refused whatever the grid; the grid here would end its reads.
TEST_F(BlockModelTest, AStepTooCoarseForTheBlocksNamesTheCoarsestThatGivesThem) {
  Chrons(12, 1);
  const std::string path = WriteGrid("short.flt", 650, 1000, [](int, int) { return -4000.f; });
  auto engine = [&] {
    return std::make_unique<TestEngine>(100, 100, EquatorHalf(0, -1, 12, 10), EquatorHalf(0, 1, 12, 10),
                                        OpenGrid(path, -5, -5, 0.01, 650, 1000));
  };
  const double coarsest = RoundDownToThreeDigits(1.495 * kKmPerDegree - 80);
  ASSERT_EQ(coarsest, 86.2);
  for (double res : {150.0, 86.3, 500.0, 51e6}) {
    SCOPED_TRACE(res);
    GlobalParameters.Mod_Res = res;
    auto coarse = engine();
    EXPECT_EQ(coarse->ComputeModel(), ModelEngine::kResolutionTooCoarse);
    EXPECT_TRUE(coarse->failure == ModelEngine::Failure::CoarseResolution);
    EXPECT_EQ(coarse->coarsestResolution, coarsest);
    EXPECT_TRUE(coarse->logs.empty());  // no block laid
  }
  GlobalParameters.Mod_Res = coarsest;
  auto fits = engine();
  EXPECT_EQ(fits->ComputeModel(), ModelEngine::kComplete);
  EXPECT_EQ(fits->blocks.Count(), 10);
  // Without a step that gives the blocks (the grid ends before the profile
  // does) the grid's failure is told, at a step within the profile; beyond
  // the profile the step is refused with the profile's length.
  const std::string shorter = WriteGrid("shorter.flt", 550, 1000, [](int, int) { return -4000.f; });
  for (double res : {150.0, 1000.0}) {
    SCOPED_TRACE(res);
    GlobalParameters.Mod_Res = res;
    TestEngine gap(100, 100, EquatorHalf(0, -1, 12, 10), EquatorHalf(0, 1, 12, 10),
                   OpenGrid(shorter, -5, -5, 0.01, 550, 1000));
    if (res < 200) {
      EXPECT_EQ(gap.ComputeModel(), ModelEngine::kModelNotBuilt);
      EXPECT_TRUE(gap.failure == ModelEngine::Failure::BasementGrid);
    } else {
      EXPECT_EQ(gap.ComputeModel(), ModelEngine::kResolutionTooCoarse);
      EXPECT_EQ(gap.coarsestResolution, 200);
    }
  }
}

// Whether every vertex of `b` lies on or below the basement at its x, its top
// on it, and every bottom vertex below its top vertex. Top vertex i of a
// right block pairs with vertex 2n - 1 - i (n top vertices; a left block is
// mirrored and reversed; a last vertex below the axis makes the count odd).
void ExpectSound(ModelEngine& e, const Block& b, const std::string& where) {
  std::vector<BlockVertex> v = Vertices(b);
  if (b.side == 0) std::reverse(v.begin(), v.end());
  const size_t n = (v.size() - v.size() % 2) / 2;
  ASSERT_GE(n, 2u) << where;
  for (size_t k = 0; k < v.size(); ++k) {
    double basement = 0;
    ASSERT_TRUE(e.BasementDepthAt(b.side ? e.rightHalf : e.leftHalf, std::fabs(v[k].x), &basement))
        << where << " vertex " << k << " at " << v[k].x;
    if (k < n)
      EXPECT_EQ(v[k].z, basement) << where << " top vertex " << k;
    else
      EXPECT_LE(v[k].z, basement) << where << " vertex " << k << " at x " << v[k].x;
  }
  for (size_t i = 0; i < n; ++i) EXPECT_LT(v[2 * n - 1 - i].z, v[i].z) << where << " pair " << i;
}

TEST_F(BlockModelTest, WallParallelToTheBasementGivesASoundBlock) {
  // A basement falling 1 km per km under walls dipping 45 degrees: the wall
  // never meets the layer's bottom (the block failed, and the model with it);
  // the block takes another offset instead of infinities.
  Chrons(2, 1);
  GlobalParameters.Dip = 45;
  const double cell = 1 / kKmPerDegree;
  const std::string path = WriteGrid("steep.flt", 400, 3, [](int col, int) { return float(-1000.0 * (col - 200)); });
  auto engine = std::make_unique<TestEngine>(100, 100, EquatorHalf(0, -1, 12, 10), EquatorHalf(0, 1, 12, 10),
                                             OpenGrid(path, -200 * cell, -1.5 * cell, cell, 400, 3));
  for (double dip : {45.0, 60.0}) {
    GlobalParameters.Dip = dip;
    std::unique_ptr<Block> b(engine->MakeBlock(engine->rightHalf, engine->chronParams.First(), 10, 10, 5, 90, 0, 1));
    ASSERT_TRUE(b);
    ExpectSound(*engine, *b, "dip " + std::to_string(dip));
  }
}

// On a rough basement the slope at a block's start is steep, and the wall's
// offset cos(dip) Thickness / sin(dip + slope) grew without bound or turned
// negative: blocks reached kilometres above the sea floor, or their bottom
// lay above their top. A rough grid of 0.005 degree cells, each 200 m above
// or below -3.5 km, over a table of dips and resolutions.
TEST_F(BlockModelTest, BlocksOnARoughBasementStayBelowItAtAnyDipAndResolution) {
  Chrons(12, 1);
  std::mt19937 random(49);
  std::vector<float> cells(600);
  for (float& c : cells) c = random() % 2 ? -3300.f : -3700.f;
  const std::string path = WriteGrid("rough.flt", 600, 3, [&](int col, int) { return cells[size_t(col)]; });
  for (double dip : {5.0, 10.0, 20.0, 30.0, 45.0, 60.0, 80.0, 90.0}) {
    for (double res : {0.1, 0.25, 0.5, 1.0, 2.5}) {
      const std::string where = "dip " + std::to_string(dip) + " Mod_Res " + std::to_string(res);
      GlobalParameters.Dip = dip;
      GlobalParameters.Mod_Res = res;
      TestEngine engine(150, 150, EquatorHalf(0, -1, 17, 10), EquatorHalf(0, 1, 17, 10),
                        OpenGrid(path, -1.5, -0.0075, 0.005, 600, 3));
      ASSERT_TRUE(engine.GenerateModel()) << where;
      ASSERT_GE(engine.blocks.Count(), 16) << where;
      for (auto* n = engine.blocks.head; n; n = n->next)
        ExpectSound(engine, *n->data, where + " " + n->data->chronName + (n->data->side ? " right" : " left"));
      // Walls and bottoms along their length, not only at their ends.
      const BlockOutlines outlines = CheckBlockOutlines(engine.blocks);
      EXPECT_TRUE(outlines.above.empty()) << where << ": " << outlines.above.size() << " samples, first "
                                          << outlines.above.front();
    }
  }
  // Where the basement's slope allows, the wall keeps the offset of its dip:
  // a flat grid gives the blocks of the flat case.
  GlobalParameters.Dip = 60;
  GlobalParameters.Mod_Res = 1;
  auto flat = FlatEngine();
  std::unique_ptr<Block> b(flat->MakeBlock(flat->rightHalf, flat->chronParams.First(), 10, 10, 5, 90, 0, 1));
  ASSERT_TRUE(b);
  EXPECT_NEAR(Vertices(*b)[11].x, 20 + 0.5 / std::tan(60 * geo::kDegree), 1e-9);
}

// A wall at a low dip reaches past the next block, under samples of the
// block after it that fall between the Mod_Res steps from its own end. C0n
// (0 to 20 km) has walls 5.7 km wide at Dip 5, past C0r (20 to 20.5 km) to
// under C1n, whose sample at 21.5 km lies in a trough 300 m deep, one cell
// that neither 21 nor 22 km reaches: the wall passed 0.17 km above it.
TEST_F(BlockModelTest, AWallStaysBelowTheSamplesOfTheBlocksBeyondTheNext) {
  auto engine = EngineOverATrough<TestEngine>();
  ASSERT_NE(TroughColumn(kTroughKm), TroughColumn(21));
  ASSERT_NE(TroughColumn(kTroughKm), TroughColumn(22));
  ASSERT_TRUE(engine->GenerateModel());
  const BlockOutlines outlines = CheckBlockOutlines(engine->blocks);
  EXPECT_TRUE(outlines.above.empty()) << outlines.above.size() << " samples, first " << outlines.above.front();
  EXPECT_GT(outlines.dippingWalls, 0);  // the left side's, over a flat basement
}

TEST_F(BlockModelTest, UnknownLastChronOrZeroWidthFails) {
  Chrons(3, 1);
  GlobalParameters.Last_Chron = "C9n";
  auto engine = FlatEngine();
  EXPECT_FALSE(engine->GenerateModel());
  EXPECT_TRUE(engine->logs.empty());  // no progress shown
  GlobalParameters.Last_Chron = "C0n";
  engine->chronParams.GetAt(1)->velocity = 0;
  EXPECT_FALSE(engine->GenerateModel());
}

TEST_F(BlockModelTest, StepsThatNeverEndFailInsteadOfHanging) {
  // A Mod_Res of 0 from a project file sampled a block, and the anomaly, for
  // ever; an obliquity of 0 gave a block of infinite extent. A tiny Mod_Res
  // passed the test for a positive step as well: 1e-300 does not advance x, and 0.0008 km over a profile of 2000 km asks for 2.5 million
  // samples; both ran for minutes with memory growing. Such steps fail the
  // model and the anomaly, and a block that would need them fails on its own.
  Chrons(3, 1);
  auto engine = FlatEngine();
  for (double res : {0.0, -1.0, 1e-300, 0.0008, std::nan("")}) {
    SCOPED_TRACE(res);
    GlobalParameters.Mod_Res = res;
    engine->DiscardModel();
    engine->leftLength = engine->rightLength = engine->xMax = 1000;
    engine->xMin = -1000;
    EXPECT_FALSE(engine->GenerateModel());
    EXPECT_TRUE(engine->logs.back()->done);
    EXPECT_FALSE(engine->CalcAnomalies());
    EXPECT_EQ(engine->modelCurve.Count(), 0);
    std::unique_ptr<Block> b(engine->MakeBlock(engine->rightHalf, engine->chronParams.First(), 10, 1000, 5, 90, 0, 1));
    EXPECT_FALSE(b);
  }
  // Far out along the half, a step below half the spacing of doubles there
  // leaves x where it is: 1e9 km (a whole number of turns, so back over the
  // grid) plus 5e-8 km is 1e9 km.
  GlobalParameters.Mod_Res = 5e-8;
  const double turns = 25000 * 360 * kKmPerDegree;
  std::unique_ptr<Block> stuck(engine->MakeBlock(engine->rightHalf, engine->chronParams.First(), turns, 0.01, 5, 90, 0, 1));
  EXPECT_FALSE(stuck);

  // When only the anomaly cannot be sampled, the resolution is refused before
  // the anomaly starts, with the finest step that samples the 1e7 + 200 km
  // in kMaxSamples steps, to three digits.
  GlobalParameters.Mod_Res = 1;
  engine->leftLength = engine->rightLength = 200;
  engine->DiscardModel();
  engine->xMin = -1e7;
  EXPECT_EQ(engine->ComputeModel(), ModelEngine::kResolutionTooFine);
  EXPECT_EQ(engine->modelCurve.Count(), 0);
  EXPECT_TRUE(engine->failure == ModelEngine::Failure::Resolution);
  EXPECT_NEAR(engine->finestResolution, 10.1, 1e-12);
  EXPECT_EQ(GlobalParameters.Mod_Res, 1);

  engine->xMin = -200;
  engine->xMax = 200;
  engine->DiscardModel();
  engine->chronParams.GetAt(0)->obliquity = 0;
  EXPECT_FALSE(engine->GenerateModel());
  EXPECT_EQ(engine->blocks.Count(), 0);
}

TEST_F(BlockModelTest, VisibilityAndSelectionAfterARebuild) {
  Chrons(30, 1);
  auto engine = FlatEngine(100);
  for (int32_t i : {0, 3, 500, -1}) engine->selection.Append(new int32_t(i));
  ASSERT_TRUE(engine->GenerateModel());
  ASSERT_EQ(engine->selection.Count(), 2);
  EXPECT_EQ(*engine->selection.GetAt(0), 0);
  EXPECT_EQ(*engine->selection.GetAt(1), 3);
  // Blocks begin every 20 km; the one starting at 100 km (the profile's end) is not visible.
  for (auto* n = engine->blocks.head; n; n = n->next)
    EXPECT_EQ(n->data->visible, n->data->start < 100 ? 1 : 0) << n->data->start;
}

TEST_F(BlockModelTest, AgeAtDistance) {
  Chrons(1, 1);
  auto engine = FlatEngine();
  List<Boundary> b;
  auto add = [&](double d, double age) { b.Append(new Boundary{"x", d, age}); };
  EXPECT_EQ(engine->AgeAtDistance(&b, 5), -1);
  add(0, 0);
  EXPECT_EQ(engine->AgeAtDistance(&b, 5), -1);
  add(20, 1);
  add(20, 3);  // a ridge jump's pair at one distance
  add(40, 4);
  EXPECT_DOUBLE_EQ(engine->AgeAtDistance(&b, 10), 0.5);
  EXPECT_DOUBLE_EQ(engine->AgeAtDistance(&b, 0), 0);
  EXPECT_DOUBLE_EQ(engine->AgeAtDistance(&b, 20), 1);   // at a boundary: its age
  EXPECT_DOUBLE_EQ(engine->AgeAtDistance(&b, 30), 3.5);
  EXPECT_DOUBLE_EQ(engine->AgeAtDistance(&b, 60), 5);   // extrapolated with the last two
  b.Clear();
  add(0, 0);
  add(0, 2);  // equal distances at the end: no division by zero
  EXPECT_DOUBLE_EQ(engine->AgeAtDistance(&b, 5), 0);
  b.Clear();
}

}  // namespace
