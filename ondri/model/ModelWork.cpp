// ModelEngine: what a model resolution asks of the profile, told without
// building the model. At a fine Mod_Res the blocks alone take seconds (a
// basement read and a vertex every Mod_Res km), so the work of the anomaly,
// the grid's cover of the profile and the finest step the profile allows are
// counted from two things that do not depend on Mod_Res: the layout of the
// chrons (where each block starts and how far it reaches) and the basement
// along each half as runs of one depth.
//
// What the count rests on. A block's outline is its top, a vertex every
// Mod_Res km on the basement and one at its end, then its bottom, the top
// shifted by one offset, back to the start (and, for the first block of a
// side with dipping walls, a vertex below the axis). Where the whole block
// lies below the observation level the anomaly merges the runs of equal
// depth of the outline into single edges (ModelAnomaly.cpp): a run of the
// basement keeps its first and last vertex, or its only one, on the top and
// again on the bottom. Elsewhere every vertex stays.
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "kinematics/Constants.h"
#include "ondri/data/MapGeometry.h"
#include "ondri/data/ProcessData.h"
#include "ondri/model/FloatGridReader.h"
#include "ondri/model/ModelEngine.h"

namespace {

using geo::kDegree;
using geo::kKmPerDegree;

// Probes of the grid cell along a half, per width of the narrowest cell it
// crosses: a cell is missed only where the half clips its corner by less
// than a quarter of a cell and leaves it back into a cell of the same depth.
constexpr double kProbesPerCell = 4;
// Probes at most along a half (a grid of cells far finer than the profile
// needs); beyond it the probes are spread wider.
constexpr double kMaxProbes = 1 << 20;
// Transitions looked for between two probes: a half crosses a few cells
// there, far fewer than this.
constexpr int kMaxTransitions = 64;

// The finest and the coarsest step are found to this ratio before their
// three digits are chosen, each of which is then tried.
constexpr double kStepRatio = 1e-6;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

size_t ModelEngine::RunAt(const std::vector<BasementRun>& runs, double x) {
  const auto after =
      std::upper_bound(runs.begin(), runs.end(), x, [](double v, const BasementRun& r) { return v < r.from; });
  return after == runs.begin() ? 0 : size_t(after - runs.begin()) - 1;
}

const std::vector<ModelEngine::BasementRun>* ModelEngine::BasementRunsTo(uint8_t side, double reach) {
  BasementRuns& made = basementRuns_[side];
  List<FlowLineHalfNode>* half = side ? rightHalf : leftHalf;
  const bool extend = made.half == half && made.grid == basementGrid.file && made.reach >= 0;
  if (extend && made.reach >= reach) return &made.runs;
  const GridDescriptor& g = basementGrid;
  // The narrowest cell the half crosses: cells narrow eastward with the
  // cosine of the latitude.
  double maxLatitude = 0;
  for (const Node<FlowLineHalfNode>* n = half ? half->head : nullptr; n; n = n->next)
    maxLatitude = std::max(maxLatitude, std::fabs(n->data->latitude));
  const double cellKm = g.cellsize * kKmPerDegree * std::max(std::cos(std::min(maxLatitude, 89.0) * kDegree), 0.01);
  // Probed from where the runs end, or from the axis.
  const double origin = extend ? made.reach : 0;
  const double span = reach - origin;
  const double probes = span > 0 ? std::min(kMaxProbes, std::max(1.0, std::ceil(span / cellKm * kProbesPerCell))) : 0;
  const double step = probes > 0 ? span / probes : 0;

  auto runAt = [&](double from, int64_t cell) {
    BasementRun run{from, 0, false};
    float value;
    if (cell >= 0 && g.file && g.file->ReadCell(cell, value) && static_cast<double>(value) != g.NODATA_value) {
      run.z = 0.001 * value;  // as BasementDepthAt reads it
      run.known = true;
    }
    return run;
  };
  try {
    std::vector<BasementRun> runs;
    if (extend) runs = made.runs;
    auto add = [&](const BasementRun& run) {
      const BasementRun& last = runs.back();
      if (run.known != last.known || (run.known && run.z != last.z)) runs.push_back(run);
    };
    int64_t cellA = BasementCell(half, origin);
    if (runs.empty()) runs.push_back(runAt(origin, cellA));
    double a = origin;
    for (double k = 1; k <= probes; ++k) {
      const double b = k == probes ? reach : origin + k * step;
      const int64_t cellB = BasementCell(half, b);
      // Each change of cell between the probes, found to the last bit: the
      // first distance past `lo` where the cell is no longer `cell`.
      double lo = a;
      int64_t cell = cellA;
      for (int t = 0; cell != cellB && t < kMaxTransitions; ++t) {
        double hi = b;
        for (;;) {
          const double mid = lo + 0.5 * (hi - lo);
          if (!(mid > lo && mid < hi)) break;
          (BasementCell(half, mid) == cell ? lo : hi) = mid;
        }
        cell = BasementCell(half, hi);
        add(runAt(hi, cell));
        lo = hi;
      }
      if (cell != cellB) add(runAt(b, cellB));
      a = b;
      cellA = cellB;
    }
    made.runs.swap(runs);
  } catch (const std::bad_alloc&) {
    return nullptr;  // the runs made before stay as they were
  }
  made.half = half;
  made.grid = g.file;
  made.reach = reach;
  return &made.runs;
}

bool ModelEngine::BasementCovers() {
  double x = 0;
  if (CoveredAt(GlobalParameters.Mod_Res, &x)) return true;
  failure = Failure::BasementGrid;
  failureX = x;
  return false;
}

bool ModelEngine::CoveredAt(double res, double* gapX) {
  if (!SamplesFit(rightLength + leftLength, res)) return true;  // the resolution's failure, not the grid's
  for (int side = 1; side >= 0; --side) {
    const double length = side ? rightLength : leftLength;
    const std::vector<BasementRun>* runs = BasementRunsTo(uint8_t(side), length);
    if (!runs) return true;  // without memory for the runs the blocks' own reads tell
    // Sample k at k Mod_Res, as a block from the axis samples it, then the
    // end: the first that lies in a run without a depth.
    for (size_t r = 0; r < runs->size() && (*runs)[r].from <= length; ++r) {
      const BasementRun& run = (*runs)[r];
      if (run.known) continue;
      const double end = r + 1 < runs->size() ? (*runs)[r + 1].from : INFINITY;
      double k = std::ceil(run.from / res);
      while (k > 0 && (k - 1) * res >= run.from) --k;
      while (k * res < run.from) ++k;
      const double d = std::min(k * res, length);
      if (d < end) {
        *gapX = side ? d : -d;
        return false;
      }
    }
  }
  return true;
}

double ModelEngine::PredictedWork(double res) {
  const GlobalParams& gp = GlobalParameters;
  if (!SamplesFit(rightLength + leftLength, res) || !SamplesFit(xMax - xMin, res)) return INFINITY;
  struct Laid {
    uint8_t side;
    double start, extent;
  };
  std::vector<Laid> laid;
  // The blocks as GenerateModel lays them, by start and extent.
  struct Plan : LayoutSink {
    Plan(const std::vector<ChronParams*>& params, std::vector<Laid>& laid) : params(params), laid(laid) {}
    bool LayBoundary(List<Boundary>&, const char*, double, double) override { return true; }
    bool LayBlock(int32_t k, uint8_t side, double start, double width) override {
      // MakeBlock fails on a block of no width or of no finite extent.
      const double extent = width / std::sin(params[size_t(k)]->obliquity * kDegree);
      if (width == 0 || !std::isfinite(extent)) return false;
      laid.push_back(Laid{side, start, extent});
      return true;
    }
    void Step(double, double) override {}
    const std::vector<ChronParams*>& params;
    std::vector<Laid>& laid;
  };
  double reach[2] = {0, 0};
  const std::vector<BasementRun>* runsOf[2] = {nullptr, nullptr};
  try {
    std::vector<ChronParams*> params;
    std::vector<TimeScaleChron*> scale;
    int32_t first = 0;
    if (!ChronItems(&params, &scale, &first)) return kNaN;
    Plan plan(params, laid);
    if (!LayOut(params, scale, first, plan)) return kNaN;
  } catch (const std::bad_alloc&) {
    return kNaN;
  }
  for (const Laid& l : laid) {
    // The end, and the read one step from the start.
    reach[l.side] = std::max(reach[l.side], std::max(l.start + l.extent, l.start + res));
  }
  for (uint8_t side = 0; side < 2; ++side)
    if (!(runsOf[side] = BasementRunsTo(side, reach[side]))) return kNaN;

  const size_t samples = SampleCount(xMin, xMax, res);
  double work = 0;
  for (const Laid& l : laid) {
    const std::vector<BasementRun>& runs = *runsOf[l.side];
    if (!SamplesFit(l.extent, res)) return INFINITY;
    const double end = l.start + l.extent;
    // Far along the half a step can be lost in the rounding of x.
    if (end + res == end) return INFINITY;
    // Top samples x_k = start + k res while x_k < start + extent - 0.001:
    // before(x) of them lie before x.
    const double limit = l.start + l.extent - 0.001;
    auto before = [&](double x) {
      x = std::min(x, limit);
      double k = std::max(0.0, std::ceil((x - l.start) / res));
      while (k > 0 && l.start + (k - 1) * res >= x) --k;
      while (l.start + k * res < x) ++k;
      return k;
    };
    // MakeBlock reads the depth one step from the start for the slope there.
    if (!runs[RunAt(runs, l.start + res)].known) return kNaN;
    // The top's vertices by runs of one depth: a run keeps its first and
    // last vertex (runs without a vertex between two of one depth join them).
    double merged = 0, highest = -INFINITY, level = kNaN, onLevel = 0;
    for (size_t r = RunAt(runs, l.start); r < runs.size() && runs[r].from <= end; ++r) {
      const double from = std::max(runs[r].from, l.start);
      const double to = r + 1 < runs.size() ? runs[r + 1].from : INFINITY;
      double vertices = before(to) - before(from);
      if (end >= from && end < to) ++vertices;
      if (vertices == 0) continue;
      if (!runs[r].known) return kNaN;  // a sample without depth fails the block
      if (runs[r].z != level) {
        merged += std::min(onLevel, 2.0);
        level = runs[r].z;
        onLevel = 0;
      }
      onLevel += vertices;
      highest = std::max(highest, runs[r].z);
    }
    merged += std::min(onLevel, 2.0);
    // Unmerged, every vertex counts: the top's samples as MakeBlock steps
    // them, one addition at a time.
    const bool below = highest < gp.Altitude;
    double samplesOfTop = 0;
    if (!below)
      for (double x = l.start; x < limit; x += res) ++samplesOfTop;
    double vertices = below ? 2 * merged : 2 * (samplesOfTop + 1);
    if (l.start == 0 && gp.Dip != 90) vertices += AxisVertex(l.side, end, res, below);
    work += OutlineWork(l.side ? l.start : -l.start, vertices, xMin, samples, res, gp.Cutoff);
  }
  return work;
}

double ModelEngine::AxisVertex(uint8_t side, double end, double res, bool merged) {
  // MakeBlock's choice of the wall offset for a block from the axis: the one
  // over the basement's slope at the start, else the one over a level
  // basement, whichever gives a sound block; else vertical walls.
  const GlobalParams& gp = GlobalParameters;
  const double thickness = gp.Thickness, dip = gp.Dip * kDegree;
  const std::vector<BasementRun>* runs = BasementRunsTo(side, std::max(end, res));
  if (!runs) return 0;
  const double z0 = (*runs)[RunAt(*runs, 0)].z, z1 = (*runs)[RunAt(*runs, res)].z;
  const double slope = std::atan((z1 - z0) / res);
  const double L = std::cos(dip) * thickness / std::sin(dip + slope);
  const double offsets[2][2] = {{L * std::cos(slope), L * std::sin(slope)},
                                {std::cos(dip) * thickness / std::sin(dip), 0}};
  for (const auto& o : offsets) {
    if (&o != offsets && o[0] == offsets[0][0] && o[1] == offsets[0][1]) break;
    // The runs as far as the bottom reaches.
    if (!(std::isfinite(o[0]) && o[0] >= 0) || !(runs = BasementRunsTo(side, end + o[0]))) continue;
    if (!SoundOnRuns(*runs, end, o[0], o[1])) continue;
    // Merged, the vertex takes the place of the bottom's first where the
    // three lie level.
    return merged && o[1] == 0 && z1 == z0 ? 0 : 1;
  }
  return 0;
}

bool ModelEngine::SoundOnRuns(const std::vector<BasementRun>& runs, double end, double ox, double oz) {
  // The block from the axis to `end` with its bottom shifted by (ox, oz -
  // Thickness) is sound when each bottom point lies on or below the
  // basement at its own distance and the walls, from the top's ends down to
  // the bottom's, on or below the basement they pass over. Over runs of one
  // depth: the runs under the bottom of a run of the top lie no higher than
  // that bottom, and each run a wall passes over, at its near edge, no
  // higher than the wall there.
  const double thickness = GlobalParameters.Thickness;
  if (!(std::isfinite(ox) && std::isfinite(oz) && ox >= 0 && oz < thickness)) return false;
  auto next = [&](size_t r) { return r + 1 < runs.size() ? runs[r + 1].from : INFINITY; };
  for (size_t r = 0; r < runs.size() && runs[r].from <= end; ++r) {
    const double bottom = runs[r].z + oz - thickness;
    const double to = std::min(next(r), end) + ox;
    for (size_t s = RunAt(runs, runs[r].from + ox); s < runs.size() && runs[s].from <= to; ++s)
      if (!runs[s].known || runs[s].z < bottom) return false;
  }
  for (const double top : {0.0, end}) {
    const double corner = runs[RunAt(runs, top)].z;
    for (size_t s = RunAt(runs, top) + 1; s < runs.size() && runs[s].from < top + ox; ++s)
      if (!runs[s].known || runs[s].z < corner + (oz - thickness) * (runs[s].from - top) / ox) return false;
  }
  return true;
}

double ModelEngine::FinestResolution(double work) {
  const double current = GlobalParameters.Mod_Res, length = rightLength + leftLength;
  if (!(current > 0) || !(length > 0)) return 0;
  auto fits = [&](double res) { return PredictedWork(res) <= kMaxAnomalyWork; };
  // No step finer than the profile in kMaxSamples steps samples it.
  const double coarsest = std::max(length, current);
  double sampled = std::max(current, length / double(kMaxSamples));
  while (!SamplesFit(length, sampled) && sampled < coarsest) sampled = std::nextafter(sampled, coarsest);
  // The work falls as the step grows, at least as its inverse (the samples)
  // and at most as its inverse square (the samples and the vertices of the
  // blocks): the steps those give are tried first, the finer first, then
  // doubled until one fits. Between the last step refused and the first
  // that fits the ratio is then halved down to kStepRatio.
  double lo = current, hi = sampled;
  const bool guided = std::isfinite(work) && work > kMaxAnomalyWork;
  const double tries[2] = {guided ? std::max(sampled, current * std::sqrt(work / kMaxAnomalyWork)) : sampled,
                           guided ? std::max(sampled, current * work / kMaxAnomalyWork) : sampled};
  bool found = false;
  for (double t : tries) {
    if (t <= current || t > coarsest) continue;
    if ((found = fits(t))) {
      hi = t;
      break;
    }
    lo = t;
  }
  for (hi = std::max(hi, lo); !found && hi < coarsest;) {
    lo = hi;
    hi = std::min(hi * 2, coarsest);
    found = fits(hi);
  }
  if (!found) return 0;
  while (hi > sampled && hi > lo * (1 + kStepRatio)) {
    const double mid = std::max(sampled, std::sqrt(lo * hi));
    if (!(mid > lo && mid < hi)) break;
    (fits(mid) ? hi : lo) = mid;
  }
  // Shown with three significant digits: the finest such step that fits.
  double finest = RoundUpToThreeDigits(hi);
  for (int k = 0; k < 10 && !fits(finest); ++k) finest = NextThreeDigits(finest);
  if (!fits(finest)) return hi;
  for (int k = 0; k < 10; ++k) {
    const double finer = PreviousThreeDigits(finest);
    if (!(finer > current) || !fits(finer)) break;
    finest = finer;
  }
  return finest;
}

bool ModelEngine::StepFits(double res) {
  double gapX = 0;
  return PredictedWork(res) <= kMaxAnomalyWork && CoveredAt(res, &gapX);
}

double ModelEngine::CoarsestResolution() {
  const double current = GlobalParameters.Mod_Res, length = rightLength + leftLength;
  if (!(current > 0) || !(length > 0)) return 0;
  // No step longer than the profile, nor than the one refused.
  const double top = std::min(current, length);
  // Steps halved from the top until one fits, down to the finest that
  // samples the profile: a coarse step fails where its reads a step beyond
  // each block leave the grid, which a shorter step keeps on it.
  const double finest = length / double(kMaxSamples);
  double lo = top, hi = top;
  bool found = StepFits(top);
  while (!found && lo > finest) {
    hi = lo;
    lo = std::max(lo / 2, finest);
    found = StepFits(lo);
  }
  if (!found) return 0;
  // Between the first step that fits and the last refused the ratio is
  // halved down to kStepRatio.
  while (hi > lo * (1 + kStepRatio)) {
    const double mid = std::sqrt(lo * hi);
    if (!(mid > lo && mid < hi)) break;
    (StepFits(mid) ? lo : hi) = mid;
  }
  // Shown with three significant digits: the coarsest such step that fits.
  double coarsest = RoundDownToThreeDigits(lo);
  for (int k = 0; k < 10 && !StepFits(coarsest); ++k) coarsest = PreviousThreeDigits(coarsest);
  if (!StepFits(coarsest)) return lo;
  for (int k = 0; k < 10; ++k) {
    const double coarser = NextThreeDigits(coarsest);
    if (!(coarser <= top) || !StepFits(coarser)) break;
    coarsest = coarser;
  }
  return coarsest;
}
