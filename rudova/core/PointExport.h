#pragma once
// Point export files: 8-bit text, one line per point, CR LF, no blank line
// between elements. A lat-lon file has lines "%8.4f\t%9.4f" of latitude and
// longitude, a lon-lat file "%9.4f\t%8.4f" of longitude and latitude (the
// two-column point lists of kinematics/PointList.h).
#include <cstdint>
#include <string>

#include "containers/List.h"
#include "kinematics/GeoPoint.h"
#include "rudova/core/ElementKind.h"

// Appends the lines of one element of `kind`: a spot gives its
// anchor, a lineament or a block each of its points in order, a scalar field
// nothing.
void AppendExportLines(std::string& text, ElementKind kind, const GeoPoint& anchor, const List<GeoPoint>& points,
                       bool lonFirst);
