#pragma once
// The rotate tool's geometry, without a window: the angle that a drag on the
// map sweeps about the tool's Euler pole, and the rotation of a plate
// relative to its fixed plate that turns the plate's elements, as shown at the
// map age, by the tool's rotation.
//
// Notation: n is the pole's unit vector, s the start point's, r the start's
// angular distance from the pole, c = cos(r) n the centre of the small circle
// about the pole through s, and arm = s - c the start's radius in the plane of
// that circle (perpendicular to n). Angles are degrees at the interface;
// positive turns counter-clockwise seen from above the pole (right-hand rule
// about n), as every finite rotation does.
#include "kinematics/FiniteRotation.h"
#include "kinematics/GeoPoint.h"

struct ToolCircle {
  double startRadius = 0;  // r, radians in [0, pi]
  Vec3 centre;             // c
  Vec3 arm;                // s - c; zero for a start on the pole or its antipode
};

ToolCircle StartToolCircle(const GeoPoint& pole, const GeoPoint& start);

// The angle swept about the pole from the start to p: p is first moved along
// the great circle through the pole onto the start's small circle, and the
// angle between the arms is taken with atan2, so it grows evenly through a
// quarter and a half turn; its sign is the turning sense about n, whatever
// the start's distance from the pole. In [-180, 180]. A start on the pole or
// its antipode has no arm and every p gives 0. False, with *angle untouched,
// for p on the pole or its antipode, where no great circle through the pole
// leads to the small circle.
bool SweptAngle(const GeoPoint& pole, const ToolCircle& circle, GeoPoint p, double* angle);

// The plate's new rotation relative to its fixed plate once its elements, as
// the map shows them, are turned by `tool`: its own rotation (relative to the
// fixed plate), then F (the fixed plate's total rotation, to the anchor),
// then the tool, then F inverted. Followed by F, it is the plate's total
// rotation followed by the tool: each point lands where the tool put it on
// the map. A plate fixed to the anchor has F = 0 and gets own, then tool.
PoleRotation TurnedPlateRotation(const PoleRotation& own, const PoleRotation& fixedTotal, const PoleRotation& tool);

// A typed Euler pole (degrees) checked as the lateral tool bar checks it: the
// latitude in [-90, 90) (90 itself is refused); a longitude of 180 or more
// counted from the east once (*lon becomes lon - 360), then in [-180, 180).
// Null when it passes, else the message that refuses it.
const char* PoleRangeError(double lat, double* lon);
