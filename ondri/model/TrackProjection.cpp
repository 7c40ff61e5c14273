#include "ondri/model/TrackProjection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "kinematics/GeoPoint.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ShipTrackBuild.h"

// ---- nearest point ----

NearestPoint::NearestPoint(std::vector<LonLatPoint> degrees) : points_(std::move(degrees)) {
  x_.reserve(points_.size());
  y_.reserve(points_.size());
  z_.reserve(points_.size());
  for (const LonLatPoint& p : points_) {
    const Vec3 v = GeoPoint(p.y, p.x).Vector();
    x_.push_back(v.x);
    y_.push_back(v.y);
    z_.push_back(v.z);
  }
  dots_.resize(points_.size());
}

int32_t NearestPoint::Find(const LonLatPoint& degrees) const {
  const size_t n = points_.size();
  if (n == 0) return -1;
  const Vec3 q = GeoPoint(degrees.y, degrees.x).Vector();
  double best = -std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < n; ++i) {
    dots_[i] = x_[i] * q.x + y_[i] * q.y + z_[i] * q.z;
    best = std::max(best, dots_[i]);
  }
  // The distance is a falling function of the dot product, but its own
  // rounding may tie points whose dot products differ in the last bits, or
  // part points that tie here: those within this slack are measured exactly.
  constexpr double kDotSlack = 1e-12;
  int32_t nearest = -1;
  double nearestKm = 0;
  for (size_t i = 0; i < n; ++i) {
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
                                      List<ShipTrackDatum>& data, List<LonLatPoint>& points) {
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

    std::vector<ShipTrackDatum> projected;
    projected.reserve(static_cast<size_t>(track.count));
    for (const Node<ShipTrackDatum>* n = track.head; n; n = n->next) {
      const ShipTrackDatum& d = *n->data;
      const LonLatPoint p{d.longitude, d.latitude};
      const int32_t k = nearest.Find(p);
      if (k < 0) break;  // no flow line
      LonLatPoint foot;
      // The segment after the nearest node, else the one before it.
      const bool onNext = k < last && layer.ProjectOntoSegment(nodes[k], nodes[k + 1], &p, &foot, maxAngle);
      if (!onNext && !(k > 0 && layer.ProjectOntoSegment(nodes[k], nodes[k - 1], &p, &foot, maxAngle)))
        continue;
      ShipTrackDatum copy = d;
      copy.distance = 0;
      copy.longitude = foot.x;
      copy.latitude = foot.y;
      copy.gap = 0;
      projected.push_back(copy);
    }
    if (projected.size() < 2) return ProjectionResult::TooFewData;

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
