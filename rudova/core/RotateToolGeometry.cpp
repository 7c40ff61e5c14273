#include "rudova/core/RotateToolGeometry.h"

#include <cmath>

#include "kinematics/Constants.h"
#include "kinematics/GreatCircle.h"

namespace {

Vec3 Minus(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Closer than this (degrees) a point counts as on the pole or its antipode,
// and an arm shorter than this (unit-sphere lengths) as none: what is left
// there is rounding.
constexpr double kOnPole = 1e-9;
constexpr double kNoArm = 1e-12;

}  // namespace

ToolCircle StartToolCircle(const GeoPoint& pole, const GeoPoint& start) {
  ToolCircle circle;
  circle.startRadius = AngularDistance(start, pole) * geo::kDegree;
  const Vec3 n = pole.Vector();
  const double k = std::cos(circle.startRadius);
  circle.centre = {k * n.x, k * n.y, k * n.z};
  circle.arm = Minus(start.Vector(), circle.centre);
  return circle;
}

bool SweptAngle(const GeoPoint& pole, const ToolCircle& circle, GeoPoint p, double* angle) {
  const double d = AngularDistance(p, pole);
  // Within rounding of the pole or its antipode the great circle through
  // both would point anywhere.
  GeoPoint q;
  if (d < kOnPole || d > 180 - kOnPole || !GreatCirclePole(pole, p, &q)) return false;
  if (Dot(circle.arm, circle.arm) < kNoArm * kNoArm) {
    *angle = 0;
    return true;
  }
  // q lies to the right of pole -> p, so a positive turn about it moves p
  // towards the pole: by d - r it reaches the start's small circle.
  RotatePoint(&p, q.lat, q.lon, d - circle.startRadius / geo::kDegree);
  const Vec3 v = Minus(p.Vector(), circle.centre);
  // Both arms are perpendicular to n, so their cross product lies along n:
  // its length is |arm| |v| sin(swept), its side of n the sense of the turn.
  const Vec3 c = Cross(circle.arm, v);
  const double swept = std::atan2(std::sqrt(Dot(c, c)), Dot(circle.arm, v)) / geo::kDegree;
  *angle = Dot(c, pole.Vector()) < 0 ? -swept : swept;
  return true;
}

PoleRotation TurnedPlateRotation(const PoleRotation& own, const PoleRotation& fixedTotal, const PoleRotation& tool) {
  const PoleRotation fixedInverse{fixedTotal.poleLat, fixedTotal.poleLon, -fixedTotal.angle};
  return ComposeRotations(ComposeRotations(ComposeRotations(own, fixedTotal), tool), fixedInverse);
}

const char* PoleRangeError(double lat, double* lon) {
  if (lat < -90 || lat >= 90) return "Bad Euler pole latitude value - Unable to proceed";
  if (*lon >= 180) *lon -= 360;
  if (*lon < -180 || *lon >= 180) return "Bad Euler pole longitude value - Unable to proceed";
  return nullptr;
}
