#pragma once
// MapFrame: the editor map's frame, the equirectangular map of the whole
// globe as canvas pixels. A value: scale (pixels per degree each way),
// origin (longitude of the left edge, latitude of the bottom edge) and extent
// (the canvas y of the bottom edge).
//
// Canvas frame: x grows east from 0 at originLon; y grows south, latitude
// originLat lying at maxY, which the window keeps at 180 x scaleY - 1 (not
// 180 x scaleY), so that latitude 90 lies at y = -1. Both are f64 pixels,
// carried in a CanvasPosition, never in a GeoPoint.
#include "kinematics/GeoPoint.h"

// A point of the canvas, f64 pixels: x east from the left edge, y down from
// the top.
struct CanvasPosition {
  double x = 0.0;
  double y = 0.0;
};

// A pair of f32 canvas pixels, as the pointer gives them.
struct CanvasPoint {
  float x = 0;
  float y = 0;
};

struct MapFrame {
  double scaleX = 10;  // pixels per degree of longitude
  double scaleY = 10;  // pixels per degree of latitude
  double originLon = -180;  // degrees, the left edge
  double originLat = -90;   // degrees, the bottom edge
  double maxY = 1799;       // canvas y of the bottom edge

  // A longitude west of the left edge is taken 360 degrees further east, so
  // x lies in [0, 360 x scaleX) for longitudes within 360 of the origin.
  CanvasPosition ToCanvas(const GeoPoint& p) const {
    const double lon = p.lon < originLon ? p.lon + 360 : p.lon;
    return {(lon - originLon) * scaleX, maxY - (p.lat - originLat) * scaleY};
  }

  // The inverse of ToCanvas; a longitude beyond +-180 is brought back by 360
  // (+-180 themselves stay as they are: the two ends of the map).
  GeoPoint ToGeo(const CanvasPosition& c) const {
    double lon = c.x / scaleX + originLon;
    const double lat = (maxY - c.y) / scaleY + originLat;
    if (lon > 180)
      lon -= 360;
    else if (lon < -180)
      lon += 360;
    return {lat, lon};
  }
};
