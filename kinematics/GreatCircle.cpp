// Great-circle geometry.
//
// Notation: capital letters (A, B, X) are the unit vectors of the points a, b,
// x; n = A x B is the normal of the circle through a and b; angles named
// d... are in radians, everything at the interface in degrees. FootOnArc's
// P, N, M and F are points: the point, the arc's pole, the pole of the circle
// through P across the arc, and the foot.
#include "kinematics/GreatCircle.h"

#include <cmath>

#include "kinematics/Constants.h"

namespace {

using geo::kDegree;
using geo::kPi;
// A crossing this close to the south pole (degrees; a 1e-16 rounding of the
// unit vector is about 1e-6 degrees of latitude there) lies on every meridian.
constexpr double kPoleSlack = 1e-6;

Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Angle between unit vectors, radians.
double AngleBetween(const Vec3& a, const Vec3& b) { return ClampedAcos(Dot(a, b)); }

// A longitude brought into [-180, 180]; one already there is returned as it is
// (so 180 and -180 stay apart), whatever range a file wrote it in.
double WrapLongitude(double lon) { return std::remainder(lon, 360.0); }

GeoPoint Wrapped(const GeoPoint& p) { return GeoPoint(p.lat, WrapLongitude(p.lon)); }

}  // namespace

double AngularDistance(const GeoPoint& a, const GeoPoint& b) {
  return VectorAngularDistance(a.Vector(), b.Vector());
}

double VectorAngularDistance(const Vec3& a, const Vec3& b) { return AngleBetween(a, b) / kDegree; }

bool GreatCirclePole(const GeoPoint& a, const GeoPoint& b, GeoPoint* pole, PoleLongitude range) {
  const Vec3 n = Cross(b.Vector(), a.Vector());
  const double len = std::sqrt(Dot(n, n));
  if (len == 0.0) return false;
  const double nx = n.x / len;
  const double ny = n.y / len;
  const double nz = n.z / len;
  if (nz >= 1.0)
    pole->lat = 90.0;
  else if (nz <= -1.0)
    pole->lat = -90.0;
  else
    pole->lat = std::asin(nz) / kDegree;
  if (range == PoleLongitude::Positive)
    pole->lon = Atan2Positive(nx, ny) / kDegree;
  else
    pole->lon = (nx == 0.0 && ny == 0.0) ? 0.0 : std::atan2(ny, nx) / kDegree;
  return true;
}

bool PoleCarryingTo(const GeoPoint& a, const GeoPoint& b, GeoPoint* pole, PoleLongitude range) {
  return GreatCirclePole(b, a, pole, range);
}

bool FootOnArc(const GeoPoint& a, const GeoPoint& b, const GeoPoint& p, const ArcFootRule& rule, GeoPoint* foot,
               double* dist) {
  GeoPoint P = p;
  if (P.lon > 180.0) P.lon -= 360.0;

  // N: the pole of the arc's circle.
  GeoPoint N;
  if (!GreatCirclePole(a, b, &N, rule.poles)) return false;
  const double arcLength = AngularDistance(a, b);

  // M: the pole of the circle through P perpendicular to the arc's circle
  // (none when P sits on N or its antipode).
  GeoPoint M;
  if (!GreatCirclePole(P, N, &M, rule.poles)) return false;

  // F: where the two circles cross, on P's side.
  GeoPoint F;
  if (!GreatCirclePole(M, N, &F, rule.poles)) return false;
  if (AngularDistance(F, P) > 90.0) {
    F.lat = -F.lat;
    F.lon = F.lon < 180.0 ? F.lon + 180.0 : F.lon - 180.0;
  }
  if (F.lon > 180.0) F.lon -= 360.0;  // now -180 < F.lon <= 180

  const double d = AngularDistance(F, P);
  if (dist) *dist = d;
  if (d > rule.maxDistance) return false;
  // On the arc exactly when F is no farther from either end than the ends
  // are from each other.
  const double reach = arcLength + rule.endSlack;
  if (AngularDistance(F, b) > reach || AngularDistance(F, a) > reach) return false;
  *foot = F;
  return true;
}

