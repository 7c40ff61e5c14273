#include "ondri/model/TrackProjection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "containers/VectorUpperState.h"
#include "kinematics/GeoPoint.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ShipTrackBuild.h"

// ---- nearest point ----

namespace {
constexpr size_t kRunLength = 16;
// Rounding of a cap's bound on the dot product, kept far above the few ulps
// that its products and square root can be off.
constexpr double kBoundSlack = 1e-9;
// The distance is a falling function of the dot product, but its own
// rounding may tie points whose dot products differ in the last bits, or part
// points that tie here: those within this slack of the best are measured exactly.
constexpr double kDotSlack = 1e-12;
}  // namespace

NearestPoint::NearestPoint(std::vector<LonLatPoint> degrees) : points_(std::move(degrees)) {
  const size_t n = points_.size();
  x_.reserve(n);
  y_.reserve(n);
  z_.reserve(n);
  for (const LonLatPoint& p : points_) {
    const Vec3 v = GeoPoint(p.y, p.x).Vector();
    x_.push_back(v.x);
    y_.push_back(v.y);
    z_.push_back(v.z);
  }
  for (size_t begin = 0; begin < n; begin += kRunLength) {
    Run run{0, 0, 0, 1, 0, begin, std::min(n, begin + kRunLength)};
    for (size_t i = run.begin; i < run.end; ++i) {
      run.cx += x_[i];
      run.cy += y_[i];
      run.cz += z_[i];
    }
    const double norm = std::sqrt(run.cx * run.cx + run.cy * run.cy + run.cz * run.cz);
    if (norm > 1e-6) {
      run.cx /= norm;
      run.cy /= norm;
      run.cz /= norm;
    } else {  // points that cancel out: any of them serves as the centre
      run.cx = x_[begin];
      run.cy = y_[begin];
      run.cz = z_[begin];
    }
    for (size_t i = run.begin; i < run.end; ++i)
      run.cosRadius = std::min(run.cosRadius, run.cx * x_[i] + run.cy * y_[i] + run.cz * z_[i]);
    if (!(run.cosRadius > -1)) run.cosRadius = -1;  // also when a point is no number: the whole sphere
    run.sinRadius = std::sqrt(std::max(0.0, 1 - run.cosRadius * run.cosRadius));
    runs_.push_back(run);
  }
  dots_.resize(n);
}

int32_t NearestPoint::Find(const LonLatPoint& degrees) const {
  if (points_.empty()) return -1;
  const Vec3 q = GeoPoint(degrees.y, degrees.x).Vector();
  scanned_.clear();
  double best = -std::numeric_limits<double>::infinity();
  auto scan = [&](size_t r) {
    scanned_.push_back(r);
    for (size_t i = runs_[r].begin; i < runs_[r].end; ++i) {
      dots_[i] = x_[i] * q.x + y_[i] * q.y + z_[i] * q.z;
      if (dots_[i] > best) best = dots_[i];
    }
  };
  // The run whose centre is nearest first, so that the others are measured
  // against a near point.
  size_t first = 0;
  double firstDot = -2;
  for (size_t r = 0; r < runs_.size(); ++r) {
    const double d = runs_[r].cx * q.x + runs_[r].cy * q.y + runs_[r].cz * q.z;
    if (d > firstDot) {
      firstDot = d;
      first = r;
    }
  }
  scan(first);
  for (size_t r = 0; r < runs_.size(); ++r) {
    if (r == first) continue;
    const Run& run = runs_[r];
    // No point of the cap is nearer than the angle to its centre less its
    // radius: cos(angle - radius) bounds their dot products.
    const double d = run.cx * q.x + run.cy * q.y + run.cz * q.z;
    const double bound =
        d >= run.cosRadius ? 1 : d * run.cosRadius + std::sqrt(std::max(0.0, 1 - d * d)) * run.sinRadius;
    if (bound + kBoundSlack < best - kDotSlack) continue;
    scan(r);
  }
  int32_t nearest = -1;
  double nearestKm = 0;
  std::sort(scanned_.begin(), scanned_.end());
  for (size_t r : scanned_)
    for (size_t i = runs_[r].begin; i < runs_[r].end; ++i) {
      if (!(dots_[i] >= best - kDotSlack)) continue;
      const double km = LayerData::GreatCircleKm(&points_[i], &degrees);
      if (nearest < 0 || km < nearestKm) {
        nearest = static_cast<int32_t>(i);
        nearestKm = km;
      }
    }
  // Only a query or points that are no numbers leave nothing within the slack.
  return nearest < 0 ? 0 : nearest;
}

