#include "rudova/core/PointExport.h"

#include "kinematics/PointList.h"
#include "rudova/core/ElementKind.h"

void AppendExportLines(std::string& text, ElementKind kind, const GeoPoint& anchor, const List<GeoPoint>& points,
                       bool lonFirst) {
  const int8_t order = lonFirst ? 1 : 0;
  switch (kind) {
    case kSpot:
      AppendPointLine(text, anchor, order);
      return;
    case kLineament:
    case kBlock:
      AppendPointLines(text, points, order);
      return;
    case kScalarField:
      return;  // a field has no points to export
  }
}
