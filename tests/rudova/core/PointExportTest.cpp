// The lines that elements give in a point export file, in both column orders.
#include "rudova/core/PointExport.h"

#include <gtest/gtest.h>

#include "rudova/core/ElementKind.h"

namespace {

TEST(PointExport, LinesByKindInBothOrders) {
  List<GeoPoint> line;
  for (GeoPoint p : {GeoPoint(1, 2), GeoPoint(-3.25, 179.99999), GeoPoint(45.5, -100)}) line.Append(new GeoPoint(p));
  const List<GeoPoint> none;
  const GeoPoint spotAt(10, -20.5);
  const GeoPoint unused(999, 999);

  struct Case {
    const char* what;
    bool lonFirst;
    std::string want;
  } cases[] = {
      {"lat-lon", false,
       "  1.0000\t   2.0000\r\n -3.2500\t 180.0000\r\n 45.5000\t-100.0000\r\n 10.0000\t -20.5000\r\n"},
      {"lon-lat", true,
       "   2.0000\t  1.0000\r\n 180.0000\t -3.2500\r\n-100.0000\t 45.5000\r\n -20.5000\t 10.0000\r\n"},
  };
  for (const Case& c : cases) {
    // A lineament of three points, then a spot, a scalar field and an empty
    // block: four lines and no blank line between elements.
    std::string text;
    AppendExportLines(text, kLineament, unused, line, c.lonFirst);
    AppendExportLines(text, kSpot, spotAt, none, c.lonFirst);
    AppendExportLines(text, kScalarField, spotAt, line, c.lonFirst);
    AppendExportLines(text, kBlock, unused, none, c.lonFirst);
    EXPECT_EQ(text, c.want) << c.what;
  }
  line.Clear();
}

}  // namespace