bool ProjectOntoArc(const GeoPoint* a, const GeoPoint* b, const GeoPoint* p, GeoPoint* foot,
                    double* dist) {
  if (!a || !b || !p || !foot) return false;
  // 0.0001 degrees (about 11 m) lets a foot at an arc end count despite rounding.
  ArcFootRule rule;
  rule.endSlack = 0.0001;
  return FootOnArc(*a, *b, *p, rule, foot, dist);
}

double DistanceToPolyline(const GeoPoint& p, const List<GeoPoint>& line) {
  GeoPoint foot;
  double dist = -1.0;
  const bool on = OnSegmentBesideNearestVertex(
      line, [&](const GeoPoint& v) { return AngularDistance(p, v); },
      [&](const GeoPoint& from, const GeoPoint& to) { return ProjectOntoArc(&from, &to, &p, &foot, &dist); });
  return on ? dist : -1.0;
}

bool VectorOnArc(const Vec3& a, const Vec3& b, const Vec3& x) {
  const double ab = AngleBetween(a, b);
  return AngleBetween(a, x) <= ab && AngleBetween(b, x) <= ab;
}

bool ArcIntersection(const GeoPoint& a, const GeoPoint& b, const GeoPoint& c, const GeoPoint& d,
                     GeoPoint* out) {
  if (a == b || c == d) return false;

  // Quick rejection by latitude bands.
  const double abLow = std::fmin(a.lat, b.lat), abHigh = std::fmax(a.lat, b.lat);
  const double cdLow = std::fmin(c.lat, d.lat), cdHigh = std::fmax(c.lat, d.lat);
  if (cdHigh < abLow || abHigh < cdLow) return false;

  if (a == c || b == c) {
    *out = c;
    return true;
  }
  if (a == d || b == d) {
    *out = d;
    return true;
  }

  const Vec3 A = a.Vector(), B = b.Vector(), C = c.Vector(), D = d.Vector();
  Vec3 X = Cross(Cross(A, B), Cross(C, D));
  const double len = std::sqrt(Dot(X, X));
  if (len == 0.0) return false;  // the same great circle
  X = {X.x / len, X.y / len, X.z / len};

  // The circles cross at X and -X; take the one on arc a-b.
  if (!VectorOnArc(A, B, X)) {
    X = {-X.x, -X.y, -X.z};
    if (!VectorOnArc(A, B, X)) return false;
  }
  if (!VectorOnArc(C, D, X)) return false;

  const double z = X.z >= 1.0 ? 1.0 : (X.z <= -1.0 ? -1.0 : X.z);
  out->lat = std::asin(z) / kDegree;
  out->lon = Atan2Positive(X.x, X.y) / kDegree;
  if (out->lon >= 180.0) out->lon -= 360.0;  // now -180 <= lon < 180
  return true;
}

bool PointInPolygon(const GeoPoint& p0, const List<GeoPoint>& polygon) {
  if (polygon.count < 3) return false;
  // Every longitude in [-180, 180], so a ring is the same ring whichever
  // range its file uses; the side tests below compare longitudes directly.
  const GeoPoint p = Wrapped(p0);
  const GeoPoint southPole(-90.0, p.lon);
  int crossings = 0;

  for (const Node<GeoPoint>* n = polygon.head; n; n = n->next) {
    const GeoPoint e1 = Wrapped(*n->data);
    const GeoPoint e2 = Wrapped(n->next ? *n->next->data : *polygon.head->data);
    if (p == e1 || p == e2) return true;

    // An end on p's meridian would touch the ray at a vertex; it is counted
    // once, by the edge that starts there. The edge that ends there meets the
    // meridian's circle nowhere else, so it adds nothing.
    if (e1.lon == p.lon) {
      if (e1.lat <= p.lat) ++crossings;
      continue;
    }
    if (e2.lon == p.lon) continue;

    if (std::fabs(e1.lon - e2.lon) < 180.0) {
      if (e1.lon <= e2.lon && (e2.lon < p.lon || e1.lon > p.lon)) continue;
      if (e1.lon >= e2.lon && (e2.lon > p.lon || e1.lon < p.lon)) continue;
    }

    GeoPoint crossing;
    if (ArcIntersection(e1, e2, p, southPole, &crossing)) {
      if (crossing == p) return false;  // on an edge, not on a vertex
      // The ray is longer than 120 degrees once p is north of 30 S, and the
      // arc test then also accepts points of the opposite half-meridian, over
      // the pole (a cap's far edge). Only p's own half-meridian is the ray;
      // at the south pole, where the two meet, the longitude means nothing.
      const bool farHalf = std::cos((crossing.lon - p.lon) * kDegree) < 0.0;
      if (farHalf && crossing.lat > -90.0 + kPoleSlack) continue;
      ++crossings;
    }
  }

  // A southern ring crossing the antimeridian an odd number of times holds the
  // south pole, which the ray always reaches: parity flips.
  if (CrossesAntimeridianOdd(polygon) && IsSouthernPolygon(polygon)) return crossings % 2 == 0;
  return crossings % 2 == 1;
}

