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

}  // namespace

void TrackDepthIndex::Add(double longitude, double latitude, double depth) {
  records_.push_back({longitude, latitude, depth});
  built_ = false;
}

void TrackDepthIndex::Build() {
  const size_t n = records_.size();
  prevKnown_.assign(n, -1);
  nextKnown_.assign(n, -1);
  int32_t last = -1;
  for (size_t i = 0; i < n; ++i) {
    prevKnown_[i] = last;
    if (Known(records_[i].depth)) last = static_cast<int32_t>(i);
  }
  last = -1;
  for (size_t i = n; i-- > 0;) {
    nextKnown_[i] = last;
    if (Known(records_[i].depth)) last = static_cast<int32_t>(i);
  }
  size_t size = 16;
  while (size < 2 * n) size *= 2;
  slots_.assign(size, -1);
  const size_t mask = size - 1;
  for (size_t i = 0; i < n; ++i) {
    const Sample& s = records_[i];
    if (std::isnan(s.longitude) || std::isnan(s.latitude)) continue;  // equals nothing
    for (size_t k = Hash(s.longitude, s.latitude) & mask;; k = (k + 1) & mask) {
      int32_t j = slots_[k];
      if (j < 0) {
        slots_[k] = static_cast<int32_t>(i);
        break;
      }
      if (records_[j].longitude == s.longitude && records_[j].latitude == s.latitude) break;
    }
  }
  built_ = true;
}

int32_t TrackDepthIndex::FirstAt(double longitude, double latitude) const {
  if (std::isnan(longitude) || std::isnan(latitude)) return -1;
  const size_t mask = slots_.size() - 1;
  for (size_t k = Hash(longitude, latitude) & mask;; k = (k + 1) & mask) {
    int32_t j = slots_[k];
    if (j < 0) return -1;
    if (records_[j].longitude == longitude && records_[j].latitude == latitude) return j;
  }
}

void TrackDepthIndex::Interpolate(ShipTrackDatum& datum) {
  if (!built_) Build();
  int32_t i = FirstAt(datum.longitude, datum.latitude);
  if (i < 0) return;
  int32_t a = prevKnown_[i];
  int32_t b = nextKnown_[i];
  if (a < 0 || b < 0) return;
  const LonLatPoint at{datum.longitude, datum.latitude};
  const Sample& ra = records_[a];
  const Sample& rb = records_[b];
  const LonLatPoint pa{ra.longitude, ra.latitude}, pb{rb.longitude, rb.latitude};
  double da = LayerData::GreatCircleKm(&at, &pa);
  double db = LayerData::GreatCircleKm(&at, &pb);
  if (da == 0)
    datum.depth = ra.depth;
  else if (db == 0)
    datum.depth = rb.depth;
  else
    datum.depth = (ra.depth / da + rb.depth / db) / (1 / da + 1 / db);
}
