// ModelEngine: construction, the block model of both sides and the basement look-up.
#include "ondri/model/ModelEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "kinematics/Constants.h"
#include "ondri/data/MapGeometry.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/ProjectNames.h"
#include "ondri/model/FloatGridReader.h"
#include "ondri/model/ProfileGeometry.h"
#include "ondri/model/Progress.h"
#include "platform/io/File.h"

namespace {
using geo::kDegree;

bool NameIs(const char* name, const std::string& wanted) {
  return std::strncmp(name, wanted.c_str(), 12) == 0 && wanted.size() < 12;
}

// Running out of memory fails the computation like any other failure of the
// engine (null or false, never an exception): its records are allocated
// without throwing, and its scratch arrays report a failed allocation here.
template <class T>
bool PushBack(std::vector<T>& v, const T& item) {
  try {
    v.push_back(item);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

template <class T>
bool Items(List<T>& list, std::vector<T*>* items) {
  for (Node<T>* n = list.head; n; n = n->next)
    if (!PushBack(*items, n->data)) return false;
  return true;
}

// Whether a block's walls (from its first and last top vertex) and its bottom
// between them, the top shifted by (ox, oz - thickness), lie on or below every
// sample of the basement `line` (in increasing x) strictly within each edge.
bool OutlineBelow(const std::vector<BlockVertex>& line, const std::vector<BlockVertex>& top, double ox, double oz,
                  double thickness) {
  auto below = [&](BlockVertex a, BlockVertex b) {
    if (a.x > b.x) std::swap(a, b);
    auto it = std::upper_bound(line.begin(), line.end(), a.x, [](double x, const BlockVertex& v) { return x < v.x; });
    for (; it != line.end() && it->x < b.x; ++it)
      if (a.z + (b.z - a.z) * (it->x - a.x) / (b.x - a.x) > it->z) return false;
    return true;
  };
  auto bottom = [&](size_t k) { return BlockVertex{top[k].x + ox, top[k].z + oz - thickness}; };
  if (!below(top.front(), bottom(0)) || !below(top.back(), bottom(top.size() - 1))) return false;
  for (size_t k = 0; k + 1 < top.size(); ++k)
    if (!below(bottom(k), bottom(k + 1))) return false;
  return true;
}

bool AppendBoundary(List<Boundary>& list, const char* name, double distance, double age) {
  Boundary b{};
  CopyChronName(b.chronName, name);
  b.distance = distance;
  b.age = age;
  return AppendCopy(list, b);
}
}  // namespace

ModelEngine::ModelEngine(double leftLength_, double rightLength_, List<FlowLineHalfNode>* leftHalf_,
                         List<FlowLineHalfNode>* rightHalf_, const GridDescriptor& basement)
    : xMax(rightLength_),
      xMin(-leftLength_),
      rightLength(rightLength_),
      leftLength(leftLength_),
      rightHalf(rightHalf_),
      leftHalf(leftHalf_),
      basementGrid(basement) {
  for (Node<ChronParams>* n = VelocityModelList.head; n; n = n->next) {
    if (AppendCopy(chronParams, *n->data)) continue;
    // Without memory for the whole copy there is no model: GenerateModel
    // then finds no Last_Chron and fails (state 1).
    chronParams.Clear();
    break;
  }
  UpdateSent();
}

ModelEngine::~ModelEngine() {
  DiscardModel();
  chronParams.Clear();
  rotTrees.Clear();
  selection.Clear();
  if (rightHalf) {
    rightHalf->Clear();
    delete rightHalf;
  }
  if (leftHalf) {
    leftHalf->Clear();
    delete leftHalf;
  }
  delete basementGrid.file;  // closes the grid
}

Progress* ModelEngine::CreateProgress(bool, const char*) { return nullptr; }

bool ModelEngine::SamplesFit(double length, double step) {
  // Written so that a NaN length or step fails too.
  return step > 0 && length / step <= double(kMaxSamples);
}

double ModelEngine::FinestStepFor(double length) {
  double step = length / double(kMaxSamples);
  while (!SamplesFit(length, step)) step = std::nextafter(step, INFINITY);
  return RoundUpToThreeDigits(step);
}

double ModelEngine::CoarsestStepFor(double length) { return RoundDownToThreeDigits(length); }

void ModelEngine::DiscardModel() {
  blocks.Clear();
  modelCurve.Clear();
  rightBoundaries.Clear();
  leftBoundaries.Clear();
}

int32_t ModelEngine::ComputeModel() {
  failure = Failure::None;
  rotationError.clear();
  if (const int32_t refused = ResolutionOutOfRange()) return state = refused;
  // A grid that misses the profile, or a step too fine or too coarse for it,
  // is told before the rotation trees, the blocks and the anomaly are
  // computed in vain.
  if (!BasementCovers()) return state = kModelNotBuilt;
  if (const int32_t refused = ResolutionRefusal()) return state = refused;
  if (const std::string& name = GlobalParameters.RotModel; !name.empty()) {
    // A name relative to the start folder may lie beside the project instead.
    std::string path;
    std::vector<std::string> tried;
    io::File file;
    if (!FindProjectFile(name, &path, &tried)) {
      rotationError = LookedForText(name, tried);
      return state = kRotationModelFailed;
    }
    if (!file.OpenRead(path) || !BuildRotationTrees(file)) return state = kRotationModelFailed;
  }
  return state = BuildModel();
}

int32_t ModelEngine::BuildModel() {
  // The blocks cost one basement read a sample; their anomaly costs samples
  // times the edges within the cutoff, which only the blocks tell.
  failure = Failure::None;
  if (const int32_t refused = ResolutionRefusal()) return refused;
  gridGap_ = false;
  if (!GenerateModel()) {
    failure = gridGap_ ? Failure::BasementGrid : Failure::TimeScale;
    return kModelNotBuilt;
  }
  const double work = AnomalyWork();
  if (!(work <= kMaxAnomalyWork)) return ResolutionTooFine(work);
  if (!CalcAnomalies()) return kAnomalyFailed;
  return kComplete;
}

int32_t ModelEngine::ResolutionOutOfRange() {
  const double res = GlobalParameters.Mod_Res, length = rightLength + leftLength;
  if (!SamplesFit(length, res)) return ResolutionTooFine();
  // A step longer than the profile samples it once and reads the basement
  // beyond its ends, far around the Earth at a step of thousands of km
  // (where a grid may well give depths): no model, and not a point of the
  // grid probed along such a step.
  if (length > 0 && res > length) return ResolutionTooCoarse(CoarsestResolution());
  return kComplete;
}

int32_t ModelEngine::ResolutionRefusal() {
  if (const int32_t refused = ResolutionOutOfRange()) return refused;
  // At a fine step the blocks alone take seconds: the work is counted
  // without them.
  const double work = PredictedWork(GlobalParameters.Mod_Res);
  if (work > kMaxAnomalyWork) return ResolutionTooFine(work);
  if (work <= kMaxAnomalyWork) return kComplete;
  // NaN: the blocks cannot be made at this step. Where a finer step makes
  // them, the step is at fault (each block reads the basement a step from
  // its start, beyond the grid's end at a coarse one), not the grid or the
  // time scale. Otherwise the blocks tell what fails.
  if (const double coarsest = CoarsestResolution(); coarsest > 0) return ResolutionTooCoarse(coarsest);
  return kComplete;
}

int32_t ModelEngine::ResolutionTooFine(double work) {
  failure = Failure::Resolution;
  finestResolution = FinestResolution(work);
  return kResolutionTooFine;
}

int32_t ModelEngine::ResolutionTooCoarse(double coarsest) {
  failure = Failure::CoarseResolution;
  // Without a step that gives the blocks, the profile's own bound: at that
  // step the grid or the time scale tells what fails.
  coarsestResolution = coarsest > 0 ? coarsest : CoarsestStepFor(rightLength + leftLength);
  return kResolutionTooCoarse;
}

Block* ModelEngine::GridGap(Block* block, List<FlowLineHalfNode>* half, double distance) {
  gridGap_ = true;
  failureX = half == leftHalf ? -distance : distance;
  delete block;
  return nullptr;
}

bool ModelEngine::LayOut(const std::vector<ChronParams*>& params, const std::vector<TimeScaleChron*>& scale,
                         int32_t first, LayoutSink& sink) {
  const GlobalParams& gp = GlobalParameters;
  int32_t i = first;
  // The two lists are parallel; a walk past the shorter one has nothing to lay.
  const int32_t count = static_cast<int32_t>(std::min(params.size(), scale.size()));
  const double LR = rightLength, LL = leftLength;
  const bool progressOnRight = LR > LL;
  double dR = 0, dL = 0;

  auto halfWidth = [&](int32_t k, double sideFactor) {
    const double T = scale[k]->oldAge - scale[k]->youngAge;
    return T * (1 + sideFactor * 0.01 * params[k]->asymmetry) * params[k]->velocity * 0.5;
  };

  while (i < count) {
    const TimeScaleChron* t = scale[i];
    const ChronParams* p = params[i];
    const int32_t n = p->ridgeJump;
    if (n == 0) {
      const double wR = halfWidth(i, 1), wL = halfWidth(i, -1);
      const double sinPhi = std::sin(p->obliquity * kDegree);
      if (dR < LR && !sink.LayBoundary(rightBoundaries, t->name, dR, t->youngAge)) return false;
      if (dL < LL && !sink.LayBoundary(leftBoundaries, t->name, dL, t->youngAge)) return false;
      if (dR < LR && !sink.LayBlock(i, 1, dR, wR)) return false;
      if (dL < LL && !sink.LayBlock(i, 0, dL, wL)) return false;
      dR += wR / sinPhi;
      dL += wL / sinPhi;
      if (dR > LR && dL > LL) break;
      if (progressOnRight)
        sink.Step(dR, LR);
      else
        sink.Step(dL, LL);
      if (NameIs(t->name, gp.First_ChronR)) dR = LR;
      if (NameIs(t->name, gp.First_ChronL)) dL = LL;
      ++i;
      continue;
    }
    // A ridge jump: chrons i .. j laid twice, mirrored, on the jump's side only.
    // Counts come from the file and may be any i32: 64-bit, so |n| and j
    // cannot overflow.
    const bool left = n > 0;
    const int64_t j = int64_t(i) + (left ? int64_t(n) : -int64_t(n)) - 1;
    double& d = left ? dL : dR;
    double& dOther = left ? dR : dL;
    const double L = left ? LL : LR, LOther = left ? LR : LL;
    List<Boundary>& own = left ? leftBoundaries : rightBoundaries;
    List<Boundary>& other = left ? rightBoundaries : leftBoundaries;
    const uint8_t side = left ? 0 : 1;
    const double sideFactor = left ? -1 : 1;
    if (d < L && !sink.LayBoundary(own, t->name, d, t->youngAge)) return false;
    if (i > 0 && dOther < LOther && !sink.LayBoundary(other, scale[i - 1]->name, dOther, scale[i - 1]->oldAge))
      return false;
    if (j >= count) return false;
    // now i <= j < count
    int32_t k = static_cast<int32_t>(j);
    for (; k >= i && d < L; --k) {
      const double w = halfWidth(k, sideFactor);
      if (!sink.LayBoundary(own, scale[k]->name, d, scale[k]->oldAge) || !sink.LayBlock(k, side, d, w)) return false;
      d += w / std::sin(params[k]->obliquity * kDegree);
    }
    // A completed descending pass lays chron i again first; one cut short
    // resumes at the chron it did not lay, which the length check then stops.
    for (k = k < i ? i : k; k <= j && d < L; ++k) {
      const double w = halfWidth(k, sideFactor);
      if (!sink.LayBoundary(own, scale[k]->name, d, scale[k]->youngAge) || !sink.LayBlock(k, side, d, w)) return false;
      d += w / std::sin(params[k]->obliquity * kDegree);
    }
    i = static_cast<int32_t>(j) + 1;
  }
  return true;
}

bool ModelEngine::ChronItems(std::vector<ChronParams*>* params, std::vector<TimeScaleChron*>* scale, int32_t* first) {
  if (!Items(chronParams, params) || !Items(TimeScaleList, scale)) return false;
  int32_t i = 0;
  while (i < static_cast<int32_t>(params->size()) && !NameIs((*params)[i]->name, GlobalParameters.Last_Chron)) ++i;
  *first = i;
  return i < static_cast<int32_t>(params->size());
}

bool ModelEngine::GenerateModel() {
  const GlobalParams& gp = GlobalParameters;
  std::vector<ChronParams*> params;
  std::vector<TimeScaleChron*> scale;
  int32_t first = 0;
  if (!ChronItems(&params, &scale, &first)) return false;

  ProgressScope progress(CreateProgress(false, "Generating Magnetization Model"));
  // The blocks sample both halves every Mod_Res km, about as often as the
  // anomaly samples the profile.
  if (!SamplesFit(rightLength + leftLength, gp.Mod_Res)) return false;

  // What each block was laid from, in the order of ModelEngine::blocks.
  struct Laid {
    int32_t k;
    uint8_t side;
    double start, width;
  };
  std::vector<Laid> laid;
  auto make = [&](const Laid& l) {
    const ChronParams* p = params[l.k];
    return MakeBlock(l.side ? rightHalf : leftHalf, p, l.start, l.width, p->magnetization, p->obliquity,
                     scale[l.k]->polarity, l.side);
  };
  // Boundaries and blocks appended as the walk lays them.
  struct Laying : LayoutSink {
    Laying(std::vector<Laid>& laid, List<Block>& blocks, ProgressScope& progress, decltype(make)& maker)
        : laid(laid), blocks(blocks), progress(progress), maker(maker) {}
    bool LayBoundary(List<Boundary>& list, const char* name, double distance, double age) override {
      return AppendBoundary(list, name, distance, age);
    }
    bool LayBlock(int32_t k, uint8_t side, double start, double width) override {
      const Laid l{k, side, start, width};
      return AppendOwned(blocks, maker(l)) && PushBack(laid, l);
    }
    void Step(double done, double total) override {
      progress.Step(static_cast<int64_t>(RoundToMultiple(done, 1)), static_cast<int64_t>(RoundToMultiple(total, 1)));
    }
    std::vector<Laid>& laid;
    List<Block>& blocks;
    ProgressScope& progress;
    decltype(make)& maker;
  } laying(laid, blocks, progress, make);
  if (!LayOut(params, scale, first, laying)) return false;

  // A wall at a low dip reaches under the blocks that follow its own, whose
  // samples were not known when it was made: once both sides are laid, a
  // block whose walls or bottom rise above a sample of its side's top is made
  // again against that top.
  if (gp.Dip != 90) {
    struct Outline {
      std::vector<BlockVertex> top;  // along the half, from the block's start
      double ox, oz;
    };
    std::vector<Outline> outlines;
    std::vector<BlockVertex> lines[2];
    for (Node<Block>* nb = blocks.head; nb; nb = nb->next) {
      std::vector<BlockVertex> v;
      for (Node<BlockVertex>* nv = nb->data->vertices.head; nv; nv = nv->next)
        if (!PushBack(v, *nv->data)) return false;
      if (nb->data->side == 0) {
        std::reverse(v.begin(), v.end());
        for (BlockVertex& p : v) p.x = -p.x;
      }
      // The top vertices, then the bottom's back to the start (and one below the axis).
      const size_t n = v.size() / 2;
      if (!PushBack(outlines, Outline{{}, v[2 * n - 1].x - v[0].x, v[2 * n - 1].z - v[0].z + gp.Thickness}))
        return false;
      for (size_t k = 0; k < n; ++k)
        if (!PushBack(outlines.back().top, v[k]) || !PushBack(lines[nb->data->side], v[k])) return false;
    }
    for (std::vector<BlockVertex>& line : lines)
      std::sort(line.begin(), line.end(), [](const BlockVertex& a, const BlockVertex& b) { return a.x < b.x; });
    size_t i = 0;
    for (Node<Block>* nb = blocks.head; nb; nb = nb->next, ++i) {
      const Outline& o = outlines[i];
      const std::vector<BlockVertex>& line = lines[nb->data->side];
      if (o.ox == 0 || OutlineBelow(line, o.top, o.ox, o.oz, gp.Thickness)) continue;
      sideLine_ = &line;
      Block* again = make(laid[i]);
      sideLine_ = nullptr;
      if (!again) return false;
      delete nb->data;
      nb->data = again;
    }
  }

  for (Node<Block>* nb = blocks.head; nb; nb = nb->next) {
    Block* b = nb->data;
    const double x = b->vertices.head ? b->vertices.head->data->x : 0;
    b->visible = b->side == 1 ? (x < xMax) : (x > xMin);
  }
  PruneSelection();
  return true;
}

Block* ModelEngine::MakeBlock(List<FlowLineHalfNode>* half, const ChronParams* params, double start,
                              double width, double magnetization, double obliquity, uint8_t polarity,
                              uint8_t side) {
  const GlobalParams& gp = GlobalParameters;
  if (width == 0) return nullptr;
  Block* block = new (std::nothrow) Block;
  if (!block) return nullptr;
  CopyChronName(block->chronName, params->name);
  block->polarity = polarity;
  block->side = side;
  block->magnetization = magnetization;
  block->obliquity = obliquity;
  block->start = start;
  auto fail = [&]() -> Block* {
    delete block;
    return nullptr;
  };

  const double res = gp.Mod_Res, thickness = gp.Thickness;
  // A step that does not advance would sample the block for ever (Mod_Res
  // comes unchecked from the project file).
  if (!(res > 0)) return fail();
  double z0, z1;
  if (!BasementDepthAt(half, start, &z0)) return GridGap(block, half, start);
  if (!BasementDepthAt(half, start + res, &z1)) return GridGap(block, half, start + res);
  const double extent = width / std::sin(obliquity * kDegree);
  // An obliquity of 0 lays the block along the isochrons: no finite extent.
  if (!std::isfinite(extent)) return fail();
  if (!SamplesFit(extent, res)) return fail();

  // The top: the basement every Mod_Res km from the start, and at the end.
  std::vector<BlockVertex> top;
  double z;
  for (double x = start; x < start + extent - 0.001; x += res) {
    // Far along the half a step can be lost in the rounding of x.
    if (x + res == x) return fail();
    if (!BasementDepthAt(half, x, &z)) return GridGap(block, half, x);
    if (!PushBack(top, BlockVertex{x, z})) return fail();
  }
  if (!BasementDepthAt(half, start + extent, &z)) return GridGap(block, half, start + extent);
  if (!PushBack(top, BlockVertex{start + extent, z})) return fail();

  // The bottom is the top shifted by (ox, oz - Thickness). The offset of the
  // wall dipping at Dip from the top to the layer's bottom over the basement's
  // slope at the start: L = cos(dip) Thickness / sin(dip + slope), along the
  // slope. On a rough basement that slope is steep, and L grows without bound
  // or turns negative, lifting the bottom above the top and into the water;
  // and a wall at a low dip runs many Mod_Res steps across the section, over
  // basement steps it may pass above. So the offset must give a sound block:
  // every bottom vertex below its top vertex and on or below the basement at
  // its own x, and its walls and bottom on or below the basement at every
  // Mod_Res step they cross (the block's own samples, and beyond its end
  // those of the blocks that follow it); else the offset over a level
  // basement, else vertical walls (always sound).
  const double slope = std::atan((z1 - z0) / res);
  const double dip = gp.Dip * kDegree;
  const double L = std::cos(dip) * thickness / std::sin(dip + slope);
  struct Offset {
    double ox, oz;
  };
  const Offset offsets[] = {{L * std::cos(slope), L * std::sin(slope)},
                            {std::cos(dip) * thickness / std::sin(dip), 0}};
  const double keptMin = depthMin, keptMax = depthMax;
  // The basement the outline is checked against: the block's top, then the
  // tops of the blocks that follow where GenerateModel knows them
  // (sideLine_), then samples every Mod_Res km on, as far as an offset reaches.
  std::vector<BlockVertex> line;
  if (gp.Dip != 90) {
    for (const BlockVertex& v : top)
      if (!PushBack(line, v)) return fail();
    if (sideLine_)
      for (const BlockVertex& v : *sideLine_)
        if (v.x > top.back().x && !PushBack(line, v)) return fail();
  }
  bool lineEnds = false;   // a sample beyond the end has no depth: no outline reaches past it
  bool lineFailed = false;  // out of memory: the block fails, whatever offset fits
  auto basementTo = [&](double x) {
    while (!lineEnds && line.back().x < x) {
      const double next = line.back().x + res;
      if (next == line.back().x || !BasementDepthAt(half, next, &z)) {
        lineEnds = true;
      } else if (!PushBack(line, BlockVertex{next, z})) {
        lineEnds = lineFailed = true;
      }
    }
    return !lineEnds;
  };
  auto sound = [&](const Offset& o) {
    // The walls lean away from the axis, as the polygon's order has them.
    if (!(std::isfinite(o.ox) && std::isfinite(o.oz) && o.ox >= 0 && o.oz < thickness)) return false;
    // Vertical walls (Dip 90 leaves an offset far below any cell) hang under the top itself.
    if (gp.Dip == 90) return true;
    double zb;
    for (const BlockVertex& v : top)
      if (!BasementDepthAt(half, v.x + o.ox, &zb) || v.z + o.oz - thickness > zb) return false;
    return basementTo(top.back().x + o.ox) && OutlineBelow(line, top, o.ox, o.oz, thickness);
  };
  Offset offset{0, 0};
  bool atDip = false;
  for (const Offset& o : offsets) {
    // Over a level start the two are one offset, refused once is enough.
    if (&o != offsets && o.ox == offsets[0].ox && o.oz == offsets[0].oz) break;
    if (sound(o)) {
      offset = o;
      atDip = true;
      break;
    }
  }
  // Vertical walls are what a Dip of 90 asks for; at any other Dip the window says so.
  block->wallsVertical = atDip || gp.Dip == 90 ? 0 : 1;
  // The reads that tried an offset are not the basement the model lies on.
  depthMin = keptMin;
  depthMax = keptMax;
  if (lineFailed) return fail();
  const double ox = offset.ox, oz = offset.oz;

  for (size_t k = 0; k + 1 < top.size(); ++k)
    if (!AppendCopy(block->vertices, top[k])) return fail();
  const BlockVertex& end = top.back();
  if (!AppendCopy(block->vertices, end) ||
      !AppendCopy(block->vertices, BlockVertex{end.x + ox, end.z + oz - thickness}))
    return fail();
  for (size_t k = top.size() - 1; k-- > 0;)
    if (!AppendCopy(block->vertices, BlockVertex{top[k].x + ox, top[k].z + oz - thickness})) return fail();
  // The first block of a side ends in a vertical wall below the axis (with
  // vertical walls its bottom already does).
  if (start == 0 && gp.Dip != 90 && ox != 0) {
    if (!BasementDepthAt(half, 0, &z)) return GridGap(block, half, 0);
    if (!AppendCopy(block->vertices, BlockVertex{0, z - thickness})) return fail();
  }
  if (side == 0) {
    // Mirror: x negated and the order reversed, so that the polygon runs in
    // the same sense as a right block.
    Node<BlockVertex>* a = block->vertices.head;
    Node<BlockVertex>* b = block->vertices.tail;
    for (; a != b && a->prev != b; a = a->next, b = b->prev) std::swap(a->data, b->data);
    for (Node<BlockVertex>* n = block->vertices.head; n; n = n->next) n->data->x = -n->data->x;
  }
  block->screenPoints = new (std::nothrow) ScreenPoint[static_cast<size_t>(block->vertices.Count())]();
  if (!block->screenPoints) return fail();
  if (!ComputeBlockMagnetization(block) || !ComputeBlockStrike(block)) return fail();
  return block;
}

int64_t ModelEngine::GridCell(const GridDescriptor& g, const LonLatPoint& p) {
  const double col = RoundToMultiple((p.x - g.xllcorner) / g.cellsize, 1);
  if (!(col >= 0 && col < g.ncols)) return -1;
  const double row = RoundToMultiple(g.nrows - (p.y - g.yllcorner) / g.cellsize, 1);
  if (!(row >= 0 && row < g.nrows)) return -1;
  return static_cast<int64_t>(row) * g.ncols + static_cast<int64_t>(col);
}

bool ModelEngine::GridElevation(const GridDescriptor& g, const LonLatPoint& p, double* z) {
  const int64_t cell = GridCell(g, p);
  float value;
  if (cell < 0 || !g.file || !g.file->ReadCell(cell, value)) return false;
  if (static_cast<double>(value) == g.NODATA_value) return false;
  *z = 0.001 * value;
  return true;
}

int64_t ModelEngine::BasementCell(List<FlowLineHalfNode>* half, double distance) const {
  LonLatPoint p{0, 0};
  PointAtDistance(distance, half, &p);
  return GridCell(basementGrid, p);
}

bool ModelEngine::AboveSeaLevelAlong(const GridDescriptor& g, const List<FlowLineHalfNode>* left,
                                     const List<FlowLineHalfNode>* right) {
  bool any = false;
  for (const List<FlowLineHalfNode>* half : {left, right})
    for (const Node<FlowLineHalfNode>* n = half ? half->head : nullptr; n; n = n->next) {
      double z = 0;
      if (!GridElevation(g, LonLatPoint{n->data->longitude, n->data->latitude}, &z)) continue;
      if (!(z > 0)) return false;
      any = true;
    }
  return any;
}

bool ModelEngine::BasementDepthAt(List<FlowLineHalfNode>* half, double distance, double* z) {
  *z = 0;
  LonLatPoint p{0, 0};
  PointAtDistance(distance, half, &p);
  if (!GridElevation(basementGrid, p, z)) {
    *z = 0;
    return false;
  }
  if (*z < depthMin) depthMin = *z;
  if (*z > depthMax) depthMax = *z;
  return true;
}

int64_t ModelEngine::BlocksWithVerticalWalls() const {
  int64_t n = 0;
  for (const Node<Block>* b = blocks.head; b; b = b->next) n += b->data->wallsVertical;
  return n;
}

void ModelEngine::PruneSelection() {
  int32_t i = 0;
  while (i < selection.Count()) {
    int32_t* entry = selection.GetAt(i);
    if (!entry || *entry < 0 || *entry >= blocks.Count()) {
      delete selection.RemoveAt(i);
      continue;
    }
    ++i;
  }
}

double ModelEngine::AgeAtDistance(List<Boundary>* boundaries, double d) {
  if (boundaries->Count() < 2) return -1;
  const Node<Boundary>* lower = boundaries->head;
  const Node<Boundary>* upper = lower->next;
  while (upper && upper->data->distance < d) {
    lower = upper;
    upper = upper->next;
  }
  if (!upper) {
    upper = boundaries->tail;
    lower = upper->prev;
  }
  const Boundary& lo = *lower->data;
  const Boundary& up = *upper->data;
  // A ridge jump records two boundaries at one distance: no interval to interpolate in.
  if (up.distance == lo.distance) return std::fabs(lo.age);
  return std::fabs(lo.age + (d - lo.distance) * (up.age - lo.age) / (up.distance - lo.distance));
}

