#pragma once
// Points read for import from two-column ASCII point lists (kinematics/
// PointList.h: one point a line, segments ended by an empty line). Every
// imported point passes the same acceptance test; the readers return the
// accepted points as plain records and leave making elements to the caller.
#include <string>
#include <vector>

#include "kinematics/GeoPoint.h"
#include "kinematics/TextLines.h"

// The longitude wrap and range test of every imported point: a longitude of
// 180 or more is taken once round (-360); the point is then accepted when
// -90 <= lat < 90 and -180 <= lon < 180. So 185 becomes -175, 360 becomes 0,
// 540 becomes 180 and is refused; latitude 90 is refused, -90 accepted.
// NaN is refused. `point` is wrapped whether accepted or not.
bool AcceptImportedPoint(GeoPoint& point);

// Lineaments and blocks: one entry per segment, the segment's accepted
// points in file order (the others dropped). Reading stops at the first
// empty segment (the end of the file, or two empty lines in a row): true,
// with the lines of text after the second empty line, which were not read,
// counted in *unread (optional).
// A line that is not two numbers (kinematics/PointList.h) refuses the whole
// file: false, `segments` empty and *error (optional) naming the line and the
// field. False also when the file cannot be opened or read, or a segment
// keeps no point in range; `segments` then holds the segments before it,
// which the caller still imports.
bool ReadAsciiLineSegments(const std::string& path, bool lonFirst, std::vector<std::vector<GeoPoint>>& segments,
                           std::string* error = nullptr, UnreadLines* unread = nullptr);

// Spots: the accepted points of the first segment, one spot each; points out
// of range are skipped, and everything after the first empty line is left
// unread (its lines of text counted in *unread, optional). False when the
// file cannot be opened or the segment cannot be read (a bad line named in
// *error, optional, as above); `spots` is then empty.
bool ReadAsciiSpots(const std::string& path, bool lonFirst, std::vector<GeoPoint>& spots,
                    std::string* error = nullptr, UnreadLines* unread = nullptr);
