#pragma once
// Euler-pole grids: the small circles at equal angular distances from a pole
// (the paths of points of a plate turning about it) and, on request, the great
// circles through the pole (pole meridians), clipped to a geographic region.
//
// Construction: a grid point is made in the frame whose north pole is the
// Euler pole, as (c, l): c the angular latitude (90 at the pole, -90 at its
// antipode), l the longitude about the pole, both in degrees. It is turned into
// place by the rotation that carries the geographic north pole to the Euler
// pole: about the axis on the equator at longitude poleLon + 90, by
// 90 - poleLat degrees (right-hand rule). Turned points have longitudes in
// (-180, 180].
//
// Sampling: circles for c = 90, 90 - s, 90 - 2s, ... while c > -90, each
// sampled at l = -180, -179, ..., 180, so that its last point is its first
// again and the circle is closed; the circle c = 90 is the pole itself, 361
// times. Meridians for l = -180,
// -180 + s, ... while l < 180, each sampled at c = 90, 89, ..., -89, from the
// pole towards its antipode. The loop values are accumulated by repeated
// addition, so the last one may fall on either side of its limit for spacings
// that are not exact binary fractions. A point is kept only when it lies
// strictly inside the region (south < lat < north, west < lon < east); a line
// whose points all fall outside is still a line, with no points, and a line
// that leaves the region and comes back keeps its points in one run.
#include <cstdint>
#include <string>

#include "kinematics/GeoPoint.h"
#include "rudova/core/OverlayRecords.h"

// The items of the grid form's spacing list, in degrees, as they read.
inline constexpr const char* kEulerGridSpacings[] = {
    "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0", "1.2", "1.4",
    "1.6", "1.8", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0", "10.0"};
inline constexpr int32_t kEulerGridSpacingCount = 23;

// The spacing of the list item `index`, degrees: the item's text as a number;
// an index outside the list takes the first item, so a grid never loops on a
// spacing of 0.
double EulerGridSpacing(int32_t index);

// The texts of the grid form's pole and region edits.
struct EulerGridTexts {
  std::string poleLat, poleLon;
  std::string north, south, east, west;
};

// Converts the texts into `grid` and checks them, in the form's order: pole
// latitude (-90 <= lat < 90), pole longitude (180 or more loses 360, then
// -180 <= lon < 180), then north, south, east and west are converted, north
// and south must lie in [-90, 90] with south < north, east (above 180 loses
// 360) in [-180, 180], west (180 or more loses 360) in [-180, 180), and west
// must lie west of east. A text that is no number fails like a value out of
// range for its field. Fields are written into `grid` as they are converted
// and normalised, also when a later check fails. False with the field's
// message ("Bad Euler pole latitude value - Unable to proceed", ...) in
// *errorText (when given).
bool CheckEulerGrid(const EulerGridTexts& texts, OvEulerGrid* grid, std::string* errorText = nullptr);

// Receives a grid's lines as they are made. Each of its calls may fail for
// lack of memory, which stops the generation.
class EulerGridSink {
 public:
  // A new line begins: one per circle and per meridian.
  virtual bool BeginLine() = 0;
  // The next kept point of the line begun last.
  virtual bool AddPoint(const GeoPoint& point) = 0;

 protected:
  ~EulerGridSink() = default;
};

// Generates the circles and, when grid.meridians is 1, the meridians of a
// checked grid with the spacing s (degrees, > 0) into the sink. False when the
// sink failed; the lines made before stay with the sink.
bool GenerateEulerGrid(const OvEulerGrid& grid, double spacing, EulerGridSink& sink);
