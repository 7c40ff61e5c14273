#pragma once
// Finite rotations of the sphere about an Euler pole.
//
// Conventions: pole latitude and longitude and the angle are degrees at every
// interface; a positive angle turns counter-clockwise seen from above the
// pole (right-hand rule about the pole's unit vector). The inverse of a
// rotation is the same pole with the angle negated. Ages are in Ma.
#include <cmath>
#include <cstdint>

#include "kinematics/Constants.h"
#include "kinematics/GeoPoint.h"

// The record of a rotation tree: plate `movingPlateId` relative to plate
// `fixedPlateId`. In a stage tree `angle` is a rate in degrees per Myr.
struct FiniteRotation {
  int32_t movingPlateId = 0;
  int32_t fixedPlateId = 0;
  double poleLat = 0.0;
  double poleLon = 0.0;
  double angle = 0.0;
  uint8_t visited = 0;  // 1 once linked into a tree
};

// A dated rotation of a rotation model.
struct RotationRecord {
  double age = 0.0;  // Ma
  double poleLat = 0.0;
  double poleLon = 0.0;
  double angle = 0.0;
};

// Any record that carries a pole and an angle (FiniteRotation, RotationRecord).
template <class R>
concept PoleAndAngle = requires(R r) {
  r.poleLat;
  r.poleLon;
  r.angle;
};

// A rotation as its three numbers, the working form of ComposeRotations.
struct PoleRotation {
  double poleLat = 0.0;
  double poleLon = 0.0;
  double angle = 0.0;
};

// a followed by b. In plate terms: when a moves plate M relative to F and b
// moves F relative to G, the result moves M relative to G. With a the inverse
// of R1 and b = R2, the result is the stage rotation from R1 to R2.
// A zero angle in one operand gives the other unchanged; equal poles add the
// angles and antipodal poles (latitude negated, longitude + 180 mod 360, both
// exactly) subtract them, modulo 360 with the sign of the sum (-360..360).
// Otherwise the product of unit quaternions, with the angle in [0, 180],
// longitude in [-180, 180], and the identity as pole (90, 0) angle 0.
PoleRotation ComposeRotations(const PoleRotation& a, const PoleRotation& b);

// The same on records: writes pole and angle of `out` only (plate ids and
// other fields stay); `out` may be the same record as `a` or `b`.
template <PoleAndAngle Out, PoleAndAngle A, PoleAndAngle B>
Out* ComposeRotations(Out* out, const A* a, const B* b) {
  const PoleRotation r = ComposeRotations(PoleRotation{a->poleLat, a->poleLon, a->angle},
                                          PoleRotation{b->poleLat, b->poleLon, b->angle});
  out->poleLat = r.poleLat;
  out->poleLon = r.poleLon;
  out->angle = r.angle;
  return out;
}

// A new tree record of the plate pair holding `held`'s pole and angle, with
// `visited` 0; owned by the caller. Null for a moving plate id below 1 or equal
// to 999 (never part of a tree), and when no memory is left.
FiniteRotation* NewTreeRotation(int32_t movingPlateId, int32_t fixedPlateId, const RotationRecord& held);

// The finite rotation at age t between two dated rotations of the plate pair
// (r1 the younger): r1 followed by the part (t - age1) / (age2 - age1) of the
// stage rotation from r1 to r2, unclamped. Equal ages give r2. The result is
// new, owned by the caller, with `visited` 0. Null for a moving plate id below
// 1 or equal to 999, and when no memory is left.
FiniteRotation* InterpolateRotation(int32_t movingPlateId, int32_t fixedPlateId, double t,
                                    const RotationRecord& r1, const RotationRecord& r2);

// A rotation prepared for applying to many points: the matrix of the
// right-hand rule about the pole. Build it once per rotation, then Apply.
class RotationMatrix {
 public:
  RotationMatrix() = default;  // the identity
  RotationMatrix(double poleLat, double poleLon, double angle);
  template <PoleAndAngle R>
  explicit RotationMatrix(const R& r) : RotationMatrix(r.poleLat, r.poleLon, r.angle) {}

  // Rotates p in place; the longitude comes out in (-180, 180]. The identity
  // (an angle of exactly 0) leaves p untouched, whatever its longitude.
  // Inline and without data-dependent branches: a reconstruction calls it
  // for every point of the map.
  void Apply(GeoPoint* p) const {
    if (identity_) return;
    ToGeo(Apply(p->Vector()), p);
  }
  // The same for a point whose unit vector `unit` (p->Vector()) is kept at
  // hand: the same bits as Apply(p), without the trigonometry on the way in.
  void Apply(const Vec3& unit, GeoPoint* p) const {
    if (identity_) return;
    ToGeo(Apply(unit), p);
  }
  Vec3 Apply(const Vec3& v) const {
    return {m_[0][0] * v.x + m_[0][1] * v.y + m_[0][2] * v.z, m_[1][0] * v.x + m_[1][1] * v.y + m_[1][2] * v.z,
            m_[2][0] * v.x + m_[2][1] * v.y + m_[2][2] * v.z};
  }
  bool IsIdentity() const { return identity_; }

 private:
  static void ToGeo(const Vec3& v, GeoPoint* p) {
    const double z = Choose(v.z > 1.0, 1.0, Choose(v.z < -1.0, -1.0, v.z));
    p->lat = std::asin(z) / geo::kDegree;
    const double lon = Atan2Positive(v.x, v.y) / geo::kDegree;
    p->lon = Choose(lon > 180.0, lon - 360.0, lon);  // now -180 < lon <= 180
  }

  bool identity_ = true;
  double m_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// Rotates p in place about the pole by the angle (degrees). An angle of
// exactly 0 changes nothing; otherwise the longitude comes out in (-180, 180].
// For many points by one rotation, use RotationMatrix.
void RotatePoint(GeoPoint* p, double poleLat, double poleLon, double angle);

// Rotates the pole of r in place; its angle and plate ids stay. The new
// longitude is in [-180, 180] (180 on the meridian's western half at y = 0).
void RotateNodePole(FiniteRotation* r, double poleLat, double poleLon, double angle);
