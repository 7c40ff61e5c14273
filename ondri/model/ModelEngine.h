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
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
  static constexpr int32_t kResolutionTooFine = 5;    // Mod_Res cannot sample the profile, or asks too much work
  static constexpr int32_t kResolutionTooCoarse = 6;  // Mod_Res is longer than the profile, or too long for its blocks
  // What the last failed build found, for the message that tells it: the
  // time scale (with its spreading model) or the basement grid that could
  // not give the blocks, or a resolution too fine or too coarse.
  enum class Failure : uint8_t { None, TimeScale, BasementGrid, Resolution, CoarseResolution };
  Failure failure = Failure::None;
  double failureX = 0;          // BasementGrid: signed km along the profile where the grid has no depth
  double finestResolution = 0;  // Resolution: the finest Mod_Res (km) the profile allows; 0 for none
  double coarsestResolution = 0;  // CoarseResolution: the coarsest Mod_Res (km) the profile allows
  std::string rotationError;     // kRotationModelFailed: the rotation file's bad line and field, or its lines not read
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
  // rotation trees on: kResolutionTooFine before anything when Mod_Res cannot
  // sample the profile, kResolutionTooCoarse when it is longer than the
  // profile; kModelNotBuilt when the basement grid has no depth somewhere
  // along the profile (BasementCovers), kResolutionTooFine when the anomaly
  // would be more work than kMaxAnomalyWork and kResolutionTooCoarse when
  // the blocks cannot be made at Mod_Res but can at a finer step
  // (PredictedWork), before anything long is done; rotation trees when
  // RotModel is set (kRotationModelFailed when the file cannot be opened or
  // the trees fail), the blocks (kModelNotBuilt on failure), the anomaly
  // (kAnomalyFailed on failure, kResolutionTooFine when the blocks ask more
  // work than counted); kComplete when complete. Returns the state.
  int32_t ComputeModel();
  // Frees the blocks, the model curve and both boundary lists before a rebuild.
  void DiscardModel();

  // Lays the boundaries and blocks of both sides; false when the model cannot
  // be built (what was appended before the failure stays in the lists), also
  // when Mod_Res cannot sample both halves (SamplesFit) or a ridge jump
  // reaches past the last chron. Once both sides are laid, a block whose
  // walls or bottom rise above the tops of the blocks after it (a wall at a
  // low dip reaches under several) is made again against those tops.
  bool GenerateModel();
  // One block on one side from `start` km (along its half) and `width` km
  // across the isochrons; null when it cannot be built (also when Mod_Res
  // cannot sample it or does not advance x there, the obliquity gives no
  // finite extent, or memory runs out). The block is sound: its top on the
  // basement, every bottom vertex below its top vertex and on or below the
  // basement at its own x, and its walls and bottom on or below the basement
  // at every Mod_Res step they cross (its own samples, then those every
  // Mod_Res km from its end, or the tops of the blocks after it while
  // GenerateModel gives them). Its walls dip at Dip over the basement's slope
  // at the start where that offset gives such a block, else over a level
  // basement, else they are vertical (and the block's wallsVertical is 1
  // when Dip is not 90).
  Block* MakeBlock(List<FlowLineHalfNode>* half, const ChronParams* params, double start, double width,
                   double magnetization, double obliquity, uint8_t polarity, uint8_t side);
  // Basement elevation (km) under the point at `distance` along the half.
  // False with z = 0 when the point is outside the grid, the cell is
  // NODATA_value or the cell cannot be read (a short or failed read).
  bool BasementDepthAt(List<FlowLineHalfNode>* half, double distance, double* z);
  // The cell (row x ncols + col) of the grid under p (degrees), or -1
  // outside the grid.
  static int64_t GridCell(const GridDescriptor& g, const LonLatPoint& p);
  // The elevation (km) the grid gives at p (degrees) by the float-grid cell
  // rule; false, z untouched, where BasementDepthAt gives none.
  static bool GridElevation(const GridDescriptor& g, const LonLatPoint& p, double* z);
  // Whether the grid puts the basement above sea level (elevation > 0) at
  // every node of both halves where it gives one, and gives one somewhere:
  // what a grid of depths, positive down, looks like read as elevations.
  static bool AboveSeaLevelAlong(const GridDescriptor& g, const List<FlowLineHalfNode>* left,
                                 const List<FlowLineHalfNode>* right);
  // Whether the grid has a depth under every Mod_Res step of both halves
  // from the axis to their ends (and at the ends); else false with the first
  // point found in failure and failureX. Told from the basement's runs, not
  // read step by step; depthMin and depthMax are left as they were: the
  // model's own reads set them.
  bool BasementCovers();
  // The finest Mod_Res (km) of three significant digits, coarser than the
  // current one, with which the model samples the profile within kMaxSamples
  // and sums at most kMaxAnomalyWork: found with PredictedWork, without
  // building a block. `work`: the work at the current step, when known (it
  // guides the first steps tried). 0 when Mod_Res is no positive number or
  // no step up to the profile's length fits.
  double FinestResolution(double work = INFINITY);
  // The coarsest Mod_Res (km) of three significant digits, no coarser than
  // the current one nor than the profile (rightLength + leftLength), at which
  // the model samples the profile within kMaxSamples, its blocks can be made
  // (a depth under each of their reads, the one a step from each block's
  // start among them) and the anomaly sums at most kMaxAnomalyWork: found
  // with PredictedWork and the basement's runs, without building a block.
  // 0 when Mod_Res is no positive number or no step fits.
  double CoarsestResolution();
  // The edge terms CalcAnomalies would sum at step `res` (km) on the blocks
  // GenerateModel would lay, counted from the layout of the chrons and the
  // basement's runs along both halves, without laying a block: milliseconds
  // at any step, where the blocks take seconds at the finest. Infinite when
  // `res` cannot sample the profile (SamplesFit) or a block; NaN when
  // GenerateModel would fail at that step for another reason (no Last_Chron,
  // a ridge jump past the last chron, no depth under a sample of a block,
  // memory). The count is the model's own but where a sample lies within a
  // rounding of a change of grid cell and, at steps coarser than a cell,
  // for the vertex below the axis of a first block with dipping walls,
  // whose walls are judged against the whole basement rather than its
  // samples.
  double PredictedWork(double res);
  // Drops selection entries whose index is no longer a block.
  void PruneSelection();
  // Blocks whose walls are vertical although Dip is not 90 (Block::wallsVertical).
  int64_t BlocksWithVerticalWalls() const;
  // Age (Ma, absolute) at a distance from the axis on one side, interpolated
  // between the boundaries and extrapolated beyond the last two; -1 with fewer
  // than two boundaries; two boundaries at the same distance give the lower
  // one's age.
  double AgeAtDistance(List<Boundary>* boundaries, double distance);

  // Fills rotTrees from the open rotation model, read once, one tree per
  // chron from Last_Chron on, at the chron's mid-age. False when the file
  // cannot be read (rotationError then says which line and field, for a bad
  // field) or a tree cannot be built (rotationError then tells the lines of
  // text after the line that ended the file's data, when there are any).
  bool BuildRotationTrees(io::File& file);
  // Block::centerX, present position, inclination and declination.
  bool ComputeBlockMagnetization(Block* block);
  // Block::strikeAngle from the flow-line direction at the block, taken
  // toward growing profile x on both sides.
  bool ComputeBlockStrike(Block* block);

  // Fills modelCurve every Mod_Res km from xMin to xMax: sample k at
  // xMin + k Mod_Res, the last one not beyond xMax. False, with no sample
  // left in the curve, when Mod_Res cannot sample the profile (SamplesFit),
  // the work exceeds kMaxAnomalyWork (AnomalyWork), a sample is no finite
  // number (parameters beyond what the sums hold) or memory runs out (the
  // curve is never cut short). Runs on all cores; the curve does not depend
  // on their number.
  bool CalcAnomalies();
  // Edge terms one anomaly may sum: some seconds of work on one core. The
  // finest real models stay well below it: 1800 km at 0.1 km with a Cutoff
  // of 200 km on a rough basement sums about 3e7.
  static constexpr double kMaxAnomalyWork = 2e8;
  // Edge terms CalcAnomalies would sum on the current blocks and global
  // parameters: samples times the edges of the blocks within the cutoff of
  // each (after merging). Infinite when Mod_Res cannot sample the profile.
  // Above kMaxAnomalyWork the model is refused before the work starts rather
  // than freezing the window.
  double AnomalyWork();
  // Edge terms of one outline of `vertices` vertices whose inner top corner
  // lies at innerX: its edges times the samples within the cutoff of it.
  static double OutlineWork(double innerX, double vertices, double xMin, size_t samples, double step, double cutoff);

  // Samples at most, in one block or along the whole profile: far beyond any
  // real model (a 3000 km profile every 10 m), and a bound on the memory a
  // step read from a project file may claim.
  static constexpr int64_t kMaxSamples = 1000000;
  // True when `step` is positive and `length` / `step` is at most kMaxSamples.
  static bool SamplesFit(double length, double step);
  // The finest step of three significant digits that samples a positive
  // `length` (SamplesFit), and the coarsest, no longer than the length
  // itself: a step beyond it samples the profile once.
  static double FinestStepFor(double length);
  static double CoarsestStepFor(double length);
  // Samples from xMin every `step` km up to xMax: sample k lies at
  // xMin + k * step, computed afresh for each k (a sum of steps drifts and can
  // lose the last sample). Needs SamplesFit.
  static size_t SampleCount(double xMin, double xMax, double step);


  // ---- editing (the modelling window's commands) ----
  // Every edit works on chronParams and rebuilds the model from it. A step is
  // checked for every selected block before anything changes, and the
  // spreading model is kept before it: a rebuild that fails puts it back and
  // rebuilds the model as it was, so one step off the grid costs nothing.
  enum class EditResult : uint8_t {
    Done,      // applied and the model recomputed
    Refused,   // a limit refused the step; nothing changed (the window beeps)
    Restored,  // the new model failed and the old one is back (kIdsBadTimeScale)
    Failed,    // the old model failed too: state is 1 or 4 (kIdsBadTimeScale)
    Ignored,   // not in state 0 or no block selected: nothing to do
  };
  uint8_t groupingMode = 0;  // selecting a block selects its chron group on its side
  uint8_t changed = 0;       // chronParams edited since built or last sent to the project
  // The spreading model as the project last had it from this window: as
  // copied when the engine was made, or as last sent (UpdateSent). Empty
  // when memory ran out for it: every chron then counts as changed.
  std::vector<ChronParams> sentParams;
  // One flag per record of chronParams, in *flags: set where its values
  // (rate, asymmetry, magnetization, obliquity, follows-defaults flag, ridge
  // jump) differ from sentParams, so that an update carries only what this
  // window changed. False when memory runs out.
  bool ChangedChrons(std::vector<uint8_t>* flags) const;
  // The project took chronParams: they become sentParams; `changed` cleared.
  void UpdateSent();

  // The spreading-model record of a chron (exact name), or null.
  ChronParams* ParamsOf(const char* chronName);
  // Block `index` of blocks, or null.
  Block* BlockAt(int32_t index);

  // Full-rate step dv (mm/yr) on the side of each selected block; a block
  // whose side value would not stay above 0.1 mm/yr is passed over. Then
  // BalanceChronRates and the rebuild, also when no block changed.
  EditResult ChangeVelocity(double dv);
  // Magnetization step (A/m) of each selected block's chron and its blocks;
  // refused when a chron is below 0.1 A/m before a minus step. The chron no
  // longer follows the defaults. Recomputes the anomaly only.
  EditResult ChangeMagnetization(double dm);
  // Obliquity step (degrees) of each selected block's chron; refused when a
  // chron is at 150 or more before a plus step, 30 or less before a minus
  // step. The chron no longer follows the defaults.
  EditResult ChangeObliquity(double step);
  // A chron modelled on one side only takes that side's rate as a symmetric
  // rate; one beyond both ends takes the last modelled chron's rate unless it
  // follows the defaults. Reads the blocks as they are.
  void BalanceChronRates();
  // Every chron back to the defaults of GlobalParameters from TimeScaleList.
  EditResult ResetModel();
  // One side's value back to Velocity (the other side's value kept), and the
  // magnetization, obliquity and ridge jump of every chron to the defaults.
  EditResult ResetLeft();
  EditResult ResetRight();
  // The model again from chronParams and the current global parameters;
  // leaves `changed` alone.
  EditResult Rebuild();

  // ---- ridge jumps ----
  // The count typed in the ridge-jump dialog: its first 32 characters as one
  // whole number (ReadIntegerField): "2.5" or "4x" is no count of chrons.
  // False for 0, an empty field, anything else or a number beyond the i32
  // range (kIdsBadBlockCount); `problem` (when given) then says what the text
  // is, empty for 0 and an empty field.
  static bool ParseRidgeJumpCount(const char* text, int32_t* count, std::string* problem = nullptr);
  // Sets `count` at the chron of the first selected block and clears the
  // selection. Refused when |count| is more than RidgeJumpRoom
  // (kIdsBadBlockCount).
  EditResult AddRidgeJump(int32_t count);
  // The chrons from that of the first selected block to the end of the
  // spreading model: the largest jump it can take. 0 without a selection.
  int64_t RidgeJumpRoom();
  // Clears the jump of the first chron of that name and the selection.
  EditResult RemoveRidgeJump(const char* chronName);
  // Names of the chrons with a jump, in the order of chronParams.
  std::vector<std::string> RidgeJumpChrons();

  // ---- selection ----
  // The keyboard's moves; the next block follows the last selected one and
  // wraps to block 0. Each returns the block whose read-outs to show (with
  // groupingMode the first block of the group), or -1 when the selection
  // did not change. Tab: the next block alone.
  int32_t SelectNextBlock();
  // Shift+Tab: the next block added, unless it is selected.
  int32_t AddNextBlock();
  // Space: the next block of the last selected block's side added (one
  // block further when the next is on the other side), unless it is selected.
  int32_t AddNextBlockOfSide();
  // A click on block `index`: alone, or added with `add` (Shift); -1 when it
  // was added and is selected already. The read-out block is `index`.
  int32_t ClickBlock(int32_t index, bool add);
  // The first block whose polygon holds the section point (x km, z km), or -1.
  int32_t HitBlock(double x, double z);
  bool IsSelected(int32_t index);
  // Toggles groupingMode and clears the selection.
  void ToggleChronGrouping();
  // Whether `b` belongs to the chron group of `anchor`: the same side, the
  // anchor's key (the run of digits and capitals after the first character)
  // right after b's first character, then 'n' or 'r'. C5n groups C5n, C5r and
  // C5n.2n, not C5An.
  static bool InChronGroup(const Block& anchor, const Block& b);

  // ---- outputs ----
  // Crossing points of every boundary, right side then left: chron name, age,
  // distance from the axis and the point on the flow line, each line ended by
  // CR LF.
  std::string CrossingPointsText();
  // Writes CrossingPointsText to `path` whole, replacing the file; false with
  // why in `error` (WriteModelText) when it cannot be written completely.
  bool WriteCrossingPoints(const std::string& path, std::string* error);

 private:
  // The regional field's reference points as the anomaly last used them,
  // and for each sample the index of the point nearest it. The samples of a
  // rebuild lie where they lay before (from xMin every Mod_Res km on the same
  // halves), so while these stay the same the nearest points do too; the
  // search over every point for every sample is most of an edit step.
  struct ReferenceCache {
    std::vector<ReferenceFieldPoint> points;
    double xMin = 0;
    double step = 0;
    std::vector<int32_t> nearest;  // -1 = not searched yet
  } referenceCache_;
  // Takes RefFieldList, xMin and Mod_Res into the cache, forgetting the
  // nearest points when any of them changed.
  void KeepReferencePoints();
  // The reference point nearest the flow-line point of sample k at x km (the
  // first in list order on equal distances). Needs a non-empty list.
  const ReferenceFieldPoint* NearestReferencePoint(size_t k, double x);

  // Each selected block (in selection order) with its chron's record; blocks
  // without a record are left out.
  struct SelectedChron {
    const Block* block;
    ChronParams* params;
  };
  std::vector<SelectedChron> SelectedChrons();
  // The record of the first selected block's chron, or null.
  ChronParams* FirstSelectedChron();

  struct Snapshot {
    std::vector<ChronParams> params;
    double depthMin, depthMax;
    int32_t state;
  };
  Snapshot Keep();
  // Blocks, then the anomaly, each refused first when Mod_Res makes it too
  // much work; the state the outcome gives (the state field is not set). A
  // failure sets `failure` and its detail.
  int32_t BuildModel();
  // Records the failure with the finest step (FinestResolution of `work`).
  int32_t ResolutionTooFine(double work = INFINITY);
  // Records the failure with the coarsest step found (CoarsestResolution),
  // or the profile's own bound when none was (0).
  int32_t ResolutionTooCoarse(double coarsest);
  // What Mod_Res alone tells, before anything is read: kResolutionTooFine
  // when it cannot sample the profile, kResolutionTooCoarse when it is
  // longer than the profile; else kComplete.
  int32_t ResolutionOutOfRange();
  // ResolutionOutOfRange, then PredictedWork at Mod_Res, before a block is
  // laid: kResolutionTooFine above kMaxAnomalyWork, kResolutionTooCoarse when
  // the blocks cannot be made at Mod_Res but can at a finer step, the
  // failure recorded; else kComplete (and a step whose blocks fail at every
  // step goes on to them, which tell what fails).
  int32_t ResolutionRefusal();
  // Whether the model can be built at step `res` as far as the step decides:
  // the profile sampled, every block's reads on a depth, the anomaly within
  // kMaxAnomalyWork, a depth under every step from the axis (BasementCovers).
  bool StepFits(double res);
  // BasementCovers at step `res`: false with the first point found in `gapX`
  // (signed km) when the grid has no depth there; true when memory runs out.
  bool CoveredAt(double res, double* gapX);
  // The chrons as GenerateModel walks them: the spreading model and the time
  // scale by index, and the index of Last_Chron in `first`. False when
  // Last_Chron is not in the spreading model or memory runs out.
  bool ChronItems(std::vector<ChronParams*>* params, std::vector<TimeScaleChron*>* scale, int32_t* first);
  // What the walk over the chrons lays, in the order GenerateModel appends
  // it; false from a call stops the walk.
  class LayoutSink {
   public:
    // A boundary for `list` (rightBoundaries or leftBoundaries).
    virtual bool LayBoundary(List<Boundary>& list, const char* name, double distance, double age) = 0;
    // The block of chron k (index into both lists) on `side` from `start`
    // km along its half, `width` km across the isochrons.
    virtual bool LayBlock(int32_t k, uint8_t side, double start, double width) = 0;
    // The distance filled on the side progress is measured on, of its length.
    virtual void Step(double done, double total) = 0;

   protected:
    ~LayoutSink() = default;
  };
  // The walk of GenerateModel from chron `first` on: the chrons' widths on
  // both sides, ridge jumps and First_ChronL/R, up to the ends of both
  // halves or of the chrons. False when a call of the sink is, or a ridge
  // jump reaches past the last chron.
  bool LayOut(const std::vector<ChronParams*>& params, const std::vector<TimeScaleChron*>& scale, int32_t first,
              LayoutSink& sink);
  // The grid cell (row x ncols + col) under the point at `distance` along
  // the half, or -1 outside the grid. The cell BasementDepthAt reads.
  int64_t BasementCell(List<FlowLineHalfNode>* half, double distance) const;
  // The basement along a half as runs: from `from` km along it up to the
  // next run's `from`, the depth z (km) BasementDepthAt reads there, or no
  // depth (outside the grid, NODATA_value, a cell that cannot be read).
  // Neighbouring runs differ. It does not depend on Mod_Res: made once for
  // the engine's halves and grid, as far along as asked.
  struct BasementRun {
    double from;
    double z;
    bool known;
  };
  struct BasementRuns {
    const List<FlowLineHalfNode>* half = nullptr;  // what they were made for
    const FloatGridReader* grid = nullptr;
    double reach = -1;  // km along the half they cover
    std::vector<BasementRun> runs;
  } basementRuns_[2];  // left, right
  // Index of the run of `runs` that holds the distance x (>= 0).
  static size_t RunAt(const std::vector<BasementRun>& runs, double x);
  // The runs of `side` (0 left, 1 right) from the axis to at least `reach`
  // km; null when memory runs out (the runs made before stay).
  const std::vector<BasementRun>* BasementRunsTo(uint8_t side, double reach);
  // What the vertex below the axis adds to the count of the first block of
  // `side` with dipping walls, from the axis to `end` km at step `res`: 1
  // when the walls dip and the vertex stays, 0 when they are vertical or,
  // `merged`, the vertex takes the place of the bottom's first.
  double AxisVertex(uint8_t side, double end, double res, bool merged);
  // Whether the bottom of a block from the axis to `end`, shifted by (ox,
  // oz - Thickness) from its top, and its walls lie on or below the basement.
  bool SoundOnRuns(const std::vector<BasementRun>& runs, double end, double ox, double oz);
  // MakeBlock's failed basement read at `distance` along `half`: recorded as
  // the point where the grid has no depth.
  Block* GridGap(Block* block, List<FlowLineHalfNode>* half, double distance);
  bool gridGap_ = false;  // the running GenerateModel met a point the grid has no depth for
  // The tops of a side's blocks, sorted by distance along its half, while
  // GenerateModel makes a block again against them (MakeBlock checks its
  // outline against them beyond its own end).
  const std::vector<BlockVertex>* sideLine_ = nullptr;
  // The rebuild sequence: BuildModel; on failure its state is set.
  bool RunRebuild();
  // Rebuilds after an edit; on failure puts `kept` back and rebuilds that.
  EditResult RebuildOrRestore(const Snapshot& kept, bool markChanged);
  EditResult Restore(const Snapshot& kept);
  void PutBack(const std::vector<ChronParams>& params);
  // Adds block i (or its group) to the selection; returns the read-out block.
  int32_t AddToSelection(int32_t i);
  int32_t NextBlockIndex();
  EditResult ResetSide(bool left);

 protected:
  // A shown progress display for one computation, or null for none. parented:
  // whether it belongs to the modelling window (else it has no parent).
  virtual Progress* CreateProgress(bool parented, const char* caption);
};
