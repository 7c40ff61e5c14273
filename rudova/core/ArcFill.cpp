#include "rudova/core/ArcFill.h"

#include <algorithm>
#include <cmath>

#include "kinematics/Constants.h"
#include "kinematics/FiniteRotation.h"
#include "kinematics/GreatCircle.h"

namespace {

// The pole of the great circle from `from` to `to`, made exactly
// perpendicular to `from`. For ends (nearly) opposite, the cross product
// behind GreatCirclePole is rounding noise and its pole may lie off every
// circle through `from`: the turned points would wander on a small circle and
// never come near `to`. Every great circle through `from` passes its
// antipode, so the corrected pole serves there as well as any. Two passes, as
// one may leave a residue when the noise pole lies close to `from`.
bool FillPole(const GeoPoint& from, const GeoPoint& to, GeoPoint* pole) {
  if (!GreatCirclePole(from, to, pole)) return false;
  const Vec3 a = from.Vector();
  Vec3 q = pole->Vector();
  for (int pass = 0; pass < 2; ++pass) {
    const double along = q.x * a.x + q.y * a.y + q.z * a.z;
    q = {q.x - along * a.x, q.y - along * a.y, q.z - along * a.z};
    const double length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (length == 0) return false;
    q = {q.x / length, q.y / length, q.z / length};
  }
  pole->lat = std::asin(std::clamp(q.z, -1.0, 1.0)) / geo::kDegree;
  pole->lon = q.x == 0 && q.y == 0 ? 0 : std::atan2(q.y, q.x) / geo::kDegree;
  return true;
}

}  // namespace

std::vector<GeoPoint> ArcFillPoints(const GeoPoint& from, const GeoPoint& to, double gap) {
  std::vector<GeoPoint> points;
  if (!(gap > 0)) return points;
  const double distance = AngularDistance(from, to);
  if (!(distance > gap)) return points;
  // Whole gaps before `to`; one more allows for rounding at an exact multiple.
  const double steps = std::ceil(distance / gap);
  if (steps > kMaxArcFillPoints) return points;
  // The pole lies to the right of from -> to, so turning by -gap about it
  // walks towards `to` on the shorter arc.
  GeoPoint pole;
  if (!FillPole(from, to, &pole)) return points;
  points.reserve(static_cast<size_t>(steps));
  GeoPoint previous = from;
  // Bounded as well as tested, so that a step that stopped gaining on `to`
  // cannot loop.
  while (AngularDistance(to, previous) > gap && points.size() < static_cast<size_t>(steps)) {
    RotatePoint(&previous, pole.lat, pole.lon, -gap);
    points.push_back(previous);
  }
  return points;
}
