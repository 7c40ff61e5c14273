// TheoProfileEngine: blocks, anomaly and plot layout of the theoretical profile.
#include "ondri/model/TheoProfileEngine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "kinematics/Constants.h"
#include "ondri/data/GlobalParamsCheck.h"
#include "ondri/data/MapGeometry.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/BlockField.h"
#include "ondri/model/ModelEngine.h"
#include "ondri/model/ProfileGeometry.h"
#include "ondri/model/Progress.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"

namespace {

// Colatitudes closer than this to a pole take the pole's vertical field.
constexpr double kPoleEpsilon = 1e-10;

bool NameIs(const char (&name)[12], const char (&wanted)[12]) { return std::strncmp(name, wanted, 12) == 0; }

// Whole km of a distance for the progress gauge, held where the conversion
// is defined (a rate and resolution typed as 1e300 make distances beyond it).
int64_t GaugeKm(double km) {
  const double r = RoundToMultiple(km, 1);
  return r >= -1e15 && r <= 1e15 ? static_cast<int64_t>(r) : (r < 0 ? int64_t(-1e15) : int64_t(1e15));
}

// The field of a rectangular block whose top or bottom lies on the
// observation level, at sample x: xs holds the x of its top's vertices, first
// to last (its bottom has the same ones). The vertices beside x are kept, so
// that the edges through the observation point are skipped as in the
// vertex-by-vertex sum; the runs on either side of them, which lie wholly to
// one side of it, each become one edge.
void AddLevelRectangleField(const std::vector<double>& xs, double top, double bottom, double x, double altitude,
                            const BlockMagnetization& m, FieldSum& sum) {
  const ptrdiff_t n = static_cast<ptrdiff_t>(xs.size()) - 1;
  // i: the last vertex not beyond x, -1 when x lies before the block.
  const ptrdiff_t i = std::upper_bound(xs.begin(), xs.end(), x) - xs.begin() - 1;
  ptrdiff_t kept[5];
  size_t count = 0;
  for (const ptrdiff_t j : {ptrdiff_t(0), i - 1, i, i + 1, n})
    if (j >= 0 && j <= n && (count == 0 || j > kept[count - 1])) kept[count++] = j;
  SectionVertex verts[10];
  for (size_t k = 0; k < count; ++k) {
    verts[k] = ToSection(xs[static_cast<size_t>(kept[k])], top, x, altitude, m.s);
    verts[2 * count - 1 - k] = ToSection(xs[static_cast<size_t>(kept[k])], bottom, x, altitude, m.s);
  }
  AddPolygonField(verts, 2 * count, m, sum);
}

}  // namespace

TheoProfileEngine::TheoProfileEngine(const TheoParams& p, const List<TimeScaleChron>& timeScale) : params(p) {
  for (const Node<TimeScaleChron>* n = timeScale.head; n; n = n->next) {
    if (AppendCopy(chrons, *n->data)) continue;
    // Without memory for the whole copy there is no model: GenerateModel then
    // finds no chron and fails (kModelNotBuilt).
    chrons.Clear();
    break;
  }
  zMin = -params.depth * 0.001 - params.thickness;
  zMax = zMin + 1.0;
  xMin = 0;
}

TheoProfileEngine::~TheoProfileEngine() {
  blocks.Clear();
  modelCurve.Clear();
  chrons.Clear();
}

Progress* TheoProfileEngine::CreateProgress(bool, const char*) { return nullptr; }

int32_t TheoProfileEngine::ComputeModel() {
  if (!GenerateModel() || !CalcAnomalies()) return state = kModelNotBuilt;
  ComputeRanges();
  return state = kComplete;
}

bool TheoProfileEngine::Rebuild() {
  blocks.Clear();
  modelCurve.Clear();
  if (!GenerateModel() || !CalcAnomalies()) {
    blocks.Clear();
    modelCurve.Clear();
    state = kModelNotBuilt;
    return false;
  }
  ComputeRanges();
  return true;
}

bool TheoProfileEngine::RebuildOrRestore(double& field, double old) {
  const int32_t before = state;
  if (Rebuild()) return true;
  // The step made a model that cannot be built: the old one is put back, so
  // that one step too far does not empty the window for good.
  field = old;
  if (Rebuild()) state = before;
  return false;
}

