// Block remanence (axial dipole and rotated paleopoles), strike, and the
// rotation trees read from a rotation model.
#include <gtest/gtest.h>

#include <fstream>

#include "kinematics/Constants.h"
#include "ondri/model/BlockField.h"
#include "platform/io/File.h"
#include "tests/ondri/model/ModelTestSupport.h"

using namespace modeltest;

namespace {

using geo::kPi;
constexpr double kRad = geo::kDegree;

class RemanenceTest : public ModelTest {
 protected:
  // A block whose centre is the origin of both halves.
  static std::unique_ptr<Block> BlockAtOrigin(uint8_t polarity, uint8_t side = 1) {
    auto b = std::make_unique<Block>();
    CopyChronName(b->chronName, "C0n");
    b->polarity = polarity;
    b->side = side;
    b->vertices.Append(new BlockVertex{-1, -4});
    b->vertices.Append(new BlockVertex{1, -4});
    return b;
  }
  static std::unique_ptr<ModelEngine> EngineAt(double lat, double lon) {
    return std::make_unique<ModelEngine>(50, 50, MeridianHalf(lon, lat, -1, 6, 10), MeridianHalf(lon, lat, 1, 6, 10),
                                         GridDescriptor{});
  }
  static std::string WriteText(const std::string& name, const std::string& text) {
    const auto path = (TestTempDir("remanence") / name).string();
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(RemanenceTest, AxialDipoleWithoutRotationModel) {
  struct Case {
    double lat;
    uint8_t polarity;
    double inclination, declination;  // degrees
  } cases[] = {
      {30, 0, 49.1066054, 0}, {30, 1, -49.1066054, 180}, {0, 0, 0, 0}, {90, 0, 90, 0}, {-30, 0, -49.1066054, 0},
  };
  for (const Case& c : cases) {
    auto engine = EngineAt(c.lat, 20);
    auto b = BlockAtOrigin(c.polarity);
    ASSERT_TRUE(engine->ComputeBlockMagnetization(b.get()));
    EXPECT_NEAR(b->inclination / kRad, c.inclination, 1e-6) << c.lat << " " << int(c.polarity);
    EXPECT_NEAR(b->declination / kRad, c.declination, 1e-9) << c.lat;
    EXPECT_NEAR(b->latitude, c.lat, 1e-9);
    EXPECT_EQ(b->centerX, 0);
  }
}

TEST_F(RemanenceTest, RotationAboutTheSiteTurnsTheDeclination) {
  Chrons(3, 1);
  const double alpha = 25;
  // Plate 1 relative to the anchor 0 is rotated about the block's own site (20 N, 10 E).
  const std::string path = WriteText("site_pole.rot", "1 0.0 20.0 10.0 25.0 0\n");
  GlobalParameters.RotModel = path;
  GlobalParameters.PosOffsetPlateId = 1;
  GlobalParameters.NegOffsetPlateId = 1;
  auto engine = EngineAt(20, 10);
  io::File file;
  ASSERT_TRUE(file.OpenRead(path));
  ASSERT_TRUE(engine->BuildRotationTrees(file));
  ASSERT_EQ(engine->rotTrees.Count(), 3);
  EXPECT_STREQ(engine->rotTrees.GetAt(2)->chronName, "C2n");

  const double dipole = std::atan(2 * std::tan(20 * kRad));
  auto normal = BlockAtOrigin(0);
  ASSERT_TRUE(engine->ComputeBlockMagnetization(normal.get()));
  EXPECT_NEAR(normal->declination / kRad, alpha, 1e-7);
  EXPECT_NEAR(normal->inclination, dipole, 1e-9);
  auto reversed = BlockAtOrigin(1);
  ASSERT_TRUE(engine->ComputeBlockMagnetization(reversed.get()));
  EXPECT_NEAR(reversed->declination / kRad, alpha + 180, 1e-7);
  EXPECT_NEAR(reversed->inclination, -dipole, 1e-9);

  // A chron without a tree, or a plate outside the tree, has no remanence.
  CopyChronName(normal->chronName, "C7n");
  EXPECT_FALSE(engine->ComputeBlockMagnetization(normal.get()));
  GlobalParameters.PosOffsetPlateId = 5;
  EXPECT_FALSE(engine->ComputeBlockMagnetization(reversed.get()));
}

TEST_F(RemanenceTest, BlockOnTheAnchorPlateKeepsItsPresentField) {
  // The anchor plate is the tree's root: it does not move, so its blocks take
  // the identity rotation rather than failing the model.
  Chrons(3, 1);
  for (int32_t anchor : {0, 701}) {
    GlobalParameters.RotModel =
        WriteText("anchor.rot", "1 0.0 20.0 10.0 25.0 " + std::to_string(anchor) + "\n");
    GlobalParameters.PosOffsetPlateId = 1;
    GlobalParameters.NegOffsetPlateId = anchor;
    auto engine = std::make_unique<TestEngine>(40, 40, MeridianHalf(0, 3, -1, 6, 10),
                                               MeridianHalf(0, 3, 1, 6, 10), FlatGrid(-4000));
    ASSERT_EQ(engine->ComputeModel(), 0) << anchor;
    int left = 0;
    for (auto* n = engine->blocks.head; n; n = n->next) {
      const Block& b = *n->data;
      if (b.side != 0) continue;
      ++left;
      const double lat = b.latitude * kRad;
      const double dipole = std::atan(2 * std::tan(lat));
      EXPECT_NEAR(std::remainder(b.declination - (b.polarity ? kPi : 0), 2 * kPi), 0, 1e-7) << anchor;
      EXPECT_NEAR(b.inclination, b.polarity ? -dipole : dipole, 1e-9) << anchor;
    }
    EXPECT_EQ(left, 2) << anchor;
    // A plate that is neither in the tree nor its anchor still fails.
    GlobalParameters.NegOffsetPlateId = 5;
    engine->DiscardModel();
    EXPECT_FALSE(engine->GenerateModel()) << anchor;
  }
}

TEST_F(RemanenceTest, ZeroRotationKeepsTheAxialDipole) {
  Chrons(2, 1);
  GlobalParameters.RotModel = WriteText("zero.rot", "1 0.0 50.0 10.0 0.0 0\n");
  GlobalParameters.PosOffsetPlateId = 1;
  auto engine = EngineAt(30, 10);
  io::File file;
  ASSERT_TRUE(file.OpenRead(GlobalParameters.RotModel));
  ASSERT_TRUE(engine->BuildRotationTrees(file));
  auto normal = BlockAtOrigin(0), reversed = BlockAtOrigin(1);
  ASSERT_TRUE(engine->ComputeBlockMagnetization(normal.get()));
  ASSERT_TRUE(engine->ComputeBlockMagnetization(reversed.get()));
  EXPECT_NEAR(normal->declination, 0, 1e-9);
  EXPECT_NEAR(reversed->declination, kPi, 1e-9);
  EXPECT_NEAR(normal->inclination / kRad, 49.1066054, 1e-6);
}

TEST_F(RemanenceTest, SiteAtTheSouthPoleIsGuarded) {
  // A rotated site at the south pole: the declination's denominator is 0 there.
  Chrons(1, 1);
  GlobalParameters.RotModel = WriteText("south.rot", "1 0.0 0.0 90.0 120.0 0\n");
  GlobalParameters.PosOffsetPlateId = 1;
  auto engine = EngineAt(30, 0);  // (30 N, 0) turned 120 degrees about (0, 90 E) reaches the south pole
  io::File file;
  ASSERT_TRUE(file.OpenRead(GlobalParameters.RotModel));
  ASSERT_TRUE(engine->BuildRotationTrees(file));
  auto b = BlockAtOrigin(0);
  ASSERT_TRUE(engine->ComputeBlockMagnetization(b.get()));
  EXPECT_TRUE(std::isfinite(b->declination));
  EXPECT_NEAR(b->inclination, -kPi / 2, 1e-6);
}

TEST_F(RemanenceTest, BadRotationModelEndsInState3) {
  Chrons(2, 1);
  auto engine = FlatEngine();
  GlobalParameters.RotModel = "/nonexistent/model.rot";
  EXPECT_EQ(engine->ComputeModel(), 3);
  // Two plates fixed to each other: no anchor plate.
  GlobalParameters.RotModel = WriteText("circuit.rot", "1 0.0 10.0 10.0 5.0 2\n2 0.0 10.0 10.0 5.0 1\n");
  auto second = FlatEngine();
  EXPECT_EQ(second->ComputeModel(), 3);
  ASSERT_FALSE(second->logs.empty());
  EXPECT_EQ(second->logs[0]->caption, "Building Rotation Trees");
  EXPECT_TRUE(second->logs[0]->done && second->logs[0]->deleted);
  EXPECT_EQ(second->blocks.Count(), 0);
}

TEST_F(RemanenceTest, StrikeFollowsTheProfileDirectionOnBothSides) {
  // Profile x grows northward along the whole meridian (the left half runs
  // south of the axis), so on both sides the section's x axis points north
  // and the isochrons strike east: equal strike angles on both sides.
  Chrons(4, 1);
  auto engine = std::make_unique<TestEngine>(80, 80, MeridianHalf(0, 0, -1, 12, 10), MeridianHalf(0, 0, 1, 12, 10),
                                             FlatGrid(-4000));
  ASSERT_TRUE(engine->GenerateModel());
  ASSERT_EQ(engine->blocks.Count(), 8);
  for (int k = 0; k < 8; k += 2) {
    const Block* r = engine->blocks.GetAt(k);
    const Block* l = engine->blocks.GetAt(k + 1);
    // Half a model step is a short base for the azimuth: a few 1e-5 rad of rounding.
    EXPECT_NEAR(std::remainder(r->strikeAngle - l->strikeAngle, 2 * kPi), 0, 1e-3);
    // Strike azimuth 90 degrees: declination - 90 degrees + 180 degrees.
    EXPECT_NEAR(std::remainder(r->strikeAngle - (r->declination + kPi / 2), 2 * kPi), 0, 1e-3);
  }
  // The same block on either side of the axis gives the same anomaly, moved
  // along the profile: with one section direction for the whole profile a
  // 2-D body's field does not depend on which side it lies. (Strikes
  // differing by pi would give the mirror image of the curve instead.)
  GlobalParameters.Dip = 90;
  std::unique_ptr<Block> right(engine->MakeBlock(engine->rightHalf, engine->chronParams.First(), 10, 10, 5, 90, 0, 1));
  std::unique_ptr<Block> left(engine->MakeBlock(engine->leftHalf, engine->chronParams.First(), 10, 10, 5, 90, 0, 0));
  ASSERT_TRUE(right && left);
  // The same remanence for both (their latitudes differ a little).
  right->inclination = left->inclination = 0.8;
  const double cI = std::cos(45 * kRad), sI = std::sin(45 * kRad);
  auto anomaly = [&](const Block& b, double x) {
    FieldSum f;
    AddBlockField(b, x, 0, 1e9, f);
    return cI * f.X + sI * f.Z;
  };
  double asymmetry = 0;
  for (double x = -60; x <= 30; x += 1.5) {
    EXPECT_NEAR(anomaly(*left, x), anomaly(*right, x + 30), 0.01) << x;
    asymmetry = std::max(asymmetry, std::fabs(anomaly(*right, 15 + x) - anomaly(*right, 15 - x)));
  }
  EXPECT_GT(asymmetry, 10);  // the curve is skewed: a mirror image would not match

  // Obliquity turns the strike away from the perpendicular by its complement.
  engine->DiscardModel();
  engine->chronParams.GetAt(0)->obliquity = 60;
  ASSERT_TRUE(engine->GenerateModel());
  const Block* r = engine->blocks.GetAt(0);
  EXPECT_NEAR(std::remainder(r->strikeAngle - (r->declination - 60 * kRad + kPi), 2 * kPi), 0, 1e-3);
}

}  // namespace
