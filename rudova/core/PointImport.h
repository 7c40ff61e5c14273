#pragma once
// Points read for import from two-column ASCII point lists (kinematics/
// PointList.h: one point a line, segments ended by an empty line). Every
// imported point passes the same acceptance test; the readers return the
// accepted points as plain records and leave making elements to the caller.
#include <cstdint>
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
// All or nothing: false, with `segments` empty and *error (optional) saying
// why, when the file cannot be opened (named with the system's reason,
// OpenFault) or read, holds a line that is not two numbers
// (kinematics/PointList.h: the line and the field are named), or a segment
// keeps no point in range (its lines named, NoPointInRangeText).
bool ReadAsciiLineSegments(const std::string& path, bool lonFirst, std::vector<std::vector<GeoPoint>>& segments,
                           std::string* error = nullptr, UnreadLines* unread = nullptr);

// Spots: the accepted points of the first segment, one spot each; points out
// of range are skipped, and everything after the first empty line is left
// unread (its lines of text counted in *unread, optional). False when the
// file cannot be opened or the segment cannot be read, with *error
// (optional) saying why as above; `spots` is then empty.
bool ReadAsciiSpots(const std::string& path, bool lonFirst, std::vector<GeoPoint>& spots,
                    std::string* error = nullptr, UnreadLines* unread = nullptr);

// Why a segment of lines `firstLine` to `lastLine` was refused: none of its
// points passes AcceptImportedPoint.
std::string NoPointInRangeText(int32_t firstLine, int32_t lastLine);
