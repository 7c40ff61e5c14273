#include "rudova/core/EulerGrid.h"

#include "kinematics/FiniteRotation.h"
#include "platform/io/Numbers.h"

double EulerGridSpacing(int32_t index) {
  if (index < 0 || index >= kEulerGridSpacingCount) index = 0;
  return io::StrToD(kEulerGridSpacings[index]);
}

namespace {

constexpr const char* kBadPoleLat = "Bad Euler pole latitude value - Unable to proceed";
constexpr const char* kBadPoleLon = "Bad Euler pole longitude value - Unable to proceed";
constexpr const char* kBadNorth = "Bad region northernmost latitude value - Unable to proceed";
constexpr const char* kBadSouth = "Bad region southernmost latitude value - Unable to proceed";
constexpr const char* kBadBounds = "Bad region boundaries - Unable to proceed";
constexpr const char* kBadEast = "Bad region easternmost longitude value - Unable to proceed";
constexpr const char* kBadWest = "Bad region westernmost longitude value - Unable to proceed";

bool Fail(const char* message, std::string* errorText) {
  if (errorText) *errorText = message;
  return false;
}

}  // namespace

bool CheckEulerGrid(const EulerGridTexts& t, OvEulerGrid* g, std::string* errorText) {
  double v;
  if (!io::TryStrToFloat(t.poleLat, v)) return Fail(kBadPoleLat, errorText);
  g->poleLat = v;
  if (!(v >= -90 && v < 90)) return Fail(kBadPoleLat, errorText);
  if (!io::TryStrToFloat(t.poleLon, v)) return Fail(kBadPoleLon, errorText);
  if (v >= 180) v -= 360;
  g->poleLon = v;
  if (!(v >= -180 && v < 180)) return Fail(kBadPoleLon, errorText);

  // All four are converted before any is checked; the first text that is no
  // number names its field.
  const struct {
    const std::string& text;
    double* field;
    const char* message;
  } region[4] = {{t.north, &g->north, kBadNorth},
                 {t.south, &g->south, kBadSouth},
                 {t.east, &g->east, kBadEast},
                 {t.west, &g->west, kBadWest}};
  for (const auto& r : region) {
    if (!io::TryStrToFloat(r.text, v)) return Fail(r.message, errorText);
    *r.field = v;
  }
  if (!(g->north >= -90 && g->north <= 90)) return Fail(kBadNorth, errorText);
  if (!(g->south >= -90 && g->south <= 90)) return Fail(kBadSouth, errorText);
  if (!(g->south < g->north)) return Fail(kBadBounds, errorText);
  if (g->east > 180) g->east -= 360;
  if (!(g->east >= -180 && g->east <= 180)) return Fail(kBadEast, errorText);
  if (g->west >= 180) g->west -= 360;
  if (!(g->west >= -180 && g->west < 180)) return Fail(kBadWest, errorText);
  // No point passes west < lon < east otherwise: every line would come out
  // empty, and a region across the 180 degree meridian cannot be expressed.
  if (!(g->west < g->east)) return Fail(kBadBounds, errorText);
  return true;
}

bool GenerateEulerGrid(const OvEulerGrid& grid, double s, EulerGridSink& sink) {
  double axisLon = grid.poleLon + 90;
  if (axisLon >= 180) axisLon -= 360;
  const RotationMatrix toPole(0, axisLon, 90 - grid.poleLat);
  // Strict on every side: a point on a limit is left out.
  auto addIfInside = [&](double c, double l) {
    GeoPoint p(c, l);
    toPole.Apply(&p);
    if (!(grid.south < p.lat && p.lat < grid.north && grid.west < p.lon && p.lon < grid.east)) return true;
    return sink.AddPoint(p);
  };

  for (double c = 90; c > -90; c -= s) {
    if (!sink.BeginLine()) return false;
    // l = 180 is the point of l = -180 again: the circle's last degree is
    // drawn and the circle closes.
    for (int l = -180; l <= 180; ++l)
      if (!addIfInside(c, l)) return false;
  }
  if (grid.meridians != 1) return true;
  for (double l = -180; l < 180; l += s) {
    if (!sink.BeginLine()) return false;
    for (int c = 90; c > -90; --c)
      if (!addIfInside(c, l)) return false;
  }
  return true;
}
