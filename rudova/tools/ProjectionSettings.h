#pragma once
// The map projection parameters of the reconstruction image (the rotation
// model view's), degrees. Only the geographic
// kind (0) is drawn.
#include <cstdint>

struct ProjectionSettings {
  int32_t kind = 0;
  double obliquity = 0;
  double north = 90;
  double west = -180;
  double south = -90;
  double east = 180;
  double gridSpacing = 30;
};
