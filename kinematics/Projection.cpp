/*
 * Caches pixel scales and image height for converting pixels to degrees; after the region or image
 * size changes, UpdateScale must run before PixelToGeo.
 */
#include "kinematics/Projection.h"

#include <cmath>

Projection::Projection(const ProjectedImage* image, int32_t kind_, double north_, double west_,
                       double south_, double east_)
    : kind(kind_), north(north_), south(south_), east(east_), west(west_), bitmap(image) {
  UpdateScale();
}

void Projection::UpdateScale() {
  const double w = bitmap ? bitmap->Width() : 0;
  const double h = bitmap ? bitmap->Height() : 0;
  xScale = (w + 1.0) / (east - west);
  yScale = (h + 1.0) / (north - south);
  height = h;
}

void Projection::PixelToGeo(GeoPoint& p) const {
  if (kind != 0) return;
  // With 1800 rows over 90 to -90, row 0 gives about 89.9 and row 1800 exactly -90.
  const double lat = (height - std::floor(p.lat)) / yScale + south;
  double lon = std::floor(p.lon) / xScale + west;
  if (lon > 180.0)
    lon -= 360.0;
  else if (lon < -180.0)
    lon += 360.0;
  p.lat = lat;
  p.lon = lon;
}