bool TheoProfileEngine::ChangeVelocity(double delta) {
  finestResolution = coarsestResolution = 0;
  if (delta < 0 && !(params.rate > -delta)) return false;
  if (delta > 0 && params.rate + delta > kMaxSpreadingRate) return false;
  return StepTo(params.rate, params.rate + delta);
}

bool TheoProfileEngine::ChangeObliquity(double delta) {
  finestResolution = coarsestResolution = 0;
  if (delta > 0 ? !(params.obliquity < 150) : !(params.obliquity > 30)) return false;
  return StepTo(params.obliquity, params.obliquity + delta);
}

bool TheoProfileEngine::StepTo(double& field, double value) {
  const double old = field;
  field = value;
  // A profile the resolution cannot sample, or one shorter than a step
  // (sampled once), is told before anything is built.
  const double longest = LongestSampledLength(), length = ProfileLength();
  if (longest > 0 && !ModelEngine::SamplesFit(longest, params.resolution)) {
    finestResolution = ModelEngine::FinestStepFor(longest);
    field = old;
    return false;
  }
  if (length > 0 && params.resolution > length) {
    coarsestResolution = ModelEngine::CoarsestStepFor(length);
    field = old;
    return false;
  }
  return RebuildOrRestore(field, old);
}

const Node<TimeScaleChron>* TheoProfileEngine::OldestChron() const {
  const Node<TimeScaleChron>* n = chrons.tail;
  while (n && !NameIs(n->data->name, params.oldestChron)) n = n->prev;
  return n;
}

const Node<TimeScaleChron>* TheoProfileEngine::LastChron() const {
  const Node<TimeScaleChron>* n = chrons.head;
  while (n && !NameIs(n->data->name, params.lastChron)) n = n->next;
  return n;
}

double TheoProfileEngine::ChronWidth(const TimeScaleChron& c) const {
  return (c.oldAge - c.youngAge) * params.rate * 0.5;
}

double TheoProfileEngine::Extent(double width) const { return width / std::sin(params.obliquity * geo::kDegree); }

double TheoProfileEngine::ProfileLength() const {
  const Node<TimeScaleChron>* oldest = OldestChron();
  return oldest ? TheoProfileLength(params.rate, *oldest->data) : 0;
}

double TheoProfileEngine::LongestSampledLength() const {
  const Node<TimeScaleChron>* oldest = OldestChron();
  const Node<TimeScaleChron>* n = LastChron();
  if (!oldest || !n) return 0;
  double longest = ProfileLength();
  for (; n; n = n->next) {
    longest = std::max(longest, std::fabs(Extent(ChronWidth(*n->data))));
    if (n == oldest) break;
  }
  return longest;
}

bool TheoProfileEngine::ChangeMagnetization(double delta) {
  finestResolution = coarsestResolution = 0;
  if (delta < 0 && !(blocks.head && blocks.head->data->magnetization > -delta)) return false;
  if (delta > 0 && blocks.head && blocks.head->data->magnetization + delta > kMaxMagnetization) return false;
  for (Node<Block>* n = blocks.head; n; n = n->next) n->data->magnetization += delta;
  modelCurve.Clear();
  CalcAnomalies();  // the same samples as before: they fit
  ComputeRanges();
  return true;
}

bool TheoProfileEngine::GenerateModel() {
  const Node<TimeScaleChron>* oldest = OldestChron();
  if (!oldest) return false;
  xMax = xMin + ProfileLength();
  if (!ModelEngine::SamplesFit(xMax - xMin, params.resolution)) return false;
  const Node<TimeScaleChron>* n = LastChron();
  if (!n) return false;

  ProgressScope progress(CreateProgress(false, "Generating Magnetization Model"));
  const int64_t total = GaugeKm(xMax);
  double d = 0;
  for (; n; n = n->next) {
    const TimeScaleChron* c = n->data;
    const double w = ChronWidth(*c);
    if (!AppendOwned(blocks, MakeBlock(c, d, w, params.magnetization, params.obliquity, c->polarity))) return false;
    // The same expression as the block's extent, so that neighbours share their wall.
    d += Extent(w);
    progress.Step(GaugeKm(d), total);
    if (NameIs(c->name, params.oldestChron)) break;
  }
  return true;
}

