#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>

#include "platform/windows/PainterDrawContext.h"

namespace {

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
