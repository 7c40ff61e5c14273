// ModelEngine: the total-field anomaly of the block model along the profile.
//
// Cost. A block's top and bottom carry a vertex every Mod_Res km, and every
// sample sums every edge of every block within the cutoff, so the plain sum
// grows as (profile / Mod_Res) x (Cutoff / Mod_Res). Two things keep it
// small, neither of which changes the anomaly beyond rounding:
// - Where the observation level lies above a whole block, the runs of
//   collinear vertices of its outline (a basement read from a grid is flat
//   across each cell) are merged into single edges: the field of a straight
//   edge is the sum of the fields of its pieces. On or below the level the
//   vertices stay, since which edges pass through the observation point
//   depends on them.
// - The samples are independent: they are computed on all cores, each from
//   the same blocks in the same order, so the curve does not depend on the
//   number of threads.
// The work that is left, edge terms summed, is counted before it starts and
// refused above kMaxAnomalyWork.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "containers/Processors.h"
#include "kinematics/Constants.h"
#include "ondri/data/MapGeometry.h"
#include "ondri/data/ProcessData.h"
#include "ondri/model/BlockField.h"
#include "ondri/model/ModelEngine.h"
#include "ondri/model/ProfileGeometry.h"
#include "ondri/model/Progress.h"

namespace {
using geo::kDegree;

// One edge of an outline below the observation level, by the parts of its
// terms that do not depend on the sample: in the section frame its
// components dx, dz and squared length ss are the same at every x.
struct EdgeShape {
  double dx, dz;
  double invSs;                // 1 / ss
  double a, b, c;              // dx^2 / ss, dx dz / ss, dz^2 / ss
};

// One block as the sample loop reads it.
struct BlockOutline {
  BlockMagnetization m{};
  double innerX = 0;                  // km, the inner top corner the cutoff is measured from
  std::vector<BlockVertex> polygon;   // closed; collinear runs merged when below
  bool below = false;                 // every vertex strictly below the observation level
  std::vector<double> w;              // below: depth of each vertex under the level, km
  std::vector<EdgeShape> edges;       // below: edge i from vertex i to i + 1 (the last to 0)
};

// Whether b lies on the segment from a to c, strictly between them: then the
// edges a-b and b-c are the one edge a-c. Exact arithmetic on the vertices as
// they are; a basement run across one grid cell has equal z throughout.
bool Between(const BlockVertex& a, const BlockVertex& b, const BlockVertex& c) {
  const double abx = b.x - a.x, abz = b.z - a.z, bcx = c.x - b.x, bcz = c.z - b.z;
  return abx * bcz - abz * bcx == 0 && abx * bcx + abz * bcz > 0;
}

bool Same(const BlockVertex& a, const BlockVertex& b) { return a.x == b.x && a.z == b.z; }

// The closed polygon of `block` without repeated vertices (edges of no
// length add nothing) and without the vertices that lie between their
// neighbours. Keeps at least three vertices when the block has them.
void MergeCollinear(const Block& block, std::vector<BlockVertex>& out) {
  out.clear();
  for (const Node<BlockVertex>* n = block.vertices.head; n; n = n->next) {
    const BlockVertex& v = *n->data;
    if (!out.empty() && Same(out.back(), v)) continue;
    while (out.size() >= 2 && Between(out[out.size() - 2], out.back(), v)) out.pop_back();
    out.push_back(v);
  }
  // Across the closing edge: the last vertex on the first, between its
  // neighbour and the first, or the first between the last and the second.
  while (out.size() > 1 && Same(out.back(), out.front())) out.pop_back();
  size_t front = 0;
  for (bool merged = true; merged && out.size() - front > 3;) {
    merged = false;
    if (Between(out[out.size() - 2], out.back(), out[front])) {
      out.pop_back();
      merged = true;
    } else if (Between(out.back(), out[front], out[front + 1])) {
      ++front;
      merged = true;
    }
  }
  out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(front));
}

