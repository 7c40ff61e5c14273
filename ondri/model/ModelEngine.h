#pragma once
// ModelEngine: the forward model of the modelling window without the window.
// It holds the model (chron boundaries and magnetized blocks of both flow-line
// halves, their remanence and strike, the model anomaly) and computes it from
// the process-wide time scale and global parameters, the window's own copy of
// the spreading model and the open basement grid. The window class derives
// from it and supplies the progress display by overriding CreateProgress.
//
// Units: distances and thicknesses km, grid depths metres scaled by 0.001,
// positions, obliquities and dips degrees, block angles radians,
// magnetization A/m, anomalies nT. Profile x is signed: the right half
// positive, the left half negative (see ModelRecords.h).
#include <cstdint>

#include "containers/List.h"
#include "ondri/data/Records.h"
#include "ondri/model/ModelRecords.h"
#include "ondri/model/RotTree.h"

namespace io {
class File;
}
class Progress;

class ModelEngine {
 public:
  // Takes ownership of both halves and of the grid file of `basement`; copies
  // the project's spreading model (VelocityModelList) into chronParams (none
  // of it when memory runs out, which fails GenerateModel).
  ModelEngine(double leftLength, double rightLength, List<FlowLineHalfNode>* leftHalf,
              List<FlowLineHalfNode>* rightHalf, const GridDescriptor& basement);
  virtual ~ModelEngine();
  ModelEngine(const ModelEngine&) = delete;
  ModelEngine& operator=(const ModelEngine&) = delete;

  // ---- the model ----
  double xMax = 0;            // km, right end of the profile = rightLength
  double xMin = 0;            // km, left end = -leftLength
  double depthMin = 0;        // km, smallest basement elevation read, never above 0
  double depthMax = -20000;   // km, largest basement elevation read
  double rightLength = 0;     // km
  double leftLength = 0;      // km
  // One of the states below.
  int32_t state = 0;
  static constexpr int32_t kComplete = 0;
  static constexpr int32_t kModelNotBuilt = 1;        // the magnetization model cannot be built
  static constexpr int32_t kDataOffFlowLine = 2;      // a measured datum is off the flow line
  static constexpr int32_t kRotationModelFailed = 3;  // the paleomagnetic rotation model failed
  static constexpr int32_t kAnomalyFailed = 4;        // the anomaly cannot be computed
  List<ChronParams> chronParams;     // one per time-scale chron, time-scale order
  List<Boundary> rightBoundaries;    // in the order laid
  List<Boundary> leftBoundaries;
  List<Block> blocks;                // in the order laid
  List<ProfilePoint> modelCurve;     // the model anomaly, increasing x
  List<RotTree> rotTrees;            // one per chron from Last_Chron on, with a rotation model
  List<int32_t> selection;           // indices into blocks
  List<FlowLineHalfNode>* rightHalf = nullptr;  // owned
  List<FlowLineHalfNode>* leftHalf = nullptr;   // owned
  GridDescriptor basementGrid;                  // its file is owned

  // Runs the model computation of the window's construction from the
  // rotation trees on: rotation trees when RotModel is set
  // (kRotationModelFailed when the file cannot be opened or the trees fail),
  // the blocks (kModelNotBuilt on failure), the anomaly (kAnomalyFailed on
  // failure); kComplete when complete. Returns the state.
  int32_t ComputeModel();
  // Frees the blocks, the model curve and both boundary lists before a rebuild.
  void DiscardModel();

  // Lays the boundaries and blocks of both sides; false when the model cannot
  // be built (what was appended before the failure stays in the lists), also
  // when Mod_Res cannot sample both halves (SamplesFit) or a ridge jump
  // reaches past the last chron.
  bool GenerateModel();
  // One block on one side from `start` km (along its half) and `width` km
  // across the isochrons; null when it cannot be built (also when Mod_Res
  // cannot sample it or does not advance x there, the obliquity gives no
  // finite extent, or memory runs out).
  Block* MakeBlock(List<FlowLineHalfNode>* half, const ChronParams* params, double start, double width,
                   double magnetization, double obliquity, uint8_t polarity, uint8_t side);
  // Basement elevation (km) under the point at `distance` along the half.
  // False with z = 0 when the point is outside the grid, the cell is
  // NODATA_value or the cell cannot be read (a short or failed read).
  bool BasementDepthAt(List<FlowLineHalfNode>* half, double distance, double* z);
  // Drops selection entries whose index is no longer a block.
  void PruneSelection();
  // Age (Ma, absolute) at a distance from the axis on one side, interpolated
  // between the boundaries and extrapolated beyond the last two; -1 with fewer
  // than two boundaries; two boundaries at the same distance give the lower
  // one's age.
  double AgeAtDistance(List<Boundary>* boundaries, double distance);

  // Fills rotTrees from the open rotation model, one tree per chron from
  // Last_Chron on, at the chron's mid-age. False when a tree cannot be built.
  bool BuildRotationTrees(io::File& file);
  // Block::centerX, present position, inclination and declination.
  bool ComputeBlockMagnetization(Block* block);
  // Block::strikeAngle from the flow-line direction at the block, taken
  // toward growing profile x on both sides.
  bool ComputeBlockStrike(Block* block);

  // Fills modelCurve every Mod_Res km from xMin to xMax. False, with no
  // sample left in the curve, when Mod_Res cannot sample the profile
  // (SamplesFit) or memory runs out (the curve is never cut short).
  bool CalcAnomalies();

  // Samples at most, in one block or along the whole profile: far beyond any
  // real model (a 3000 km profile every 10 m), and a bound on the memory a
  // step read from a project file may claim.
  static constexpr int64_t kMaxSamples = 1000000;
  // True when `step` is positive and `length` / `step` is at most kMaxSamples.
  static bool SamplesFit(double length, double step);

  // Distance (km) of the point along the half, negated when negate is 1; false
  // when the point lies beyond the half's ends or off the segment nearest it.
  bool DistanceAlongFlowLine(List<FlowLineHalfNode>* half, const LonLatPoint& p, double* distance,
                             uint8_t negate);

 protected:
  // A shown progress display for one computation, or null for none. parented:
  // whether it belongs to the modelling window (else it has no parent).
  virtual Progress* CreateProgress(bool parented, const char* caption);
};
