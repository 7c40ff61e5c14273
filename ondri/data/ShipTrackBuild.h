#pragma once
// Pieces shared by the ship-track importers (NGDC and ASCII): a new datum with
// its defaults, cumulative track distances, and appending a datum with its
// point to the ship-track lists.
#include <new>

#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"

namespace shiptrack {

// Appends a datum and its point to the ship-track lists; false when memory ran out.
inline bool AppendTrackDatum(const ShipTrackDatum& datum) {
  auto* d = new (std::nothrow) ShipTrackDatum(datum);
  auto* p = new (std::nothrow) LonLatPoint{datum.longitude, datum.latitude};
  if (d) TrackDataList.Append(d);
  if (!d || TrackDataList.status != 0) {
    delete d;
    delete p;
    return false;
  }
  if (p) TrackPointList.Append(p);
  if (!p || TrackPointList.status != 0) {
    delete p;
    return false;
  }
  return true;
}

// Cumulative distances: the first datum of an import is at 0; each later one
// adds its great-circle step from the previous datum.
class TrackDistance {
 public:
  double Next(double longitude, double latitude) {
    LonLatPoint here{longitude, latitude};
    if (started_) distance_ += LayerData::GreatCircleKm(&previous_, &here);
    started_ = true;
    previous_ = here;
    return distance_;
  }

 private:
  bool started_ = false;
  LonLatPoint previous_{0, 0};
  double distance_ = 0;
};

inline ShipTrackDatum NewDatum(double longitude, double latitude) {
  ShipTrackDatum d{};
  d.longitude = longitude;
  d.latitude = latitude;
  d.kp = 90;
  return d;
}

}  // namespace shiptrack
