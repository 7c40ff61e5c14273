#include "ondri/data/TrackDepthIndex.h"

#include <cmath>
#include <cstring>

#include "ondri/data/LayerData.h"

namespace {

bool Known(double depth) { return depth != kMissingValue; }

uint64_t Bits(double v) {
  v += 0.0;  // -0 and +0 are equal positions
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

uint64_t Hash(double longitude, double latitude) {
  uint64_t h = Bits(longitude) * 0x9E3779B97F4A7C15ull ^ Bits(latitude);
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return h;
}

// A record as the pass reads it: its position and depth.
struct Reading {
  double longitude, latitude, depth;
};

// A position that a datum without depth asks for.
struct Wanted {
  double longitude, latitude;
};

// What the pass over the records finds for a position asked for: whether a
// record lies there, and the nearest records of known depth before and after
// the first such record. Kept apart from the positions, which every look-up
// reads, so that those stay few cache lines.
struct Found {
  bool found = false, hasBefore = false, hasAfter = false;
  Reading before{}, after{};
  double depth = 0;  // the depth filled in there, once found with both
};

bool HasPosition(const ShipTrackDatum& d) { return !std::isnan(d.longitude) && !std::isnan(d.latitude); }

}  // namespace

void TrackDepthIndex::AddOther(double longitude, double latitude, double depth) {
  others_.push_back({longitude, latitude, depth});
  Push(false);
}

// The positions asked for go, each once, into a table that is small beside
// the records; one pass over the records in file order then answers them all.
// A cruise that passes the same fixes again asks for each position once: the
// table and the depths follow the positions, and each datum without depth
// keeps no more than which position it asked for.
void TrackDepthIndex::FillMissing(const List<ShipTrackDatum>& data) const {
  auto isMissing = [](const ShipTrackDatum& d) { return !Known(d.depth) && HasPosition(d); };
  size_t missingCount = 0;
  for (const Node<ShipTrackDatum>* n = data.head; n; n = n->next) missingCount += isMissing(*n->data);
  if (missingCount == 0) return;

  // Open addressing into `wanted`, at most half full: doubled as positions come.
  size_t size = 1024, mask = size - 1;
  std::vector<int32_t> slots(size, -1);
  std::vector<Wanted> wanted;
  auto slot = [&](double longitude, double latitude, uint64_t hash) -> int32_t& {
    for (size_t k = hash & mask;; k = (k + 1) & mask) {
      int32_t& w = slots[k];
      if (w < 0 || (wanted[w].longitude == longitude && wanted[w].latitude == latitude)) return w;
    }
  };
  auto grow = [&] {
    size *= 2;
    mask = size - 1;
    slots.assign(size, -1);
    for (size_t w = 0; w < wanted.size(); ++w)
      slot(wanted[w].longitude, wanted[w].latitude, Hash(wanted[w].longitude, wanted[w].latitude)) =
          static_cast<int32_t>(w);
  };
  std::vector<int32_t> asked;  // each datum without depth's entry of `wanted`, in list order
  asked.reserve(missingCount);
  for (const Node<ShipTrackDatum>* n = data.head; n; n = n->next) {
    const ShipTrackDatum& d = *n->data;
    if (!isMissing(d)) continue;
    int32_t& w = slot(d.longitude, d.latitude, Hash(d.longitude, d.latitude));
    int32_t index = w;
    if (index < 0) {
      index = w = static_cast<int32_t>(wanted.size());
      wanted.push_back({d.longitude, d.latitude});
      if (2 * wanted.size() > size) grow();
    }
    asked.push_back(index);
  }
  // One bit per hash for the positions asked for: most records lie where no
  // datum asks, and the bits, small enough to stay in the cache, turn them
  // away without a look into the table.
  size_t bits = 64;
  while (bits < 16 * wanted.size()) bits *= 2;
  std::vector<uint64_t> asks(bits / 64, 0);
  auto bit = [bits](uint64_t h) { return (h >> 32) & (bits - 1); };
  for (const Wanted& w : wanted) {
    const uint64_t b = bit(Hash(w.longitude, w.latitude));
    asks[b / 64] |= 1ull << (b % 64);
  }

  std::vector<Found> finds(wanted.size());
  std::vector<int32_t> pending;  // first records found that wait for a later known depth
  size_t found = 0;
  bool anyKnown = false;
  Reading lastKnown{};
  // This import's data are the last data_ of the list.
  const Node<ShipTrackDatum>* datum = data.head;
  for (size_t skip = static_cast<size_t>(data.count) - data_; skip > 0 && datum; --skip) datum = datum->next;
  size_t other = 0;
  for (size_t i = 0; i < count_ && (found < wanted.size() || !pending.empty()); ++i) {
    Reading s;
    if (isDatum_[i / 64] >> (i % 64) & 1) {
      if (!datum) break;  // not the list this import filled
      s = {datum->data->longitude, datum->data->latitude, datum->data->depth};
      datum = datum->next;
    } else {
      const Sample& o = others_[other++];
      s = {o.longitude, o.latitude, o.depth};
    }
    const bool known = Known(s.depth);
    if (known) {
      for (int32_t w : pending) {
        finds[w].after = s;
        finds[w].hasAfter = true;
      }
      pending.clear();
    }
    const uint64_t h = Hash(s.longitude, s.latitude);
    const uint64_t b = bit(h);
    if ((asks[b / 64] >> (b % 64) & 1) && !std::isnan(s.longitude) && !std::isnan(s.latitude)) {
      const int32_t w = slot(s.longitude, s.latitude, h);
      if (w >= 0 && !finds[w].found) {
        finds[w].found = true;
        finds[w].before = lastKnown;
        finds[w].hasBefore = anyKnown;
        pending.push_back(w);
        ++found;
      }
    }
    if (known) {
      lastKnown = s;
      anyKnown = true;
    }
  }

  // The depth at each position asked for, once; then given to every datum
  // that asked for it, in the order they asked.
  for (size_t w = 0; w < wanted.size(); ++w) {
    Found& f = finds[w];
    if (!f.found || !f.hasBefore || !f.hasAfter) {
      f.found = false;
      continue;
    }
    const LonLatPoint at{wanted[w].longitude, wanted[w].latitude};
    const Reading& ra = f.before;
    const Reading& rb = f.after;
    const LonLatPoint pa{ra.longitude, ra.latitude}, pb{rb.longitude, rb.latitude};
    const double da = LayerData::GreatCircleKm(&at, &pa);
    const double db = LayerData::GreatCircleKm(&at, &pb);
    f.depth = da == 0 ? ra.depth : db == 0 ? rb.depth : (ra.depth / da + rb.depth / db) / (1 / da + 1 / db);
  }
  size_t m = 0;
  for (Node<ShipTrackDatum>* n = data.head; n; n = n->next) {
    ShipTrackDatum& d = *n->data;
    if (!isMissing(d)) continue;
    const Found& f = finds[asked[m++]];
    if (f.found) d.depth = f.depth;
  }
}
