/*
 * Appends one element's points to the export text by kind: a spot gives its anchor alone, a
 * lineament or block its point list, a scalar field nothing.
 */
#include "rudova/core/PointExport.h"

#include "kinematics/PointList.h"
#include "rudova/core/ElementKind.h"

void AppendExportLines(std::string& text, ElementKind kind, const GeoPoint& anchor, const List<GeoPoint>& points,
                       bool lonFirst) {
  switch (kind) {
    case kSpot:
      AppendPointLine(text, anchor, lonFirst);
      return;
    case kLineament:
    case kBlock:
      AppendPointLines(text, points, lonFirst);
      return;
    case kScalarField:
      return;  // a field has no points to export
  }
}
