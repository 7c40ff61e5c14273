#pragma once
// Two-column ASCII point lists: one point a line, latitude then longitude or
// longitude then latitude (degrees), separated by blanks, TABs or commas;
// segments are separated by single empty lines. Numbers are read and written
// with a decimal point.
#include <cstdint>
#include <string>

#include "containers/List.h"
#include "kinematics/GeoPoint.h"

namespace io {
class File;
}

// Reads one segment, appending its points to `points`, up to the empty line
// (or the end of the file) that ends it: true there. False on a read error,
// a blank-only line or a line with a single number; the points read so far
// stay. Each number is read as the C library reads the start of a text (0
// when no number starts there); text after the second number is ignored.
bool ReadPointSegment(io::File& file, List<GeoPoint>& points, uint8_t lonFirst);

// Writes each point as "%8.4f\t%9.4f" of latitude and longitude, or, when
// lonFirst is 1, "%9.4f\t%8.4f" of longitude and latitude, each line ended by
// CR LF; nothing else. False when a write fails.
bool WritePointList(io::File& file, const List<GeoPoint>& points, int8_t lonFirst);

// The same lines appended to `text`: one point's, or a whole list's.
void AppendPointLine(std::string& text, const GeoPoint& point, int8_t lonFirst);
void AppendPointLines(std::string& text, const List<GeoPoint>& points, int8_t lonFirst);
