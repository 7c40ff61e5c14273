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
// (or the end of the file) that ends it: true there. Each line holds two
// fields, each one finite decimal number (kinematics/NumberFields.h); text
// after the second is ignored. No range is tested here: the importer has its
// own. False on a read error and on a line that is not two numbers (a
// blank-only line, a single number, a field that is text, "nan", "inf" or
// beyond the f64 range) or a line too long (kinematics/TextLines.h); the
// points read so far stay.
//
// `line` (optional) counts the lines read, across calls on the same file:
// the caller starts it at 0. On a bad line *error (optional) names it and its
// field, "line 3, latitude: 'nan' is not a valid floating point value", or
// says that it is too long; a read error leaves *error alone.
bool ReadPointSegment(io::File& file, List<GeoPoint>& points, bool lonFirst, int32_t* line = nullptr,
                      std::string* error = nullptr);

// Writes each point as "%8.4f\t%9.4f" of latitude and longitude, or, when
// lonFirst, "%9.4f\t%8.4f" of longitude and latitude, each line ended by
// CR LF; nothing else. False when a write fails.
bool WritePointList(io::File& file, const List<GeoPoint>& points, bool lonFirst);

// The same lines appended to `text`: one point's, or a whole list's.
void AppendPointLine(std::string& text, const GeoPoint& point, bool lonFirst);
void AppendPointLines(std::string& text, const List<GeoPoint>& points, bool lonFirst);
