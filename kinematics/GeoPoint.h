#pragma once
// GeoPoint: a geographic point on the unit sphere, latitude then longitude, in
// degrees, north and east positive. No range is enforced: longitudes may come
// in as -180..180 or 0..360 and are kept as given.
//
// Its unit vector is (cos lat cos lon, cos lat sin lon, sin lat): x towards
// (0, 0), y towards (0, 90), z towards the north pole.
#include <cmath>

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
  double X() const { return std::cos(lat * kRad) * std::cos(lon * kRad); }
  double Y() const { return std::cos(lat * kRad) * std::sin(lon * kRad); }
  double Z() const { return std::sin(lat * kRad); }

  Vec3 Vector() const {
    const double clat = std::cos(lat * kRad);
    return {clat * std::cos(lon * kRad), clat * std::sin(lon * kRad), std::sin(lat * kRad)};
  }

  // Exact comparison of both fields: callers use it to detect shared vertices.
  bool operator==(const GeoPoint& other) const { return lat == other.lat && lon == other.lon; }

 private:
  static constexpr double kRad = 0.017453292519943295;  // pi / 180
};
