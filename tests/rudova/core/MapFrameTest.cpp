// The map's frame converts without a window: degrees to canvas pixels and
// back, a longitude west of the origin at the right-hand end of the map.
#include "rudova/core/MapFrame.h"

#include <gtest/gtest.h>

namespace {

TEST(MapFrame, ToCanvasAndBackAtAnyOriginAndScale) {
  struct Row {
    double originLon, scale, lat, lon, x, y;
  } rows[] = {
      {-180, 10, 90, -180, 0, -1},
      {0, 10, 0, -10, 3500, 899},  // west of the origin
      {37, 25, -20, 36, 359 * 25, 4499 - 70 * 25},
  };
  for (const Row& r : rows) {
    const MapFrame frame{r.scale, r.scale, r.originLon, -90, 180 * r.scale - 1};
    const CanvasPosition c = frame.ToCanvas({r.lat, r.lon});
    EXPECT_DOUBLE_EQ(c.x, r.x) << r.originLon << " " << r.lon;
    EXPECT_DOUBLE_EQ(c.y, r.y) << r.originLon << " " << r.lat;
    const GeoPoint back = frame.ToGeo(c);
    EXPECT_NEAR(back.lat, r.lat, 1e-9);
    EXPECT_NEAR(back.lon, r.lon, 1e-9);
  }
  // The right-hand end is longitude 180 itself, not -180.
  EXPECT_EQ(MapFrame{}.ToGeo({3600, 1799}).lon, 180);
}

}  // namespace
