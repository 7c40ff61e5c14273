#pragma once
// Great-circle geometry on the unit sphere. Every function takes and returns
// degrees (points as GeoPoint, latitude then longitude) and works on unit
// vectors inside. Nothing here throws; failures are reported by false or -1.
#include <cstdint>
#include <limits>

#include "containers/List.h"
#include "kinematics/GeoPoint.h"

// Great-circle angle between two points, degrees in [0, 180].
double AngularDistance(const GeoPoint& a, const GeoPoint& b);
// The same between their unit vectors, for callers that keep a point's vector.
double VectorAngularDistance(const Vec3& a, const Vec3& b);

// The range a pole's longitude is written in: Rudova's geometry takes
// atan2's (-180, 180], Ondri's takes [0, 360). Either is 0 at a geographic pole.
enum class PoleLongitude : uint8_t { Signed, Positive };

// Pole of the great circle through a and b, taken as the normalised B x A
// (so it lies to the right when walking from a to b). False, with `pole`
// untouched, when the cross product is exactly zero (equal points, or vectors
// that cancel exactly).
bool GreatCirclePole(const GeoPoint& a, const GeoPoint& b, GeoPoint* pole,
                     PoleLongitude range = PoleLongitude::Signed);
// The other sense, the normalised A x B: the pole about which a positive
// rotation (counterclockwise seen from above the pole) carries a toward b.
// The antipode of GreatCirclePole(a, b); false for the same points.
bool PoleCarryingTo(const GeoPoint& a, const GeoPoint& b, GeoPoint* pole,
                    PoleLongitude range = PoleLongitude::Signed);

// What FootOnArc accepts as a foot on the arc.
struct ArcFootRule {
  // Degrees a foot may lie past either end of the arc.
  double endSlack = 0.0;
  // Degrees a foot may lie from the point; a farther one is refused.
  double maxDistance = std::numeric_limits<double>::infinity();
  // Range of the longitudes of the poles the foot is found through: the same
  // foot either way, to the last bits, which each program keeps as it was.
  PoleLongitude poles = PoleLongitude::Signed;
};

// Foot of the perpendicular from p onto the great circle of the arc a-b, on
// p's side; a longitude of p above 180 is taken minus 360. True, with `foot`
// written (longitude in (-180, 180]), when the foot lies on the arc (no
// farther from either end than the arc is long, plus the rule's slack) and
// within the rule's distance of p. `dist` (degrees, p to the foot), when
// given, is written whenever the foot could be formed, also when the answer
// is false. False, `foot` untouched, when a pole cannot be formed (equal or
// antipodal ends, p at the pole of the arc), or the foot is refused.
bool FootOnArc(const GeoPoint& a, const GeoPoint& b, const GeoPoint& p, const ArcFootRule& rule, GeoPoint* foot,
               double* dist = nullptr);

// FootOnArc with 0.0001 degrees of slack past the ends and no limit on the
// distance. False also when any point argument is null.
bool ProjectOntoArc(const GeoPoint* a, const GeoPoint* b, const GeoPoint* p, GeoPoint* foot,
                    double* dist);

// The rule by which both programs put a point on a line of vertices: take the
// vertex nearest by `distanceTo`(vertex) (the first of equals), then
// `onSegment`(vertex, next vertex), else `onSegment`(vertex, previous
// vertex), where such a vertex exists. False for an empty line or when
// neither segment takes the point. The nearest vertex alone never does.
template <class T, class DistanceTo, class OnSegment>
bool OnSegmentBesideNearestVertex(const List<T>& line, DistanceTo distanceTo, OnSegment onSegment) {
  const Node<T>* nearest = nullptr;
  double best = 0.0;
  for (const Node<T>* n = line.head; n; n = n->next) {
    const double d = distanceTo(*n->data);
    if (!nearest || d < best) {
      nearest = n;
      best = d;
    }
  }
  if (!nearest) return false;
  return (nearest->next && onSegment(*nearest->data, *nearest->next->data)) ||
         (nearest->prev && onSegment(*nearest->data, *nearest->prev->data));
}

// Perpendicular distance (degrees) from p to the polyline: ProjectOntoArc
// onto a segment beside the nearest vertex (OnSegmentBesideNearestVertex);
// -1 when neither foot lies on its segment. An empty line gives -1.
double DistanceToPolyline(const GeoPoint& p, const List<GeoPoint>& line);

// True when unit vector x lies within the arc a-b: both angles a-x and b-x are
// at most a-b. For arcs longer than 120 degrees this also accepts points of
// the opposite part of the circle that are near its middle.
bool VectorOnArc(const Vec3& a, const Vec3& b, const Vec3& x);

// Crossing of the arcs a-b and c-d, longitude in [-180, 180). A shared end is
// the crossing. False for a degenerate arc (equal ends), arcs whose latitude
// bands do not overlap, arcs on the same great circle, or no crossing.
bool ArcIntersection(const GeoPoint& a, const GeoPoint& b, const GeoPoint& c, const GeoPoint& d,
                     GeoPoint* out);

// Inside test by counting crossings of the meridian ray from p down to the
// south pole; the polygon is closed implicitly. A point equal to a vertex is
// inside; a point on an edge but not on a vertex is outside. A polygon in the
// south that crosses the 180 degree meridian an odd number of times encloses
// the south pole, and its parity is flipped. Fewer than 3 vertices: false.
// Longitudes may be in any range (-180..180, 0..360): a ring is the same ring.
bool PointInPolygon(const GeoPoint& p, const List<GeoPoint>& polygon);

// True when the sum of the vertex latitudes is below 0.
bool IsSouthernPolygon(const List<GeoPoint>& polygon);

// True when an odd number of edges (the closing edge included) join a vertex
// with longitude in (90, 180] and one with longitude in [-180, -90), after
// longitudes outside [-180, 180] are brought into it.
bool CrossesAntimeridianOdd(const List<GeoPoint>& polygon);

// Sector tests on longitudes in degrees; bounds are strict or inclusive
// exactly as written.
// IsWestOf(a, b): b >= 180: b - 180 < a < b; b < 180: a < b or a > b + 180.
bool IsWestOf(double a, double b);
// InWestQuadrant(r, l): r >= -90: r - 90 <= l < r; r < -90: l < r or l > r + 270.
bool InWestQuadrant(double r, double l);
// InEastQuadrant(r, l): r <= 90: r <= l < r + 90; r > 90: l >= r or l < r - 270.
bool InEastQuadrant(double r, double l);

// Initial azimuth from p1 to p2, degrees in [0, 360), clockwise from north.
// Where no direction is defined (equal or antipodal points, or p1 on a
// geographic pole) the result is 0.
double Azimuth(const GeoPoint& p1, const GeoPoint& p2);
