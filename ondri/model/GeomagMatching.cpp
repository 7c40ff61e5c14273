#include "ondri/model/GeomagMatching.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

using KpTime = std::tuple<int32_t, int32_t, int32_t, int32_t>;  // year, month, day, hour

}  // namespace

int32_t MatchKpIndices(const List<ShipTrackDatum>& data, const List<KpRecord>& records,
                       std::vector<int32_t>& kp) {
  // The walk from the first record stops at the first record not earlier
  // than the datum: that is where the running maximum of the record times
  // first reaches the datum's time, found by bisection on that maximum.
  std::vector<KpTime> runningMax;
  std::vector<const KpRecord*> record;
  runningMax.reserve(static_cast<size_t>(records.count));
  record.reserve(static_cast<size_t>(records.count));
  for (const Node<KpRecord>* n = records.head; n; n = n->next) {
    const KpRecord& r = *n->data;
    const KpTime t{r.year, r.month, r.day, r.hour};
    runningMax.push_back(runningMax.empty() ? t : std::max(runningMax.back(), t));
    record.push_back(&r);
  }
  kp.clear();
  kp.reserve(static_cast<size_t>(data.count));
  int32_t i = 0;
  for (const Node<ShipTrackDatum>* n = data.head; n; n = n->next, ++i) {
    const ShipTrackDatum& d = *n->data;
    const KpTime slot{d.year, d.month, d.day, d.hour - d.hour % 3};
    const auto at = std::lower_bound(runningMax.begin(), runningMax.end(), slot);
    if (at == runningMax.end()) return i;
    const KpRecord& r = *record[static_cast<size_t>(at - runningMax.begin())];
    if (KpTime{r.year, r.month, r.day, r.hour} != slot) return i;
    kp.push_back(r.kp);
  }
  return -1;
}

namespace {

// Entries of the calculator's output by cells of the match tolerance, so that
// a datum looks only at the entries of the cells around its own.
// Coordinates too large (or not numbers) for a cell are kept aside and
// compared with every datum.
class FieldIndex {
 public:
  static constexpr double kTolerance = 0.0001;  // degrees, in longitude and in latitude

  explicit FieldIndex(const List<IgrfFieldPoint>& field) {
    int32_t i = 0;
    for (const Node<IgrfFieldPoint>* n = field.head; n; n = n->next, ++i) {
      entries_.push_back(n->data);
      int64_t cx, cy;
      if (Cell(n->data->longitude, cx) && Cell(n->data->latitude, cy))
        cells_.push_back({cx, cy, i});
      else
        aside_.push_back(i);
    }
    std::sort(cells_.begin(), cells_.end());
  }

  // The first entry in file order within the tolerance of (lon, lat); null for none.
  const IgrfFieldPoint* Find(double lon, double lat) const {
    int32_t first = INT32_MAX;
    auto consider = [&](int32_t i) {
      const IgrfFieldPoint& e = *entries_[static_cast<size_t>(i)];
      if (i < first && std::fabs(e.longitude - lon) < kTolerance && std::fabs(e.latitude - lat) < kTolerance)
        first = i;
    };
    int64_t cx, cy;
    if (Cell(lon, cx) && Cell(lat, cy)) {
      // Within the tolerance the cells differ by one, or by two where the
      // division rounds across a cell's edge.
      constexpr int64_t kReach = 2;
      for (int64_t dx = -kReach; dx <= kReach; ++dx)
        for (int64_t dy = -kReach; dy <= kReach; ++dy) {
          const CellEntry from{cx + dx, cy + dy, INT32_MIN};
          for (auto it = std::lower_bound(cells_.begin(), cells_.end(), from);
               it != cells_.end() && it->x == cx + dx && it->y == cy + dy; ++it)
            consider(it->index);
        }
    }
    for (int32_t i : aside_) consider(i);
    return first == INT32_MAX ? nullptr : entries_[static_cast<size_t>(first)];
  }

 private:
  struct CellEntry {
    int64_t x, y;
    int32_t index;
    bool operator<(const CellEntry& o) const { return std::tie(x, y, index) < std::tie(o.x, o.y, o.index); }
  };

  static bool Cell(double v, int64_t& cell) {
    constexpr double kLargest = 1e12;  // degrees; far beyond any position, well inside int64 cells
    if (!(std::fabs(v) < kLargest)) return false;
    cell = static_cast<int64_t>(std::floor(v / kTolerance));
    return true;
  }

  std::vector<const IgrfFieldPoint*> entries_;
  std::vector<CellEntry> cells_;
  std::vector<int32_t> aside_;
};

}  // namespace

IgrfMatch MatchIgrfAnomalies(const List<ShipTrackDatum>& data, const List<IgrfFieldPoint>& field,
                             std::vector<double>& anomalies, int32_t& failed) {
  const FieldIndex index(field);
  anomalies.clear();
  anomalies.reserve(static_cast<size_t>(data.count));
  failed = 0;
  for (const Node<ShipTrackDatum>* n = data.head; n; n = n->next, ++failed) {
    const ShipTrackDatum& d = *n->data;
    if (d.totalField == 0) return IgrfMatch::ZeroTotalField;
    const IgrfFieldPoint* entry = index.Find(d.longitude, d.latitude);
    if (!entry) return IgrfMatch::MissingDatum;
    anomalies.push_back(d.totalField < kMissingValue ? d.totalField - entry->totalField : d.anomaly);
  }
  failed = -1;
  return IgrfMatch::Matched;
}
