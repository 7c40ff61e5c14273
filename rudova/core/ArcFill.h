#pragma once
// Automatic arc construction: the points that fill the gap between two points
// of a lineament or block along the great circle through them.
#include <cstdint>
#include <vector>

#include "kinematics/GeoPoint.h"

// The most points one fill makes: 180 degrees at a gap of 0.001 degrees. A
// finer gap can only come from a key file typed by hand; an arc that would
// need more points is not filled rather than stall the editor.
inline constexpr int32_t kMaxArcFillPoints = 180000;

// The points from `from` towards `to` along the shorter great-circle arc,
// `gap` degrees apart starting at `from`, while `to` lies more than `gap`
// beyond the last one; neither end is included, so the last gap (to `to`) is
// at most `gap`. Example: 3.5 degrees at a gap of 1 gives the points at 1, 2
// and 3 degrees.
//
// Nothing is filled (an empty result) when the gap is not positive (automatic
// construction off) or is no number, when the points are no more than `gap`
// apart, when they span no single great circle (equal or exactly opposite
// unit vectors), or when the fill would need more than kMaxArcFillPoints.
std::vector<GeoPoint> ArcFillPoints(const GeoPoint& from, const GeoPoint& to, double gap);
