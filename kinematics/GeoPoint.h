#pragma once
// GeoPoint: a geographic point on the unit sphere, latitude then longitude, in
// degrees, north and east positive. No range is enforced: longitudes may come
// in as -180..180 or 0..360 and are kept as given.
//
// Its unit vector is (cos lat cos lon, cos lat sin lon, sin lat): x towards
// (0, 0), y towards (0, 90), z towards the north pole.
#include <bit>
#include <cmath>
#include <cstdint>

#include "kinematics/Constants.h"

// A Cartesian vector in the Earth-centred frame of GeoPoint's unit vector.
struct Vec3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

struct GeoPoint {
  double lat = 0.0;  // degrees, north positive
  double lon = 0.0;  // degrees, east positive

  GeoPoint() = default;
  GeoPoint(double latitude, double longitude) : lat(latitude), lon(longitude) {}

  // Components of the unit vector.
  double X() const { return std::cos(lat * geo::kDegree) * std::cos(lon * geo::kDegree); }
  double Y() const { return std::cos(lat * geo::kDegree) * std::sin(lon * geo::kDegree); }
  double Z() const { return std::sin(lat * geo::kDegree); }

  Vec3 Vector() const {
    const double clat = std::cos(lat * geo::kDegree);
    return {clat * std::cos(lon * geo::kDegree), clat * std::sin(lon * geo::kDegree), std::sin(lat * geo::kDegree)};
  }

  // Exact comparison of both fields: callers use it to detect shared vertices.
  bool operator==(const GeoPoint& other) const { return lat == other.lat && lon == other.lon; }
};

// `yes` when c holds, else `no`, chosen by bit masks: the same bits as a
// branch would give (signed zeros included), with no branch for data that
// prediction cannot guess.
inline double Choose(bool c, double yes, double no) {
  const uint64_t mask = uint64_t{0} - uint64_t{c};
  return std::bit_cast<double>((std::bit_cast<uint64_t>(yes) & mask) | (std::bit_cast<uint64_t>(no) & ~mask));
}

// Angle of the vector (x, y) in radians, in [0, 2 pi); 0 when both are 0.
// Note the argument order: x first. Inline and without branches: it runs
// once per rotated point.
inline double Atan2Positive(double x, double y) {
  // Tested on the angle, not on y: atan2 gives -pi for y = -0 and x < 0.
  const double a = std::atan2(y, x);
  // A negative angle closer to 0 than half an ulp of 2 pi rounds up to 2 pi
  // itself: that direction is 0.
  const double wrapped = a + geo::kTwoPi;
  const double positive = Choose(a >= 0.0, a, Choose(wrapped < geo::kTwoPi, wrapped, 0.0));  // now 0 <= a < 2 pi
  return Choose(x == 0.0 && y == 0.0, 0.0, positive);
}

// Arc cosine in radians, in [0, pi], of a cosine computed from unit vectors:
// rounding takes such a cosine just past 1 or -1 for (anti)parallel vectors,
// where acos itself would give NaN. 0 at or above 1, pi at or below -1.
inline double ClampedAcos(double c) { return c >= 1.0 ? 0.0 : (c <= -1.0 ? geo::kPi : std::acos(c)); }
