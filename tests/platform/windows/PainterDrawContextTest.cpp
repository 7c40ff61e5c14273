#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <random>
#include <vector>

#include "platform/windows/PainterDrawContext.h"

namespace {

// Lines of every kind a map draws: straight runs along rows, columns and
// diagonals (which the context shortens), turns, steps back, repeated points,
// stretches far outside the target, and a run of one-pixel steps.
std::vector<DrawPoint> TestLine(unsigned seed) {
  std::mt19937 g(seed);
  std::vector<DrawPoint> points;
  int x = 150, y = 100;
  for (int k = 0; k < 400; ++k) {
    int dx = int(g() % 41) - 20, dy = int(g() % 41) - 20;
    switch (g() % 5) {
      case 0: dy = 0; break;
      case 1: dx = 0; break;
      case 2: dy = dx; break;
      case 3: dx = int(g() % 3) - 1, dy = int(g() % 3) - 1; break;
    }
    for (int steps = 1 + int(g() % 6); steps > 0; --steps) {
      x += dx;
      y += dy;
      points.push_back({x % 700 - 200, y % 500 - 150});
    }
  }
  return points;
}

// The same drawing made twice on a 300 x 200 picture whose painter is shifted
// as a scrolled window's is and clipped as a partial repaint is: once through
// the context, once with the painter's own calls, one per marker.
struct Twin {
  QImage fast{300, 200, QImage::Format_RGB32};
  QImage plain{300, 200, QImage::Format_RGB32};
  Twin() {
    fast.fill(0xFF336699);
    plain.fill(0xFF336699);
  }
  template <class Fast, class Plain>
  void Draw(const DrawPen& pen, const DrawBrush& brush, Fast drawFast, Plain drawPlain) {
    for (QImage* image : {&fast, &plain}) {
      QPainter painter(image);
      painter.translate(-37, -21);
      painter.setClipRect(QRect(40, 30, 250, 170));
      PainterDrawContext dc(painter);
      dc.SelectPen(pen);
      dc.SelectBrush(brush);
      if (image == &fast)
        drawFast(dc);
      else
        drawPlain(dc.Painter());
    }
  }
};

TEST(PainterDrawContext, StretchesSourceRectangleOntoDestination) {
  // 4 x 2 picture, top row first: each pixel its own colour.
  const uint32_t pixels[8] = {0xFF100000, 0xFF200000, 0xFF300000, 0xFF400000,
                              0xFF001000, 0xFF002000, 0xFF003000, 0xFF004000};
  PixelImage image{pixels, 4, 2};
  QImage target(12, 6, QImage::Format_RGB32);
  target.fill(0xFFFFFFFF);
  {
    QPainter painter(&target);
    PainterDrawContext dc(painter);
    EXPECT_EQ(dc.SetStretchMode(StretchMode::ColorOnColor), StretchMode::BlackOnWhite);
    // Columns 1 and 2 of both rows, doubled, at (2, 1).
    dc.StretchImage(image, 2, 1, 4, 4, 1, 0, 2, 2);
    // Nothing for empty rectangles.
    dc.StretchImage(image, 0, 0, 0, 3, 0, 0, 4, 2);
    dc.StretchImage(image, 0, 0, 3, 3, 0, 0, 4, 0);
  }
  auto px = [&](int x, int y) { return target.pixel(x, y) & 0xFFFFFFu; };
  EXPECT_EQ(px(2, 1), 0x200000u);
  EXPECT_EQ(px(3, 2), 0x200000u);
  EXPECT_EQ(px(4, 1), 0x300000u);
  EXPECT_EQ(px(5, 2), 0x300000u);
  EXPECT_EQ(px(2, 3), 0x002000u);
  EXPECT_EQ(px(5, 4), 0x003000u);
  EXPECT_EQ(px(1, 1), 0xFFFFFFu);  // outside the destination
  EXPECT_EQ(px(6, 1), 0xFFFFFFu);
  EXPECT_EQ(px(2, 5), 0xFFFFFFu);
  EXPECT_EQ(px(0, 0), 0xFFFFFFu);
}

TEST(PainterDrawContext, MarkersAndLongLinesSetThePixelsOfTheirSinglePieces) {
  for (int32_t width : {0, 1, 2, 3, 4, 5, 6, 8, 10}) {
    for (unsigned seed = 1; seed <= 16; ++seed) {
      const std::vector<DrawPoint> points = TestLine(seed + 100 * unsigned(width));
      Twin lines;
      lines.Draw({width, 0x0000FF}, DrawBrush::Solid(0x808080),
                 [&](DrawContext& dc) { dc.Polyline(points.data(), int32_t(points.size())); },
                 [&](QPainter& p) {
                   QPolygon poly;
                   for (const DrawPoint& q : points) poly << QPoint(q.x, q.y);
                   p.drawPolyline(poly);
                 });
      EXPECT_TRUE(lines.fast == lines.plain) << "line of width " << width << ", seed " << seed;
    }

    // Overlapping markers, later over earlier, some cut by the clip or the
    // picture's edge; a hollow brush leaves what lies beneath them.
    const std::vector<DrawPoint> points = TestLine(unsigned(width));
    for (const DrawBrush& brush : {DrawBrush::Solid(0x808080), DrawBrush::Hollow()}) {
      Twin markers;
      markers.Draw({width, 0x000000}, brush,
                   [&](DrawContext& dc) { dc.Markers(points.data(), int32_t(points.size()), 4); },
                   [&](QPainter& p) {
                     for (const DrawPoint& q : points) p.drawEllipse(q.x - 4, q.y - 4, 7, 7);
                   });
      EXPECT_TRUE(markers.fast == markers.plain) << "markers, pen " << width << ", hollow " << brush.hollow;
    }
  }
}

TEST(SolidPen, ColourValuesKeepRedInTheLowByte) {
  // Project pens hold 0x00BBGGRR: 0xF8 is red, 0x800000 dark blue.
  QImage target(10, 10, QImage::Format_RGB32);
  target.fill(0xFFFFFFFF);
  {
    QPainter painter(&target);
    painter.setPen(SolidPen(3, 0xF8));
    painter.drawLine(0, 2, 9, 2);
    painter.setPen(SolidPen(3, 0x800000));
    painter.drawLine(0, 7, 9, 7);
  }
  EXPECT_EQ(target.pixel(5, 2) & 0xFFFFFFu, 0xF80000u);
  EXPECT_EQ(target.pixel(5, 7) & 0xFFFFFFu, 0x000080u);
  EXPECT_EQ(target.pixel(5, 4) & 0xFFFFFFu, 0xFFFFFFu);  // three pixels wide, not more
  EXPECT_EQ(SolidPen(2, 0).width(), 2);
  EXPECT_EQ(SolidPen(-1, 0).width(), 0);
}

}  // namespace
