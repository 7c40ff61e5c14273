// LayerData: conversion between degrees and map units, and Ondri's own
// great-circle geometry on longitude-latitude pairs.
//
// Notation: lon, lat in degrees at the interface; (x, y, z) unit vectors
// (cos lat cos lon, cos lat sin lon, sin lat) inside, angles in radians.
#include <cmath>

#include "kinematics/Constants.h"
#include "kinematics/GreatCircle.h"
#include "ondri/data/LayerData.h"

namespace {

using geo::kDegree;
using geo::kEarthRadiusKm;

struct Unit3 {
  double x, y, z;
};

Unit3 UnitVector(double lonDeg, double latDeg) {
  double lon = lonDeg * kDegree, lat = latDeg * kDegree;
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

}  // namespace

void LayerData::ScreenToGeo(LonLatPoint* p) const {
  double lon = p->x / XScale + XllCorner;
  if (lon > 180) lon -= 360;
  double lat = (p->y + YOffset) / YScale;
  p->x = lon;
  p->y = lat;
}

void LayerData::ScreenToGeoList(List<LonLatPoint>& points) const {
  for (LonLatPoint* p = points.First(); points.status == 0; p = points.Next())
    if (p) ScreenToGeo(p);
}

void LayerData::GeoToScreen(LonLatPoint* p) const {
  double x = (p->x - XllCorner) * XScale;
  double y = YScale * p->y - YOffset;
  p->x = x;
  p->y = y;
}

void LayerData::GeoToScreenList(List<LonLatPoint>& points) const {
  for (LonLatPoint* p = points.First(); points.status == 0; p = points.Next())
    if (p) GeoToScreen(p);
}

double LayerData::GreatCircleKm(const LonLatPoint* a, const LonLatPoint* b) {
  Unit3 u = UnitVector(a->x, a->y), v = UnitVector(b->x, b->y);
  double d = u.x * v.x + u.y * v.y + u.z * v.z;
  // Rounding can push the dot product just past +-1, where acos is undefined.
  double angleDeg = d >= 1 ? 0 : d <= -1 ? 180 : std::acos(d) / kDegree;
  return angleDeg * kDegree * kEarthRadiusKm;
}

double LayerData::GreatCircleDeg(const LonLatPoint* a, const LonLatPoint* b) {
  return GreatCircleKm(a, b) / geo::kKmPerDegree;
}

bool LayerData::PoleOfTwoPoints(const LonLatPoint* a, const LonLatPoint* b, LonLatPoint* pole) {
  Unit3 p1 = UnitVector(a->x, a->y), p2 = UnitVector(b->x, b->y);
  Unit3 c = {p2.y * p1.z - p2.z * p1.y, p2.z * p1.x - p2.x * p1.z, p2.x * p1.y - p2.y * p1.x};
  double n = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
  if (n == 0) return false;  // equal or exactly antipodal: no single great circle
  pole->y = std::asin(c.z / n) / kDegree;
  pole->x = Atan2Positive(c.x / n, c.y / n) / kDegree;
  return true;
}

double LayerData::PlaneDistance(const LonLatPoint* a, const LonLatPoint* b) {
  double dx = b->x - a->x, dy = b->y - a->y;
  return std::sqrt(dx * dx + dy * dy);
}

void LayerData::RotatePointAboutPole(LonLatPoint* p, double poleLat, double poleLon, double angle) {
  if (angle == 0) return;
  Unit3 e = UnitVector(poleLon, poleLat);
  Unit3 q = UnitVector(p->x, p->y);
  double a = angle * kDegree;
  double c = std::cos(a), s = std::sin(a), t = 1 - c;
  Unit3 r = {
      (c + e.x * e.x * t) * q.x + (e.x * e.y * t - e.z * s) * q.y + (e.x * e.z * t + e.y * s) * q.z,
      (e.y * e.x * t + e.z * s) * q.x + (c + e.y * e.y * t) * q.y + (e.y * e.z * t - e.x * s) * q.z,
      (e.z * e.x * t - e.y * s) * q.x + (e.z * e.y * t + e.x * s) * q.y + (c + e.z * e.z * t) * q.z};
  double z = r.z > 1 ? 1 : r.z < -1 ? -1 : r.z;
  double lon = Atan2Positive(r.x, r.y) / kDegree;
  if (lon > 180) lon -= 360;
  p->y = std::asin(z) / kDegree;
  p->x = lon;
}
