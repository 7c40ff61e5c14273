// Finite rotations: composition by unit quaternions, interpolation between
// dated rotations, and rotation of points and poles by the matrix of the
// right-hand rule.
//
// Notation: phi, lambda, theta are a rotation's pole latitude, longitude and
// angle in radians, h = theta / 2; a quaternion is (w, x, y, z) with
// w = cos h and (x, y, z) = sin h times the pole's unit vector.
#include "kinematics/FiniteRotation.h"

#include <cmath>
#include <new>

#include "kinematics/Constants.h"
#include "kinematics/GreatCircle.h"

namespace {

using geo::kDegree;
using geo::kHalfPi;

struct Quaternion {
  double w, x, y, z;
};

// The colatitude form sin(pi/2 - phi) keeps a pole at 90 degrees exactly on
// the z axis.
Quaternion FromRotation(const PoleRotation& r) {
  const double phi = r.poleLat * kDegree;
  const double lambda = r.poleLon * kDegree;
  const double h = r.angle * kDegree / 2.0;
  const double sh = std::sin(h);
  const double sc = std::sin(kHalfPi - phi);
  return {std::cos(h), sh * sc * std::cos(lambda), sh * sc * std::sin(lambda),
          sh * std::cos(kHalfPi - phi)};
}

}  // namespace

PoleRotation ComposeRotations(const PoleRotation& a, const PoleRotation& b) {
  if (a.angle == 0.0) return b;
  if (b.angle == 0.0) return a;
  if (a.poleLat == b.poleLat && a.poleLon == b.poleLon)
    return {a.poleLat, a.poleLon, std::fmod(a.angle + b.angle, 360.0)};
  if (a.poleLat == -b.poleLat && a.poleLon == std::fmod(b.poleLon + 180.0, 360.0))
    return {a.poleLat, a.poleLon, std::fmod(a.angle - b.angle, 360.0)};

  // q = qb * qa: a applied first.
  const Quaternion p = FromRotation(a);
  const Quaternion q = FromRotation(b);
  double w = p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z;
  double x = p.w * q.x + p.x * q.w - p.y * q.z + p.z * q.y;
  double y = p.w * q.y + p.x * q.z + p.y * q.w - p.z * q.x;
  double z = p.w * q.z - p.x * q.y + p.y * q.x + p.z * q.w;
  if (w < 0.0) {  // the same rotation with its angle in [0, 180]
    w = -w;
    x = -x;
    y = -y;
    z = -z;
  }

  const double angle = 2.0 * ClampedAcos(w);
  if (angle == 0.0) return {90.0, 0.0, 0.0};

  // A cosine of 1 or -1 gives 90 or -90 exactly: pi / kDegree is 180.
  const double lat = 90.0 - ClampedAcos(z / std::sin(angle / 2.0)) / kDegree;
  const double lon = x == 0.0 ? (y < 0.0 ? -90.0 : 90.0) : std::atan2(y, x) / kDegree;
  return {lat, lon, angle / kDegree};
}

FiniteRotation* NewTreeRotation(int32_t movingPlateId, int32_t fixedPlateId, const RotationRecord& held) {
  if (movingPlateId < 1 || movingPlateId == 999) return nullptr;
  FiniteRotation* r = new (std::nothrow) FiniteRotation;
  if (!r) return nullptr;
  r->movingPlateId = movingPlateId;
  r->fixedPlateId = fixedPlateId;
  r->visited = 0;
  r->poleLat = held.poleLat;
  r->poleLon = held.poleLon;
  r->angle = held.angle;
  return r;
}

FiniteRotation* InterpolateRotation(int32_t movingPlateId, int32_t fixedPlateId, double t,
                                    const RotationRecord& r1, const RotationRecord& r2) {
  FiniteRotation* r = NewTreeRotation(movingPlateId, fixedPlateId, r2);
  if (!r || r1.age == r2.age) return r;
  const double f = (t - r1.age) / (r2.age - r1.age);
  const PoleRotation first{r1.poleLat, r1.poleLon, r1.angle};
  // Stage rotation: r1 undone, then r2; then only the part f of it.
  PoleRotation stage =
      ComposeRotations(PoleRotation{r1.poleLat, r1.poleLon, -r1.angle}, PoleRotation{r2.poleLat, r2.poleLon, r2.angle});
  stage.angle *= f;
  const PoleRotation result = ComposeRotations(first, stage);
  r->poleLat = result.poleLat;
  r->poleLon = result.poleLon;
  r->angle = result.angle;
  return r;
}

RotationMatrix::RotationMatrix(double poleLat, double poleLon, double angle) {
  if (angle == 0.0) return;  // the identity, which leaves points untouched
  identity_ = false;
  const double phi = poleLat * kDegree, lambda = poleLon * kDegree, theta = angle * kDegree;
  const double ex = std::cos(phi) * std::cos(lambda);
  const double ey = std::cos(phi) * std::sin(lambda);
  const double ez = std::sin(phi);
  const double c = std::cos(theta), s = std::sin(theta), t = 1.0 - c;
  m_[0][0] = c + ex * ex * t;
  m_[0][1] = ex * ey * t - ez * s;
  m_[0][2] = ex * ez * t + ey * s;
  m_[1][0] = ey * ex * t + ez * s;
  m_[1][1] = c + ey * ey * t;
  m_[1][2] = ey * ez * t - ex * s;
  m_[2][0] = ez * ex * t - ey * s;
  m_[2][1] = ez * ey * t + ex * s;
  m_[2][2] = c + ez * ez * t;
}

void RotatePoint(GeoPoint* p, double poleLat, double poleLon, double angle) {
  RotationMatrix(poleLat, poleLon, angle).Apply(p);
}

void RotateNodePole(FiniteRotation* r, double poleLat, double poleLon, double angle) {
  const RotationMatrix m(poleLat, poleLon, angle);
  if (m.IsIdentity()) return;
  const Vec3 v = m.Apply(GeoPoint(r->poleLat, r->poleLon).Vector());
  const double z = v.z > 1.0 ? 1.0 : (v.z < -1.0 ? -1.0 : v.z);
  r->poleLat = std::asin(z) / kDegree;
  if (v.x != 0.0 && v.y != 0.0)
    r->poleLon = std::atan2(v.y, v.x) / kDegree;
  else if (v.x == 0.0)
    r->poleLon = v.y > 0.0 ? 90.0 : (v.y < 0.0 ? -90.0 : 0.0);
  else
    r->poleLon = v.x > 0.0 ? 0.0 : 180.0;
}
