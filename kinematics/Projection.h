#pragma once
// Projection ties an image to a geographic region so that pixels convert to
// latitude and longitude. Only the geographic (plate carrée) kind 0 has
// conversions; kinds 1 Mollweide, 2 Lambert Cylindrical and 3 Satellite are
// names the projection form offers.
//
// Pixels: column x grows east from the region's west edge, row y grows south
// from the image's top; a pixel position is floored before conversion.
// Scales: the pixel counts plus one over the degree spans, so a 3600 pixel
// wide image over 360 degrees has 3601/360 pixels per degree, not 10.
// The region must have east > west and north > south (the program builds
// only the whole globe); a degenerate span gives infinite scales.
#include <cstdint>

#include "kinematics/GeoPoint.h"

// What the projection asks of its image: its present size in pixels. The
// image's owner provides it; the projection never owns the image.
class ProjectedImage {
 public:
  virtual ~ProjectedImage() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
};

class Projection {
 public:
  int32_t kind = 0;
  double obliquity = 0.0;     // degrees; kept, unused by the conversions
  double gridSpacing = 30.0;  // degrees; kept, unused by the conversions
  double north = 0.0;         // region edges, degrees
  double south = 0.0;
  double east = 0.0;
  double west = 0.0;
  double xScale = 0.0;  // pixels per degree of longitude
  double yScale = 0.0;  // pixels per degree of latitude
  double height = 0.0;  // the image's height in pixels
  const ProjectedImage* bitmap = nullptr;  // not owned; null counts as 0 x 0

  Projection(const ProjectedImage* image, int32_t kind, double north, double west, double south,
             double east);

  // Recomputes xScale, yScale and height from the image's present size; the
  // region stays.
  void UpdateScale();

  // `p` holds a pixel position (lat = row y, lon = column x); for kind 0 it
  // is replaced by that pixel's latitude and longitude, the longitude brought
  // into -180..180 by one turn when it falls outside. Other kinds leave it.
  void PixelToGeo(GeoPoint& p) const;
};