// ---- ordering ----

namespace {

struct Entry {
  double lon;
  double lat;
  int32_t index;  // into the projected candidates
};

// True when `placed` lies after the new datum `x`, so that `x` goes before it.
bool GoesBefore(const Entry& x, const Entry& placed, bool byLatitude) {
  if (byLatitude) return placed.lat >= x.lat;
  return LayerData::IsEastOf(x.lon, placed.lon);
}

// What a block must hold for GoesBefore to be true for some entry of it.
// Exact for latitudes and for longitudes below 180; for longitudes of 180 or
// more it may say yes where no entry qualifies, and the block is then walked
// for nothing. NaN entries never qualify and are left out of the bounds.
struct Bounds {
  static constexpr double kInf = std::numeric_limits<double>::infinity();
  double minLow = kInf, maxLow = -kInf;    // longitudes below 180
  double minHigh = kInf, maxHigh = -kInf;  // longitudes of 180 or more
  double maxLat = -kInf;

  void Add(const Entry& e) {
    if (e.lon < 180) {
      minLow = std::min(minLow, e.lon);
      maxLow = std::max(maxLow, e.lon);
    } else if (e.lon >= 180) {
      minHigh = std::min(minHigh, e.lon);
      maxHigh = std::max(maxHigh, e.lon);
    }
    maxLat = std::max(maxLat, e.lat);
  }
  bool MayHold(const Entry& x, bool byLatitude) const {
    if (byLatitude) return maxLat >= x.lat;
    // IsEastOf(a, b): b < 180: a < b or a > b + 180; b >= 180: b - 180 < a < b.
    return x.lon < maxLow || x.lon > minLow + 180 || (x.lon > minHigh - 180 && x.lon < maxHigh);
  }
};

// The profile in order as a list of blocks, each with the bounds of its
// entries: an insertion skips the blocks that cannot hold its place and walks
// only the one that does.
class BlockedOrder {
 public:
  BlockedOrder(size_t expected, bool byLatitude) : byLatitude_(byLatitude) {
    blockSize_ = std::max<size_t>(32, static_cast<size_t>(std::sqrt(static_cast<double>(expected))));
  }

  void Insert(const Entry& x) {
    for (size_t b = 0; b < blocks_.size(); ++b) {
      Block& block = blocks_[b];
      if (!block.bounds.MayHold(x, byLatitude_)) continue;
      for (size_t j = 0; j < block.items.size(); ++j) {
        if (!GoesBefore(x, block.items[j], byLatitude_)) continue;
        block.items.insert(block.items.begin() + static_cast<std::ptrdiff_t>(j), x);
        block.bounds.Add(x);
        SplitIfFull(b);
        return;
      }
    }
    if (blocks_.empty()) blocks_.emplace_back();
    blocks_.back().items.push_back(x);
    blocks_.back().bounds.Add(x);
    SplitIfFull(blocks_.size() - 1);
  }

  template <class F>
  void ForEach(F f) const {
    for (const Block& block : blocks_)
      for (const Entry& e : block.items) f(e);
  }

 private:
  struct Block {
    std::vector<Entry> items;
    Bounds bounds;
  };

  void SplitIfFull(size_t b) {
    if (blocks_[b].items.size() <= 2 * blockSize_) return;
    Block upper;
    std::vector<Entry>& items = blocks_[b].items;
    upper.items.assign(items.begin() + static_cast<std::ptrdiff_t>(blockSize_), items.end());
    items.resize(blockSize_);
    Bounds lower;
    for (const Entry& e : items) lower.Add(e);
    for (const Entry& e : upper.items) upper.bounds.Add(e);
    blocks_[b].bounds = lower;
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
  }

  bool byLatitude_;
  size_t blockSize_;
  std::vector<Block> blocks_;
};

}  // namespace

// ---- projection ----

