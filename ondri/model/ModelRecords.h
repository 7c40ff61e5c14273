#pragma once
// Records of the forward model: flow-line halves, profile points, chron
// boundaries, the magnetized blocks and the basement-grid descriptor.
//
// Profile coordinate x: km along the flow line from its origin node, positive
// on the right (following) half, negative on the left (preceding) half.
// z: elevation in km, positive upward (basement below sea level is negative).
// Block angles (inclination, declination, strike angle) are radians;
// positions and obliquities degrees; magnetization A/m.
#include <cstdint>
#include <cstring>

#include "containers/List.h"
#include "ondri/data/Records.h"

class FloatGridReader;

// Copies a chron name into a 12-byte name field: at most kChronNameMax characters, NUL-terminated.
inline void CopyChronName(char (&dst)[12], const char* src) {
  const size_t n = strnlen(src, kChronNameMax);
  std::memcpy(dst, src, n);
  dst[n] = '\0';
}

// One node of a flow-line half; the first node of a half is the origin at
// distance 0. Serves as a (longitude, latitude) pair through its first fields.
struct FlowLineHalfNode {
  double longitude;  // degrees
  double latitude;   // degrees
  double distance;   // km from the origin, cumulative great-circle length
};

// A point of an anomaly curve.
struct ProfilePoint {
  double x;      // km, profile coordinate
  double value;  // nT
};

// Appends a sample to a curve being computed. When memory runs out the curve
// is emptied, since a curve cut short would pass for a shorter profile, and
// the answer is false.
inline bool AppendCurveSample(List<ProfilePoint>& curve, double x, double value) {
  if (AppendCopy(curve, ProfilePoint{x, value})) return true;
  curve.Clear();
  return false;
}

// A point of an age-distance curve. In the angular curve of the time-distance
// window the two fields hold the angular distance and the half stage angle
// (both degrees).
struct AgeDistancePoint {
  double distance;  // km from the axis
  double age;       // Ma
};

// Where a chron's crust begins on one side.
struct Boundary {
  char chronName[12];
  double distance;  // km from the axis along its side, never negative
  double age;       // Ma
};

struct BlockVertex {
  double x;  // km, signed profile coordinate
  double z;  // km, elevation
};

// Window pixel of one block vertex, filled by the window's painting.
struct ScreenPoint {
  int32_t x;
  int32_t y;
};

// One magnetized block: a closed polygon (the last vertex joins the first)
// on one side of the axis. A block owns its vertices and screen points; its
// destructor frees both, so discarding blocks is clearing their list.
struct Block {
  char chronName[12] = {};
  double magnetization = 0;  // A/m
  double latitude = 0;       // deg, present position of the point at centerX
  double longitude = 0;      // deg
  double inclination = 0;    // rad
  double declination = 0;    // rad, [0, 2 pi)
  double centerX = 0;        // km, mean x of the vertices (signed)
  double strikeAngle = 0;    // rad, declination - strike azimuth + pi
  double obliquity = 90;     // deg, angle between profile and isochrons
  double start = 0;          // km from the axis along the block's own half
  uint8_t polarity = 0;      // 0 normal, 1 reversed
  uint8_t side = 1;          // 1 right, 0 left
  uint8_t visible = 0;       // 1 when the first vertex lies inside the profile
  uint8_t wallsVertical = 0; // 1 when walls at Dip gave no sound block and vertical ones were laid instead
  List<BlockVertex> vertices;
  ScreenPoint* screenPoints = nullptr;  // one per vertex

  Block() = default;
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  ~Block() {
    delete[] screenPoints;
    vertices.Clear();
  }
};

// The open basement grid: a raw array of little-endian f32 elevations in
// metres, row 0 northernmost, described by its header.
struct GridDescriptor {
  FloatGridReader* file = nullptr;  // open grid; owned by the model that holds the descriptor
  double xllcorner = 0;             // degrees, west edge
  double yllcorner = 0;             // degrees, south edge
  double cellsize = 1;              // degrees
  double NODATA_value = 0;
  int32_t ncols = 0;
  int32_t nrows = 0;
};
