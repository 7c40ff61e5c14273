#pragma once
// Projection of the ship-track data onto the flow line, without any window:
// every datum moves to its foot point on the flow line, the projected data are
// ordered along the profile, their distances accumulated and gaps marked. The
// result goes into lists of the caller's, so that the project's own profile
// is replaced only when a projection succeeded; decimation and the change to
// map units are left to the caller.
//
// Ordering: each datum in track order goes before the first datum already
// placed that lies "after" it: with latitude sorting the first whose latitude
// is not smaller (so equal latitudes put a later datum first); with longitude
// sorting the first that LayerData::IsEastOf puts east of it (equal
// longitudes put a later datum last). The longitude test wraps at the 180
// degree meridian and is not a transitive order, so the result depends on the
// order of insertion; it is reproduced as such, on a structure that finds the
// place in about sqrt(n) steps instead of walking the whole profile.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "containers/List.h"
#include "ondri/data/Records.h"

class LayerData;

// The first of a set of points (degrees) at the smallest great-circle
// distance from a query, as LayerData::GreatCircleKm measures it: ties go to
// the earlier point. The points are taken in runs of consecutive ones (a flow
// line's neighbouring nodes lie close together), each with the cap that holds
// it, so that runs whose cap lies farther than the nearest point found are
// skipped; unit vectors are compared, and only the points within rounding of
// the nearest are measured exactly.
class NearestPoint {
 public:
  explicit NearestPoint(std::vector<LonLatPoint> degrees);
  // Index of the nearest point; -1 when the set is empty.
  int32_t Find(const LonLatPoint& degrees) const;

 private:
  struct Run {
    double cx, cy, cz;  // centre of the cap (unit vector)
    double cosRadius, sinRadius;
    size_t begin, end;
  };
  std::vector<LonLatPoint> points_;
  std::vector<double> x_, y_, z_;
  std::vector<Run> runs_;
  mutable std::vector<double> dots_;
  mutable std::vector<size_t> scanned_;
};

enum class ProjectionResult {
  Projected,    // two data or more: `data` and `points` hold the profile
  TooFewData,   // fewer than two data reach the flow line; both lists empty
  OutOfMemory,  // both lists empty
};

// Of the data a projection left out, those beyond the maximum distance: their
// foot point lies on a segment next to their nearest node, but farther than
// the maximum distance. What the user needs to move the flow line or widen
// the distance.
struct ProjectionMisses {
  int32_t beyond = 0;
  double nearestKm = 0;  // the smallest distance of those from their foot point
};

// Sorting of the projected data.
inline constexpr int32_t kSortByLongitude = 1;
inline constexpr int32_t kSortByLatitude = 2;

// Projects `track` onto `flowLine` (nodes in map units of `layer`'s frame).
// A datum is projected onto the segment after its nearest node, else the one
// before it (LayerData::ProjectOntoSegment with `maxAngle` degrees); one that
// fits neither is left out. Projected data are copies with the foot point as
// position, gap 0; their distance is 0 for the first and the cumulative
// great-circle km between consecutive positions after it; a gap is marked
// after a step longer than 10 x the profile's length / the number of data.
// `data` and `points` (foot points, degrees) are cleared first. With
// TooFewData, `misses` (when given) tells of the data beyond the distance.
ProjectionResult ProjectShipTrackData(LayerData& layer, const List<ShipTrackDatum>& track,
                                      const List<LonLatPoint>& flowLine, double maxAngle, int32_t sorting,
                                      List<ShipTrackDatum>& data, List<LonLatPoint>& points,
                                      ProjectionMisses* misses = nullptr);
