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

//
// The records that became data are not kept twice: their position and depth
// are read back from the data list, where the import appended them in the
// same order (the last data of the list are this import's, and the fill has
// not changed a depth yet when it reads them). Only the other records are
// kept here.
class TrackDepthIndex {
 public:
  // Room for about `records` records. Reserved, not touched: what the
  // records do not fill costs no memory, and the kept records are never
  // copied to a larger block on the way.
  void Reserve(size_t records) {
    isDatum_.reserve(records / 64 + 1);
    others_.reserve(records);
  }
  // The next record in file order: one that became the next datum appended
  // to the list, or another one with its position and depth.
  void AddDatum() { Push(true); }
  void AddOther(double longitude, double latitude, double depth);
  // Either of the two, as the record turned out.
  void Add(bool datum, double longitude, double latitude, double depth) {
    if (datum)
      AddDatum();
    else
      AddOther(longitude, latitude, depth);
  }
  size_t Count() const { return count_; }
  // Fills the depth of every datum of the list that has none, where it can
  // (see above); leaves the others alone.
  void FillMissing(const List<ShipTrackDatum>& data) const;

 private:
  struct Sample {
    double longitude, latitude, depth;
  };
  void Push(bool datum) {
    if (count_ % 64 == 0) isDatum_.push_back(0);
    if (datum) {
      isDatum_.back() |= uint64_t(1) << (count_ % 64);
      ++data_;
    }
    ++count_;
  }
  std::vector<Sample> others_;     // the records that gave no datum, in file order
  std::vector<uint64_t> isDatum_;  // one bit per record: it gave a datum
  size_t count_ = 0;               // records
  size_t data_ = 0;                // of them data
};
