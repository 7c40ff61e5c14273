/*
 * Checks how a projection of kind 0 turns a pixel into latitude and longitude: the scales come
 * from the image size and the region's edges, rows count down from the north, and results must
 * follow a later resize once the scales are updated. Another kind must leave its input alone.
 */
#include "kinematics/Projection.h"

#include <gtest/gtest.h>

namespace {

// The size stays writable so that a test can resize the image after a projection has been built on
// it.
struct Image : ProjectedImage {
  int32_t w, h;
  Image(int32_t width, int32_t height) : w(width), h(height) {}
  int32_t Width() const override { return w; }
  int32_t Height() const override { return h; }
};

// The conversion works in place: row goes in as latitude and column as longitude.
GeoPoint Geo(const Projection& p, double row, double col) {
  GeoPoint g(row, col);
  p.PixelToGeo(g);
  return g;
}

TEST(Projection, WholeGlobeCornersAndCentre) {
  Image image(3600, 1800);
  Projection p(&image, 0, 90, -180, -90, 180);
  EXPECT_EQ(p.obliquity, 0.0);
  EXPECT_EQ(p.gridSpacing, 30.0);
  EXPECT_DOUBLE_EQ(p.xScale, 3601.0 / 360.0);  // pixel count plus one
  EXPECT_DOUBLE_EQ(p.yScale, 1801.0 / 180.0);
  EXPECT_EQ(p.height, 1800.0);

  const double tol = 1e-12;  // a few ulps of the degree values
  struct Case {
    double row, col, lat, lon;
  } cases[] = {
      {1800, 0, -90, -180},                                    // bottom-left corner
      {900.7, 1800.4, 900 / p.yScale - 90, 1800 / p.xScale - 180},  // centre, floored first
      {0, 0, 1800 / p.yScale - 90, -180},                      // top-left
      {1800, 3600, -90, 3600 / p.xScale - 180},                // bottom-right
  };
  for (const auto& c : cases) {
    GeoPoint g = Geo(p, c.row, c.col);
    EXPECT_NEAR(g.lat, c.lat, tol) << c.row << "," << c.col;
    EXPECT_NEAR(g.lon, c.lon, tol) << c.row << "," << c.col;
  }
}

TEST(Projection, LongitudeBroughtIntoRange) {
  Image image(3600, 1800);
  Projection p(&image, 0, 90, 0, -90, 360);
  // 3000 / (3601 / 360) is about 299.92, past 180, so a full turn is taken off, giving about
  // -60.08.
  EXPECT_NEAR(Geo(p, 0, 3000).lon, 3000 / p.xScale - 360, 1e-12);
  EXPECT_NEAR(Geo(p, 0, 100).lon, 100 / p.xScale, 1e-12);
}

TEST(Projection, UpdateScaleAfterResize) {
  Image image(3600, 1800);
  Projection p(&image, 0, 90, -180, -90, 180);
  // One less than a multiple gives whole scales: (1799 + 1) / 360 = 5 and (899 + 1) / 180 = 5.
  image.w = 1799;
  image.h = 899;
  p.UpdateScale();
  EXPECT_DOUBLE_EQ(p.xScale, 5.0);
  EXPECT_DOUBLE_EQ(p.yScale, 5.0);
  EXPECT_EQ(p.height, 899.0);
  EXPECT_EQ(p.north, 90.0);  // the region stays
  EXPECT_EQ(p.west, -180.0);
  GeoPoint g = Geo(p, 899, 900);
  EXPECT_DOUBLE_EQ(g.lat, -90.0);
  EXPECT_DOUBLE_EQ(g.lon, 0.0);
}

TEST(Projection, OtherKindsLeaveThePixel) {
  Image image(100, 50);
  Projection p(&image, 1, 90, -180, -90, 180);
  GeoPoint g = Geo(p, 10.5, 20.5);
  EXPECT_EQ(g, GeoPoint(10.5, 20.5));
}

}  // namespace