Block* TheoProfileEngine::MakeBlock(const TimeScaleChron* chron, double start, double width, double magnetization,
                                    double obliquity, uint8_t polarity) {
  if (width == 0) return nullptr;
  const double res = params.resolution;
  const double extent = width / std::sin(obliquity * geo::kDegree);
  // An obliquity of 0 or 180 lays the block along the isochrons; a step that
  // does not advance x would sample the block for ever.
  if (!std::isfinite(extent) || !ModelEngine::SamplesFit(extent, res)) return nullptr;
  if (start + extent + res == start + extent) return nullptr;  // x only grows from start

  Block* block = new (std::nothrow) Block;
  if (!block) return nullptr;
  auto fail = [&]() -> Block* {
    delete block;
    return nullptr;
  };
  CopyChronName(block->chronName, chron->name);
  block->polarity = polarity;
  block->side = 1;
  block->magnetization = magnetization;
  block->obliquity = obliquity;
  block->start = start;
  const double top = -0.001 * params.depth;
  const double bottom = top - params.thickness;
  for (double x = start; x < start + extent - 0.001; x += res)
    if (!AppendCopy(block->vertices, BlockVertex{x, top})) return fail();
  const Node<BlockVertex>* lastSample = block->vertices.tail;
  if (!AppendCopy(block->vertices, BlockVertex{start + extent, top}) ||
      !AppendCopy(block->vertices, BlockVertex{start + extent, bottom}))
    return fail();
  // The bottom: the top's samples again, from the far end back.
  for (const Node<BlockVertex>* v = lastSample; v; v = v->prev)
    if (!AppendCopy(block->vertices, BlockVertex{v->data->x, bottom})) return fail();
  block->screenPoints = new (std::nothrow) ScreenPoint[static_cast<size_t>(block->vertices.Count())]();
  if (!block->screenPoints) return fail();
  SetBlockMagnetization(block);
  double strike = params.paleoStrike * geo::kDegree;
  if (polarity != 0) {
    strike += geo::kPi;
    if (strike >= geo::kTwoPi) strike -= geo::kTwoPi;
  }
  block->strikeAngle = strike;
  return block;
}

void TheoProfileEngine::SetBlockMagnetization(Block* block) {
  const bool reversed = block->polarity != 0;
  const double lambda = params.paleoLatitude * geo::kDegree;
  const double theta = reversed ? geo::kHalfPi + lambda : geo::kHalfPi - lambda;
  if (theta < kPoleEpsilon)
    block->inclination = geo::kHalfPi;
  else if (theta > geo::kPi - kPoleEpsilon)
    block->inclination = -geo::kHalfPi;
  else
    block->inclination = std::atan(2 / std::tan(theta));
  double declination = params.paleoStrike + params.presentStrike - (reversed ? 0 : 180);
  if (declination >= 360)
    declination -= 360;
  else if (declination < 0)
    declination += 360;
  block->declination = declination * geo::kDegree;
}

