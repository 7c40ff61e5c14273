#pragma once
// The numbers every computation of both programs shares. Angles are degrees at
// every interface and radians inside computations; distances are km on a
// sphere of the radius below.
namespace geo {

// Radians per degree (pi / 180, to the last digit of a double).
inline constexpr double kDegree = 0.017453292519943295;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kHalfPi = kPi / 2;
inline constexpr double kTwoPi = 2 * kPi;
// Earth radius, km.
inline constexpr double kEarthRadiusKm = 6371.204;
// Length of one degree of great circle, km (111.2 km).
inline constexpr double kKmPerDegree = kDegree * kEarthRadiusKm;

}  // namespace geo