ProjectionResult ProjectShipTrackData(LayerData& layer, const List<ShipTrackDatum>& track,
                                      const List<LonLatPoint>& flowLine, double maxAngle, int32_t sorting,
                                      List<ShipTrackDatum>& data, List<LonLatPoint>& points,
                                      ProjectionMisses* misses) {
  // Started from a command, after its dialog painted on this thread.
  ClearVectorUpperState();
  data.Clear();
  points.Clear();
  std::vector<const LonLatPoint*> nodes;  // map units
  std::vector<LonLatPoint> nodeDegrees;
  try {
    nodes.reserve(static_cast<size_t>(flowLine.count));
    nodeDegrees.reserve(static_cast<size_t>(flowLine.count));
    for (const Node<LonLatPoint>* n = flowLine.head; n; n = n->next) {
      nodes.push_back(n->data);
      LonLatPoint degrees = *n->data;
      layer.ScreenToGeo(&degrees);
      nodeDegrees.push_back(degrees);
    }
    const NearestPoint nearest(std::move(nodeDegrees));
    const int32_t last = static_cast<int32_t>(nodes.size()) - 1;
    // The foot point of p on the segment from node k to node j, within `angle`.
    auto onSegment = [&](const LonLatPoint& p, int32_t k, int32_t j, double angle, LonLatPoint& foot) {
      return j >= 0 && j <= last && layer.ProjectOntoSegment(nodes[k], nodes[j], &p, &foot, angle);
    };

    std::vector<ShipTrackDatum> projected;
    projected.reserve(static_cast<size_t>(track.count));
    for (const Node<ShipTrackDatum>* n = track.head; n; n = n->next) {
      const ShipTrackDatum& d = *n->data;
      const LonLatPoint p{d.longitude, d.latitude};
      const int32_t k = nearest.Find(p);
      if (k < 0) break;  // no flow line
      LonLatPoint foot;
      // The segment after the nearest node, else the one before it.
      if (!onSegment(p, k, k + 1, maxAngle, foot) && !onSegment(p, k, k - 1, maxAngle, foot)) continue;
      ShipTrackDatum copy = d;
      copy.distance = 0;
      copy.longitude = foot.x;
      copy.latitude = foot.y;
      copy.gap = 0;
      projected.push_back(copy);
    }
    if (projected.size() < 2) {
      if (!misses) return ProjectionResult::TooFewData;
      // Once more over the data left out, now without the distance: those
      // whose foot lies on a segment are beyond it.
      *misses = {};
      constexpr double kAnyAngle = std::numeric_limits<double>::infinity();
      for (const Node<ShipTrackDatum>* n = track.head; n; n = n->next) {
        const LonLatPoint p{n->data->longitude, n->data->latitude};
        const int32_t k = nearest.Find(p);
        LonLatPoint foot;
        if (k < 0 || onSegment(p, k, k + 1, maxAngle, foot) || onSegment(p, k, k - 1, maxAngle, foot)) continue;
        double km = kAnyAngle;
        for (const int32_t j : {k + 1, k - 1})
          if (onSegment(p, k, j, kAnyAngle, foot)) km = std::min(km, LayerData::GreatCircleKm(&foot, &p));
        if (km == kAnyAngle) continue;
        misses->nearestKm = misses->beyond++ == 0 ? km : std::min(misses->nearestKm, km);
      }
      return ProjectionResult::TooFewData;
    }

    BlockedOrder order(projected.size(), sorting == kSortByLatitude);
    for (size_t i = 0; i < projected.size(); ++i)
      order.Insert({projected[i].longitude, projected[i].latitude, static_cast<int32_t>(i)});

    bool full = false;
    const ShipTrackDatum* previous = nullptr;
    double distance = 0;
    order.ForEach([&](const Entry& e) {
      if (full) return;
      ShipTrackDatum& d = projected[static_cast<size_t>(e.index)];
      if (previous) {
        const LonLatPoint a{previous->longitude, previous->latitude}, b{d.longitude, d.latitude};
        distance += LayerData::GreatCircleKm(&a, &b);
      }
      d.distance = distance;
      previous = &d;
      auto* datum = new (std::nothrow) ShipTrackDatum(d);
      auto* point = new (std::nothrow) LonLatPoint{d.longitude, d.latitude};
      if (datum) data.Append(datum);
      if (point) points.Append(point);
      if (!datum || data.status != 0 || !point || points.status != 0) {
        if (!datum || data.status != 0) delete datum;
        if (!point || points.status != 0) delete point;
        full = true;
      }
    });
    if (full) {
      data.Clear();
      points.Clear();
      return ProjectionResult::OutOfMemory;
    }
  } catch (const std::bad_alloc&) {
    data.Clear();
    points.Clear();
    return ProjectionResult::OutOfMemory;
  }
  shiptrack::MarkDataGaps(data);
  return ProjectionResult::Projected;
}
