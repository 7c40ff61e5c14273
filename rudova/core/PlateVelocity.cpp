/*
 * Computes how fast and which way a location on a plate moves, and how its arrow is laid on the
 * map, from an angular velocity such as FieldAngularVelocity supplies. SurfaceVelocity and
 * VelocityArrowPlacement share the cross product but find the direction differently: one from
 * local north and east components, the other from the bearing to the displaced point.
 */
#include "rudova/core/PlateVelocity.h"

#include <algorithm>
#include <cmath>

#include "kinematics/Constants.h"
#include "kinematics/GreatCircle.h"
#include "kinematics/StageRotation.h"
#include "platform/io/Numbers.h"

namespace {

// v = w x P at the location.
Vec3 Velocity(const double w[3], const Vec3& p) {
  return {w[1] * p.z - w[2] * p.y, w[2] * p.x - w[0] * p.z, w[0] * p.y - w[1] * p.x};
}

double Length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

SurfaceVelocityResult SurfaceVelocity(const double omega[3], const GeoPoint& location, StillAngle still) {
  const double lat = location.lat * geo::kDegree, lon = location.lon * geo::kDegree;
  const Vec3 v = Velocity(omega, location.Vector());
  SurfaceVelocityResult r;
  r.speed = Length(v) * geo::kEarthRadiusKm;
  r.north = std::cos(lat) * v.z - std::sin(lat) * (std::cos(lon) * v.x + std::sin(lon) * v.y);
  r.east = std::cos(lon) * v.y - std::sin(lon) * v.x;
  // The minus sign makes west positive: north 1 and east 1 give -45 and the text N45E. A zero east
  // is handled apart, because atan2 of negative zero and a negative north would return -180,
  // outside the promised range.
  if (r.east != 0)
    r.compassAngle = std::atan2(-r.east, r.north) / geo::kDegree;
  else if (r.north > 0)
    r.compassAngle = 0;
  else if (r.north < 0)
    r.compassAngle = 180;
  else
    r.compassAngle = still == StillAngle::kSingleLocation ? 180 : 0;
  r.direction = r.compassAngle < 0 ? io::Format("N%.0fE", -r.compassAngle) : io::Format("N%.0fW", r.compassAngle);
  r.speedText = io::Format("%.2f", r.speed);
  return r;
}

ArrowPlacement VelocityArrowPlacement(const double omega[3], const GeoPoint& location, double magnification) {
  const Vec3 p = location.Vector();
  const Vec3 v = Velocity(omega, p);
  const double speed = Length(v) * geo::kEarthRadiusKm;

  // The displaced point P + v, back on the sphere.
  Vec3 q{p.x + v.x, p.y + v.y, p.z + v.z};
  // v is perpendicular to P, so apart from rounding this length is at least 1 and the division
  // below cannot meet a zero.
  const double len = Length(q);
  q = {q.x / len, q.y / len, q.z / len};
  const GeoPoint displaced(90 - ClampedAcos(q.z) / geo::kDegree,
                           Atan2Positive(q.x, q.y) / geo::kDegree);  // lon now in [0, 360)

  ArrowPlacement a;
  a.rotation = static_cast<float>(Azimuth(location, displaced));
  a.height = static_cast<float>(magnification * speed);
  // The picture keeps its angle and length in single precision; the offsets
  // are worked out from those.
  const double beta = double(a.rotation) * geo::kDegree;
  const double h = a.height;
  // Half the height, turned: rotation 40 and height 100 give 38 vertically and 32 across, the
  // fractions being cut off.
  const auto halfY = static_cast<int32_t>(std::fabs(std::cos(beta) * h * 0.5));
  const auto halfX = static_cast<int32_t>(std::fabs(std::sin(beta) * h * 0.5));
  a.offsetY = displaced.lat < location.lat ? halfY : -halfY;
  // Brings the longitude into the 0 to 360 range of the displaced point, so that -10 is compared
  // as 350.
  const double lon360 = location.lon < 0 ? location.lon + 360 : location.lon;
  a.offsetX = IsWestOf(lon360, displaced.lon) ? halfX : -halfX;
  return a;
}

EulerPoleRate EulerPoleOf(const double omega[3]) {
  const double m = std::sqrt(omega[0] * omega[0] + omega[1] * omega[1] + omega[2] * omega[2]);
  EulerPoleRate e;
  if (m == 0) return e;
  const double ux = omega[0] / m, uy = omega[1] / m, uz = omega[2] / m;
  // On the axis longitude has no meaning; fixing it at 0 keeps atan2 from giving 180 for a
  // negative zero.
  e.lon = ux == 0 && uy == 0 ? 0 : std::atan2(uy, ux) / geo::kDegree;
  e.lat = std::asin(std::clamp(uz, -1.0, 1.0)) / geo::kDegree;
  e.rate = m / geo::kDegree;
  return e;
}

bool FieldAngularVelocity(double out[3], XTree<FiniteRotation>* stageTree, const OvVelFld& field) {
  if (field.refPlateId == 0) return AngularVelocity(out, stageTree, field.plateId);
  return RelativeAngularVelocity(out, stageTree, field.plateId, field.refPlateId);
}
