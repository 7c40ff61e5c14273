#pragma once
// TrackDepthIndex: the records of one NGDC import in file order, reduced to
// what the depth fill reads (position in degrees and depth in m, 999999 =
// missing), with look-ups that keep the fill linear in the length of a cruise.
//
// The fill of a datum without depth: take the first record whose longitude
// and latitude equal the datum's exactly; from it, the nearest earlier and the
// nearest later record of known depth; the datum takes the depth of one that
// lies at its own position (the earlier one first), else the mean of the two
// depths weighted by inverse great-circle distance. Without such a record, or
// without a known depth on both sides, the datum keeps 999999.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "containers/List.h"
#include "ondri/data/Records.h"

class TrackDepthIndex {
 public:
  void Reserve(size_t n) { records_.reserve(n); }
  void Add(double longitude, double latitude, double depth);
  size_t Count() const { return records_.size(); }
  // Fills the depth of every datum of the list that has none, where it can
  // (see above); leaves the others alone.
  void FillMissing(const List<ShipTrackDatum>& data) const;

 private:
  struct Sample {
    double longitude, latitude, depth;
  };
  std::vector<Sample> records_;
};