// The outlines of every block; false when memory runs out.
bool Outlines(const List<Block>& blocks, double altitude, std::vector<BlockOutline>* outlines) {
  try {
    outlines->reserve(static_cast<size_t>(blocks.Count()));
    for (const Node<Block>* n = blocks.head; n; n = n->next) {
      const Block& b = *n->data;
      const Node<BlockVertex>* inner = b.side == 1 ? b.vertices.head : b.vertices.tail;
      if (!inner) continue;  // no polygon adds nothing
      BlockOutline o;
      o.m = MagnetizationOf(b);
      o.innerX = inner->data->x;
      // No edge of a block wholly below the level reaches the observation point.
      o.below = true;
      for (const Node<BlockVertex>* v = b.vertices.head; v && o.below; v = v->next) o.below = v->data->z < altitude;
      if (!o.below) {
        for (const Node<BlockVertex>* v = b.vertices.head; v; v = v->next) o.polygon.push_back(*v->data);
        outlines->push_back(std::move(o));
        continue;
      }
      MergeCollinear(b, o.polygon);
      const size_t count = o.polygon.size();
      for (size_t i = 0; i < count; ++i) {
        const BlockVertex& p = o.polygon[i];
        const BlockVertex& q = o.polygon[i + 1 < count ? i + 1 : 0];
        o.w.push_back(altitude - p.z);
        EdgeShape e;
        e.dx = (q.x - p.x) * o.m.s;
        e.dz = p.z - q.z;  // w grows downward
        const double ss = e.dx * e.dx + e.dz * e.dz;
        // An edge of no length is left (a layer of Thickness 0 runs back
        // over its own top): with no shape it adds nothing.
        e.invSs = ss > 0 ? 1 / ss : 0;
        e.a = e.dx * e.dx * e.invSs;
        e.b = e.dx * e.dz * e.invSs;
        e.c = e.dz * e.dz * e.invSs;
        o.edges.push_back(e);
      }
      outlines->push_back(std::move(o));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Per-sample values of the vertices of one outline below the level.
struct VertexTerms {
  double u;      // horizontal offset from the sample, km
  double rr;     // u^2 + w^2
  double invRr;  // 1 / rr
};

// t + t^3/3 + t^5/5 + ... (sign +1: atanh t) or t - t^3/3 + ... (sign -1:
// atan t) for |t| < 1/16, where the first term left out is below 2e-17 of t.
constexpr double kSeriesLimit = 1.0 / 16;
double OddSeries(double t, double sign) {
  const double z = sign * t * t;
  return t * (1 + z * (1.0 / 3 + z * (1.0 / 5 + z * (1.0 / 7 + z * (1.0 / 9 + z * (1.0 / 11))))));
}

// The field of a block wholly below the observation level at the sample x:
// the edge terms of AddPolygonField rearranged so that what depends on the
// edge alone is taken from its shape. No angle needs the turn that an edge
// crossing the level takes, and no edge has zero length.
//   A = -(c dth + b g) + P    B = b dth + a g + Q
//   C = b dth - c g + Q       E = b g - a dth - P
// (the forms with k and m divided by dx, multiplied out; a vertical edge is
// b = a = 0, c = 1). Most edges lie far from the sample, seen under a small
// angle and at nearly equal distances from their ends: there
//   dth = th2 - th1 = atan(cross / dot)      (both angles in (0, pi))
//   g = ln(r2 / r1) = atanh((rr2 - rr1) / (rr2 + rr1))
// converge at once as series, with rr2 - rr1 = dx (u1 + u2) + dz (w1 + w2)
// free of cancellation. Near edges take the angles and logarithms whole.
void AddOutlineBelow(const BlockOutline& o, double x, VertexTerms* t, FieldSum& sum) {
  const size_t count = o.polygon.size();
  for (size_t i = 0; i < count; ++i) {
    const double u = (o.polygon[i].x - x) * o.m.s, w = o.w[i];
    const double rr = u * u + w * w;
    t[i] = VertexTerms{u, rr, 1 / rr};
  }
  double sumA = 0, sumB = 0, sumC = 0, sumE = 0;
  for (size_t i = 0; i < count; ++i) {
    const size_t j = i + 1 < count ? i + 1 : 0;
    const VertexTerms& p = t[i];
    const VertexTerms& q = t[j];
    const EdgeShape& e = o.edges[i];
    const double w1 = o.w[i], w2 = o.w[j];
    const double cross = p.u * w2 - q.u * w1;
    const double dot = p.u * q.u + w1 * w2;
    const double rrSum = p.rr + q.rr, rrDiff = e.dx * (p.u + q.u) + e.dz * (w1 + w2);
    double dth, g;
    if (dot > 0 && std::fabs(cross) < dot * kSeriesLimit && std::fabs(rrDiff) < rrSum * kSeriesLimit) {
      const double r = 1 / (dot * rrSum);
      dth = OddSeries(cross * rrSum * r, -1);
      g = OddSeries(rrDiff * dot * r, 1);
    } else {
      dth = AngleBelow(w2, q.u) - AngleBelow(w1, p.u);
      g = 0.5 * std::log(q.rr * p.invRr);
    }
    const double scale = -cross * e.invSs;
    const double P = scale * ((e.dx * p.u - e.dz * w1) * p.invRr - (e.dx * q.u - e.dz * w2) * q.invRr);
    const double Q = scale * ((e.dz * p.u + e.dx * w1) * p.invRr - (e.dz * q.u + e.dx * w2) * q.invRr);
    sumA += P - e.c * dth - e.b * g;
    sumB += Q + e.b * dth + e.a * g;
    sumC += Q + e.b * dth - e.c * g;
    sumE += e.b * g - e.a * dth - P;
  }
  const BlockMagnetization& m = o.m;
  const double h = m.kM * (m.sinI * sumB + m.mx * sumA);
  const double v = m.kM * (m.sinI * sumE + m.mx * sumC);
  sum.X += m.sinAz * h;
  sum.Y -= m.cosAz * h;
  sum.Z += v;
}

// Edge terms the samples sum: each outline's edges times the samples within
// the cutoff of its inner corner.
double Work(const std::vector<BlockOutline>& outlines, double xMin, size_t samples, double step, double cutoff) {
  double work = 0;
  for (const BlockOutline& o : outlines)
    work += ModelEngine::OutlineWork(o.innerX, double(o.polygon.size()), xMin, samples, step, cutoff);
  return work;
}

// Runs sample(k) for every k in [0, count) on all cores, chunk by chunk; the
// calling thread works too and calls report(samples done) between its chunks.
// Each k runs exactly once. False when a sample failed (returned false: its
// scratch memory could not be had).
template <class Sample, class Report>
bool ForEachSample(size_t count, Sample sample, Report report) {
  constexpr size_t kChunk = 64;
  const size_t chunks = (count + kChunk - 1) / kChunk;
  std::atomic<size_t> next{0}, done{0};
  std::atomic<bool> failed{false};
  auto work = [&](bool reports) {
    for (size_t c = next++; c < chunks && !failed; c = next++) {
      const size_t end = std::min(count, (c + 1) * kChunk);
      for (size_t k = c * kChunk; k < end; ++k)
        if (!sample(k)) {
          failed = true;
          return;
        }
      done += end - c * kChunk;
      if (reports) report(done.load());
    }
  };
  std::vector<std::thread> helpers;
  const size_t cores = UsableProcessors();
  const size_t wanted = chunks > 1 ? std::min(cores, chunks) - 1 : 0;
  try {
    helpers.reserve(wanted);
    for (size_t t = 0; t < wanted; ++t) helpers.emplace_back(work, false);
  } catch (const std::system_error&) {
    // Fewer threads, or none: the calling thread does what is left.
  } catch (const std::bad_alloc&) {
  }
  work(true);
  for (std::thread& t : helpers) t.join();
  return !failed;
}

// What one anomaly computation will do.
struct AnomalyPlan {
  std::vector<BlockOutline> outlines;
  size_t samples = 0;
  double work = std::numeric_limits<double>::infinity();  // edge terms; infinite when the step cannot sample
};

// False when memory runs out.
bool PlanAnomaly(const List<Block>& blocks, double xMin, double xMax, const GlobalParams& gp, AnomalyPlan* plan) {
  // A step that does not advance would never reach xMax; one too small would
  // fill memory with samples. Checked on the whole profile: the step is then
  // at least a millionth of its span, far above the rounding of any x in it
  // (the profile holds 0, so no x exceeds the span).
  if (!ModelEngine::SamplesFit(xMax - xMin, gp.Mod_Res)) return true;
  if (!Outlines(blocks, gp.Altitude, &plan->outlines)) return false;
  plan->samples = ModelEngine::SampleCount(xMin, xMax, gp.Mod_Res);
  plan->work = Work(plan->outlines, xMin, plan->samples, gp.Mod_Res, gp.Cutoff);
  return true;
}

}  // namespace

double ModelEngine::OutlineWork(double innerX, double vertices, double xMin, size_t samples, double step,
                                double cutoff) {
  // Samples k with |innerX - (xMin + k step)| <= cutoff, to a sample either way.
  const double lo = std::max(0.0, std::floor((innerX - cutoff - xMin) / step));
  const double hi = std::min(double(samples) - 1, std::ceil((innerX + cutoff - xMin) / step));
  return hi >= lo ? (hi - lo + 1) * vertices : 0;
}

size_t ModelEngine::SampleCount(double xMin, double xMax, double step) {
  // The quotient may round either way across a whole number: settle on the
  // products themselves.
  auto k = static_cast<int64_t>(std::floor((xMax - xMin) / step));
  while (k >= 0 && xMin + double(k) * step > xMax) --k;
  while (xMin + double(k + 1) * step <= xMax) ++k;
  return static_cast<size_t>(k + 1);
}

double ModelEngine::AnomalyWork() {
  AnomalyPlan plan;
  // Without memory for the outlines the work is not the resolution's fault:
  // CalcAnomalies then fails on its own.
  if (!PlanAnomaly(blocks, xMin, xMax, GlobalParameters, &plan)) return 0;
  return plan.work;
}

bool ModelEngine::CalcAnomalies() {
  const GlobalParams& gp = GlobalParameters;
  // The regional field of the parameters holds for the whole run; reference
  // points replace it sample by sample.
  double cosD0 = 0, sinD0 = 0, cosI0 = 0, sinI0 = 0;
  const bool regionalFromPoints = RefFieldList.Count() > 0;
  if (!regionalFromPoints) {
    cosD0 = std::cos(gp.D * kDegree);
    sinD0 = std::sin(gp.D * kDegree);
    cosI0 = std::cos(gp.I * kDegree);
    sinI0 = std::sin(gp.I * kDegree);
  }
  AnomalyPlan plan;
  if (!PlanAnomaly(blocks, xMin, xMax, gp, &plan) || !(plan.work <= kMaxAnomalyWork)) return false;
  const std::vector<BlockOutline>& outlines = plan.outlines;
  const size_t samples = plan.samples;
  const double step = gp.Mod_Res, altitude = gp.Altitude, cutoff = gp.Cutoff;

  ProgressScope progress(CreateProgress(true, "Calculating Model Anomalies"));
  const int64_t first = static_cast<int64_t>(RoundToMultiple(xMin, 1));
  const int64_t last = static_cast<int64_t>(RoundToMultiple(xMax, 1));
  auto sampleX = [&](size_t k) { return xMin + double(k) * step; };
  auto gauge = [&](size_t done) {
    if (done > 0) progress.Step(static_cast<int64_t>(RoundToMultiple(sampleX(done - 1), 1)) - first, last - first);
  };
  progress.Step(0, last - first);

  std::vector<double> values;
  size_t largest = 0;
  for (const BlockOutline& o : outlines) largest = std::max(largest, o.polygon.size());
  try {
    values.resize(samples);
    // Sized for every sample before the threads start, so that each sample
    // only writes its own entry of the cache.
    if (regionalFromPoints) {
      KeepReferencePoints();
      if (referenceCache_.nearest.size() < samples) referenceCache_.nearest.resize(samples, -1);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }

  const bool ok = ForEachSample(
      samples,
      [&](size_t k) {
        thread_local std::vector<SectionVertex> verts;
        thread_local std::vector<VertexTerms> terms;
        try {
          verts.resize(largest);
          terms.resize(largest);
        } catch (const std::bad_alloc&) {
          return false;
        }
        const double x = sampleX(k);
        FieldSum field;
        for (const BlockOutline& o : outlines) {
          if (std::fabs(o.innerX - x) > cutoff) continue;
          if (o.below) {
            AddOutlineBelow(o, x, terms.data(), field);
            continue;
          }
          const size_t count = o.polygon.size();
          for (size_t i = 0; i < count; ++i) verts[i] = ToSection(o.polygon[i].x, o.polygon[i].z, x, altitude, o.m.s);
          AddPolygonField(verts.data(), count, o.m, field);
        }
        double cD = cosD0, sD = sinD0, cI = cosI0, sI = sinI0;
        if (regionalFromPoints) {
          const ReferenceFieldPoint* nearest = NearestReferencePoint(k, x);
          cD = std::cos(nearest->declination * kDegree);
          sD = std::sin(nearest->declination * kDegree);
          cI = std::cos(nearest->inclination * kDegree);
          sI = std::sin(nearest->inclination * kDegree);
        }
        values[k] = cI * (cD * field.X + sD * field.Y) + sI * field.Z;
        return true;
      },
      gauge);
  if (!ok) return false;
  // Parameters beyond what the sums can hold give no number: refused rather
  // than drawn or written.
  for (const double v : values)
    if (!std::isfinite(v)) return false;
  gauge(samples);
  for (size_t k = 0; k < samples; ++k)
    if (!AppendCurveSample(modelCurve, sampleX(k), values[k])) return false;
  return true;
}