bool TheoProfileEngine::CalcAnomalies() {
  const double D0 = params.fieldDeclination * geo::kDegree, I0 = params.fieldInclination * geo::kDegree;
  const double cosD0 = std::cos(D0), sinD0 = std::sin(D0), cosI0 = std::cos(I0), sinI0 = std::sin(I0);
  const double altitude = params.altitude, res = params.resolution;
  if (!ModelEngine::SamplesFit(xMax - xMin, res)) return false;
  ProgressScope progress(CreateProgress(true, "Calculating Model Anomalies"));
  const int64_t first = GaugeKm(xMin);
  const int64_t last = GaugeKm(xMax);

  // Every block is a rectangle whose top and bottom are runs of collinear
  // edges (one vertex every resolution km). The edge terms of a run sum to
  // those of the one edge that spans it, so each block is evaluated from its
  // four corners: the same anomaly, to rounding, at a fraction of the cost
  // (the curve has no cutoff, so the plain sum grows with the square of the
  // profile length). That holds above, inside and below the layer alike,
  // since a run lies wholly above or below the observation point. Only an
  // observation level on a top or a bottom puts edges of a run through the
  // observation point, where they are skipped and which ones those are
  // depends on the vertices: there the edges at the sample are kept as they
  // are and the run on either side of them is summed as one edge.
  struct Rectangle {
    BlockMagnetization m;
    double x0, x1, top, bottom;
    const Block* block;      // evaluated vertex by vertex when it is no rectangle
    std::vector<double> xs;  // the top's x, first to last, on the observation level only
  };
  std::vector<Rectangle> rects;
  try {
    for (const Node<Block>* n = blocks.head; n; n = n->next) {
      const Block& b = *n->data;
      Rectangle r{MagnetizationOf(b), 0, 0, 0, 0, &b, {}};
      const int32_t count = b.vertices.Count();
      if (count >= 4 && count % 2 == 0) {
        // Corners: the first vertex, the ends of the top run, the last vertex.
        const Node<BlockVertex>* v = b.vertices.head;
        r.x0 = v->data->x;
        r.top = v->data->z;
        r.bottom = b.vertices.tail->data->z;
        const bool level = altitude == r.top || altitude == r.bottom;
        for (int32_t i = 0; i < count / 2 - 1; ++i) {
          if (level) r.xs.push_back(v->data->x);
          v = v->next;
        }
        if (level) r.xs.push_back(v->data->x);
        r.x1 = v->data->x;
        r.block = nullptr;
      }
      rects.push_back(std::move(r));
    }
  } catch (const std::bad_alloc&) {
    return false;  // out of memory: no curve
  }

  constexpr double kNoCutoff = std::numeric_limits<double>::infinity();
  const size_t samples = ModelEngine::SampleCount(xMin, xMax, res);
  for (size_t k = 0; k < samples; ++k) {
    const double x = xMin + double(k) * res;
    FieldSum field;
    SectionVertex corners[4];  // (x0, top), (x1, top), (x1, bottom), (x0, bottom)
    const Rectangle* previous = nullptr;
    for (const Rectangle& r : rects) {
      if (r.block) {
        AddBlockField(*r.block, x, altitude, kNoCutoff, field);
        previous = nullptr;
        continue;
      }
      if (!r.xs.empty()) {
        AddLevelRectangleField(r.xs, r.top, r.bottom, x, altitude, r.m, field);
        previous = nullptr;
        continue;
      }
      // Neighbours share their wall (the same numbers): its corners are those
      // just computed.
      if (previous && previous->x1 == r.x0 && previous->top == r.top && previous->bottom == r.bottom &&
          previous->m.s == r.m.s) {
        corners[0] = corners[1];
        corners[3] = corners[2];
      } else {
        corners[0] = ToSection(r.x0, r.top, x, altitude, r.m.s);
        corners[3] = ToSection(r.x0, r.bottom, x, altitude, r.m.s);
      }
      corners[1] = ToSection(r.x1, r.top, x, altitude, r.m.s);
      corners[2] = ToSection(r.x1, r.bottom, x, altitude, r.m.s);
      AddPolygonField(corners, 4, r.m, field);
      previous = &r;
    }
    const double dT = cosI0 * (cosD0 * field.X + sinD0 * field.Y) + sinI0 * field.Z;
    if (!AppendCurveSample(modelCurve, x, dT)) return false;
    progress.Step(GaugeKm(x) - first, last - first);
  }
  return true;
}

void TheoProfileEngine::ComputeRanges() {
  double high = -std::numeric_limits<double>::infinity();
  double low = std::numeric_limits<double>::infinity();
  for (const Node<ProfilePoint>* n = modelCurve.head; n; n = n->next) {
    if (n->data->value > high) high = n->data->value;
    if (n->data->value < low) low = n->data->value;
  }
  plotLayout = LayOutSectionPlot(low, high, xMin, xMax, params.resolution, zMax, zMin, params.thickness);
}

double TheoProfileEngine::AgeAtDistance(double x) const { return 2 * x / params.rate; }

int32_t TheoProfileEngine::BlockAt(double x, double z) {
  int32_t i = 0;
  for (Node<Block>* n = blocks.head; n; n = n->next, ++i)
    if (PlanarPointInPolygon(BlockVertex{x, z}, &n->data->vertices)) return i;
  return -1;
}

bool TheoProfileEngine::WriteProfileTable(const std::string& path, std::string* error) const {
  std::string text = std::string(LoadStringText(kIdsAnomalyTableHeader)) + "\r\n";
  const char* format = LoadStringText(kIdsAnomalyTableOne);
  for (const Node<ProfilePoint>* n = modelCurve.head; n; n = n->next)
    text += io::Format(format, n->data->x, n->data->value) + "\r\n";
  return io::WriteFileAtomically(path, text, error);
}
