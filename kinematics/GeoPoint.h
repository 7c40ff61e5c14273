#pragma once
// GeoPoint: a geographic point on the unit sphere, latitude then longitude, in
// degrees, north and east positive. No range is enforced: longitudes may come
// in as -180..180 or 0..360 and are kept as given.
//
// Its unit vector is (cos lat cos lon, cos lat sin lon, sin lat): x towards
// (0, 0), y towards (0, 90), z towards the north pole.
#include <cmath>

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