bool IsSouthernPolygon(const List<GeoPoint>& polygon) {
  double sum = 0.0;
  for (const Node<GeoPoint>* n = polygon.head; n; n = n->next) sum += n->data->lat;
  return sum < 0.0;
}

bool CrossesAntimeridianOdd(const List<GeoPoint>& polygon) {
  int crossings = 0;
  for (const Node<GeoPoint>* n = polygon.head; n; n = n->next) {
    const double l1 = WrapLongitude(n->data->lon);
    const double l2 = WrapLongitude(n->next ? n->next->data->lon : polygon.head->data->lon);
    if ((InWestQuadrant(-180.0, l1) && InEastQuadrant(-180.0, l2)) ||
        (InWestQuadrant(-180.0, l2) && InEastQuadrant(-180.0, l1)))
      ++crossings;
  }
  return crossings % 2 == 1;
}

bool IsWestOf(double a, double b) {
  if (b >= 180.0) return b - 180.0 < a && a < b;
  return a < b || a > b + 180.0;
}

bool InWestQuadrant(double r, double l) {
  if (r >= -90.0) return r - 90.0 <= l && l < r;
  return l < r || l > r + 270.0;
}

bool InEastQuadrant(double r, double l) {
  if (r <= 90.0) return r <= l && l < r + 90.0;
  return l >= r || l < r - 270.0;
}

double Azimuth(const GeoPoint& p1, const GeoPoint& p2) {
  // No direction is defined from a geographic pole (every way leads south or
  // north), nor towards the point itself or its antipode.
  if (std::fabs(p1.lat) >= 90.0 || p1 == p2) return 0.0;
  if (p2.lat == -p1.lat && std::fabs(std::fmod(p2.lon - p1.lon, 360.0)) == 180.0) return 0.0;

  const double lat1 = p1.lat * kDegree, lat2 = p2.lat * kDegree;
  const double cosD = Dot(p1.Vector(), p2.Vector());
  const double d = ClampedAcos(cosD);
  const double sinD = std::sin(d);
  const double denom = std::cos(lat1) * sinD;
  // Points that round to equal or antipodal: the same, no circle is defined.
  if (sinD == 0.0 || denom == 0.0) return 0.0;

  // Past the point where the circle turns back (cos d below sin lat1 sin lat2)
  // the difference is taken the other way round plus pi: the same sine.
  const double dLon = cosD < std::sin(lat1) * std::sin(lat2) ? (p1.lon - p2.lon) * kDegree + kPi
                                                             : (p2.lon - p1.lon) * kDegree;
  const double sinA = std::cos(lat2) * std::sin(dLon) / sinD;
  const double cosA = (std::sin(lat2) - std::sin(lat1) * cosD) / denom;

  double A;
  if (sinA >= 0.0)
    A = ClampedAcos(cosA);
  else if (sinA <= -1.0)
    A = 1.5 * kPi;
  else
    A = cosA >= 0.0 ? std::asin(sinA) + 2.0 * kPi : kPi - std::asin(sinA);
  if (A >= 2.0 * kPi) A -= 2.0 * kPi;  // now 0 <= A < 2 pi
  return A / kDegree;
}
