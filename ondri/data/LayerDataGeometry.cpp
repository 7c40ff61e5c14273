// LayerData: conversion between degrees and map units, and great-circle
// geometry on Ondri's longitude-latitude pairs, over the unit vectors and
// rotations of kinematics/.
//
// Notation: lon, lat in degrees at the interface; (x, y, z) unit vectors
// (cos lat cos lon, cos lat sin lon, sin lat) inside, angles in radians.
#include <cmath>

#include "kinematics/Constants.h"
#include "kinematics/FiniteRotation.h"
#include "kinematics/GreatCircle.h"
#include "ondri/data/LayerData.h"

namespace {

using geo::kDegree;
using geo::kEarthRadiusKm;

Vec3 UnitVector(double lonDeg, double latDeg) { return GeoPoint(latDeg, lonDeg).Vector(); }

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
  return GreatCircleKm(UnitVector(a->x, a->y), UnitVector(b->x, b->y));
}

double LayerData::GreatCircleKm(const Vec3& a, const Vec3& b) {
  return VectorAngularDistance(a, b) * kDegree * kEarthRadiusKm;
}

double LayerData::GreatCircleDeg(const LonLatPoint* a, const LonLatPoint* b) {
  return AngularDistance(GeoPoint(a->y, a->x), GeoPoint(b->y, b->x));
}

bool LayerData::PoleOfTwoPoints(const LonLatPoint* a, const LonLatPoint* b, LonLatPoint* pole) {
  GeoPoint q;
  if (!GreatCirclePole(GeoPoint(a->y, a->x), GeoPoint(b->y, b->x), &q, PoleLongitude::Positive)) return false;
  *pole = LonLatPoint{q.lon, q.lat};
  return true;
}

double LayerData::PlaneDistance(const LonLatPoint* a, const LonLatPoint* b) {
  double dx = b->x - a->x, dy = b->y - a->y;
  return std::sqrt(dx * dx + dy * dy);
}

void LayerData::RotatePointAboutPole(LonLatPoint* p, double poleLat, double poleLon, double angle) {
  GeoPoint q(p->y, p->x);
  RotatePoint(&q, poleLat, poleLon, angle);
  p->x = q.lon;
  p->y = q.lat;
}
