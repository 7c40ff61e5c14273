#pragma once
// The surface motion of a plate at a location, from its angular velocity.
//
// Notation and units: omega (w) is the angular velocity, a Cartesian vector in
// radians per Myr in the frame of GeoPoint's unit vector (x towards (0, 0),
// y towards (0, 90), z north); P the location's unit vector; v = w x P the
// surface velocity on the unit sphere (radians per Myr). Speeds are mm/yr,
// equal to km/Myr on the sphere of radius geo::kEarthRadiusKm. Angles at the
// interface are degrees.
#include <cstdint>
#include <string>

#include "containers/XTree.h"
#include "kinematics/FiniteRotation.h"
#include "kinematics/GeoPoint.h"
#include "rudova/core/OverlayRecords.h"

// The compass angle where nothing moves (w zero, or the location on the
// rotation axis): 180 where a single location is worked out, 0 where every
// row of a field is recomputed.
enum class StillAngle { kSingleLocation, kRecompute };

struct SurfaceVelocityResult {
  double speed = 0;  // mm/yr
  double north = 0;  // components of v along the local north and east, radians per Myr
  double east = 0;
  // Degrees from north, positive towards the WEST: -180 < a <= 180.
  double compassAngle = 0;
  std::string direction;  // "N%.0fE" of -a when a < 0, else "N%.0fW" of a
  std::string speedText;  // "%.2f" of the speed
};

SurfaceVelocityResult SurfaceVelocity(const double omega[3], const GeoPoint& location, StillAngle still);

// How the arrow picture of a location is laid on the map. The picture (arrow
// head at the top) is turned clockwise by `rotation`, `height` pixels long,
// and its centre shifted by the offsets from the location's canvas point (y
// growing downward), so that its tail sits on the location.
struct ArrowPlacement {
  float height = 0;    // magnification x speed: one pixel per mm/yr at 1
  float rotation = 0;  // the initial bearing towards the displaced point P + v, degrees in [0, 360)
  int32_t offsetX = 0;  // half the turned length across, towards the displaced point, truncated
  int32_t offsetY = 0;
};

ArrowPlacement VelocityArrowPlacement(const double omega[3], const GeoPoint& location, double magnification);

// The Euler pole and rate that w stands for: pole latitude and longitude
// (degrees) and the rate in degrees per Myr. No motion gives (90, 0, 0).
struct EulerPoleRate {
  double lat = 90;
  double lon = 0;
  double rate = 0;
};

EulerPoleRate EulerPoleOf(const double omega[3]);

// The angular velocity of a field: its plate relative to the root of the
// stage tree when refPlateId is 0, else relative to the reference plate.
// False (out unchanged) when a plate is not in the tree.
bool FieldAngularVelocity(double out[3], XTree<FiniteRotation>* stageTree, const OvVelFld& field);
