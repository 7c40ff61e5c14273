#pragma once
// KeptUnitVectors: the unit vectors of a run of points, each kept with the
// latitude and longitude it was made from, for points that are rotated again
// and again (the map's present-day points, at every map age). Rotating from a
// kept vector skips the trigonometry on the way in and gives the same bits as
// rotating from latitude and longitude (RotationMatrix::Apply).
//
// Nobody tells the cache when a point changes: entry i is taken for a point
// only while the point still has, bit for bit, the latitude and longitude the
// entry was made from (two compares, far cheaper than the trigonometry);
// otherwise the entry is made again from the point. Bits, not ==, decide, so
// -0 and 0 (whose vectors differ in sign) and NaNs are told apart.
//
// Invariant: every entry's vector is GeoPoint(lat, lon).Vector() of the
// entry's own latitude and longitude, to the bit; fresh entries hold (0, 0)
// and its vector.
#include <bit>
#include <cstdint>
#include <memory>
#include <new>

#include "kinematics/GeoPoint.h"

class KeptUnitVectors {
 public:
  // Entry i's vector for p, made again from p unless entry i was made from
  // exactly p's latitude and longitude. i must be below Count().
  const Vec3& Of(int64_t i, const GeoPoint& p) {
    Entry& e = entries_[i];
    if (std::bit_cast<uint64_t>(e.lat) != std::bit_cast<uint64_t>(p.lat) ||
        std::bit_cast<uint64_t>(e.lon) != std::bit_cast<uint64_t>(p.lon)) {
      e.lat = p.lat;
      e.lon = p.lon;
      e.unit = p.Vector();
    }
    return e.unit;
  }

  int64_t Count() const { return count_; }

  // Makes room for exactly `count` entries, keeping the first entries as they
  // are. Nothing is allocated when the count is already right. False when
  // memory runs out: the cache is then empty (Count() 0) and the caller
  // rotates from latitude and longitude as if there were none.
  bool Resize(int64_t count);

  // Frees every entry.
  void Clear() {
    entries_.reset();
    count_ = 0;
  }

 private:
  struct Entry {
    double lat = 0.0;
    double lon = 0.0;
    Vec3 unit;
  };
  // Plain storage from the non-throwing operator new, so that running out is
  // an answer rather than an exception (entries are trivially destructible).
  struct Free {
    void operator()(Entry* e) const { ::operator delete(e); }
  };
  std::unique_ptr<Entry[], Free> entries_;
  int64_t count_ = 0;
};
