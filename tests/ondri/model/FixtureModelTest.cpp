// A whole model from files: time scale, spreading model, basement grid with
// its header and a flow line, read by the data layer's readers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ondri/data/LayerData.h"
#include "platform/io/File.h"
#include "tests/ondri/model/ModelTestSupport.h"

using namespace modeltest;

namespace {

const std::string kDir = std::string(SUITE_FIXTURES) + "/model/";

// The half from node `origin` toward the end (step +1) or the start (-1) of
// FlowLineList, with cumulative great-circle distances.
List<FlowLineHalfNode>* HalfFrom(int origin, int step, double* length) {
  auto* half = new List<FlowLineHalfNode>;
  double d = 0;
  LonLatPoint prev = *FlowLineList.GetAt(origin);
  for (int k = origin; k >= 0 && k < FlowLineList.Count(); k += step) {
    const LonLatPoint p = *FlowLineList.GetAt(k);
    d += GreatCircleDistance(prev, p);
    half->Append(new FlowLineHalfNode{p.x, p.y, d});
    prev = p;
  }
  *length = d;
  return half;
}

class FixtureModelTest : public ModelTest {
 protected:
  void TearDown() override {
    FlowLineList.Clear();
    ModelTest::TearDown();
  }
};

TEST_F(FixtureModelTest, ModelAndAnomalyFromFiles) {
  LayerData project("", true);
  io::File file;
  ASSERT_TRUE(file.OpenRead(kDir + "timescale.txt"));
  ASSERT_TRUE(project.ReadTimeScale(file));
  ASSERT_TRUE(file.OpenRead(kDir + "spreading.md"));
  ASSERT_TRUE(project.ReadVelocityModelFile(file));
  ASSERT_TRUE(file.OpenRead(kDir + "flowline.xy"));
  ASSERT_TRUE(project.ReadXyFlowLine(file));
  file.Close();
  ASSERT_EQ(TimeScaleList.Count(), 24);
  ASSERT_EQ(VelocityModelList.Count(), 24);
  ASSERT_EQ(FlowLineList.Count(), 7);

  std::string header = kDir + "basement.flt";
  List<LayerData::ConfigKey> keys;
  ASSERT_TRUE(project.ReadHdrFile(header, keys));
  auto value = [&](const char* key) { return std::atof(project.FindConfigValue(key, keys)); };
  GridDescriptor grid;
  grid.file = new FloatGridReader;
  grid.xllcorner = value("xllcorner");
  grid.yllcorner = value("yllcorner");
  grid.cellsize = value("cellsize");
  grid.NODATA_value = value("NODATA_value");
  grid.ncols = static_cast<int32_t>(value("ncols"));
  grid.nrows = static_cast<int32_t>(value("nrows"));
  keys.Clear();
  ASSERT_TRUE(grid.file->Open(kDir + "basement.flt", grid.ncols, grid.nrows));

  GlobalParameters.Last_Chron = "C1n";
  GlobalParameters.Dip = 60;
  GlobalParameters.I = 30;
  double leftLength, rightLength;
  List<FlowLineHalfNode>* left = HalfFrom(3, -1, &leftLength);
  List<FlowLineHalfNode>* right = HalfFrom(3, 1, &rightLength);
  TestEngine engine(leftLength, rightLength, left, right, grid);
  ASSERT_EQ(engine.ComputeModel(), 0);

  // 24 chrons of 0 to 6.033 Ma at 22 (right) and 18 (left) km/Myr fit into
  // both halves of about 135 km.
  EXPECT_NEAR(rightLength, 134.93, 0.01);
  EXPECT_EQ(ChronNames(engine.blocks, 1).front(), "C1n");
  EXPECT_EQ(ChronNames(engine.blocks, 0).size(), 24u);
  EXPECT_EQ(ChronNames(engine.blocks, 1).size(), 24u);
  EXPECT_NEAR(engine.leftBoundaries.Last()->distance, 5.235 * 18, 1e-9);
  EXPECT_NEAR(engine.rightBoundaries.Last()->distance, 5.235 * 22, 1e-9);
  // The basement read along the profile: about -2.8 km at the axis, deeper outward.
  EXPECT_GT(engine.depthMax, -2.95);
  EXPECT_LT(engine.depthMin, -3.7);

  const int samples = engine.modelCurve.Count();
  EXPECT_EQ(samples, static_cast<int>(std::floor(rightLength + leftLength)) + 1);
  double peak = 0;
  for (auto* p = engine.modelCurve.head; p; p = p->next) {
    ASSERT_TRUE(std::isfinite(p->data->value)) << p->data->x;
    peak = std::max(peak, std::fabs(p->data->value));
  }
  EXPECT_GT(peak, 20);
  EXPECT_NEAR(engine.AgeAtDistance(&engine.rightBoundaries, 22 * 0.781), 0.781, 1e-9);
  ASSERT_EQ(engine.logs.size(), 2u);
  EXPECT_EQ(engine.logs[0]->caption, "Generating Magnetization Model");
  EXPECT_EQ(engine.logs[1]->caption, "Calculating Model Anomalies");
}

}  // namespace
