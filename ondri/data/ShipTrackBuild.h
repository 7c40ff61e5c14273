#pragma once
// Pieces shared by the ship-track importers (NGDC and ASCII) and the project
// reader: a new datum with its defaults, cumulative track distances, gap
// marking, and appending a datum with its point to the ship-track lists.
#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"

namespace shiptrack {

// Appends a datum and its point to the ship-track lists; false when memory ran out.
inline bool AppendTrackDatum(const ShipTrackDatum& datum) {
  return AppendCopy(TrackDataList, datum) && AppendCopy(TrackPointList, LonLatPoint{datum.longitude, datum.latitude});
}

// Sets the gap flag of every datum whose distance to the next one exceeds ten
// mean spacings (10 x the last datum's distance / the number of data). The
// list's cursor is left where it was.
inline void MarkDataGaps(List<ShipTrackDatum>& data) {
  if (data.count == 0) return;
  const double threshold = 10 * data.tail->data->distance / data.count;
  for (Node<ShipTrackDatum>* n = data.head; n && n->next; n = n->next)
    if (n->next->data->distance - n->data->distance > threshold) n->data->gap = 1;
}

// Cumulative distances: the first datum of an import is at 0; each later one
// adds its great-circle step from the previous datum. The previous datum's
// unit vector is kept, so each datum's sines and cosines are taken once.
class TrackDistance {
 public:
  double Next(double longitude, double latitude) { return Next(GeoPoint(latitude, longitude).Vector(), nullptr); }
  // The same for a datum whose unit vector is `here` and, when `step` is
  // given, whose step from the previous datum was already taken elsewhere.
  double Next(const Vec3& here, const double* step) {
    if (started_) distance_ += step ? *step : LayerData::GreatCircleKm(previous_, here);
    started_ = true;
    previous_ = here;
    return distance_;
  }

 private:
  bool started_ = false;
  Vec3 previous_;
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
