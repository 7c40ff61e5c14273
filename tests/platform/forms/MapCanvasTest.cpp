/*
 * Checks how a MapCanvas sizes itself and places Picture items, and how the pen helpers choose
 * styles, recolour stencils and stroke long lines. A picture has a frame, the upright rectangle
 * that PlaceItem and MoveItem set, and a widget geometry that follows from the frame and the
 * rotation angle. The drawing tests render into images and compare pixels.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "platform/forms/MapCanvas.h"
#include "platform/forms/PenStyle.h"
#include "platform/forms/Picture.h"

namespace {

TEST(MapCanvas, TakesWholePixelSizesUpToTheWidgetLimit) {
  forms::MapCanvas canvas;
  canvas.SetCanvasSize(360 * 10000.0, 180 * 10000.0);
  EXPECT_EQ(canvas.size(), QSize(3600000, 1800000));
  canvas.SetCanvasSize(360 * 12.5, 180 * 12.5);
  EXPECT_EQ(canvas.size(), QSize(4500, 2250));
  // Fractions of a size are dropped, but a side never falls to 0: 0.2 becomes 1.
  canvas.SetCanvasSize(3599.9, 0.2);
  EXPECT_EQ(canvas.size(), QSize(3599, 1));
  canvas.SetCanvasSize(1e12, 100);
  EXPECT_EQ(canvas.width(), QWIDGETSIZE_MAX);
}

TEST(MapCanvas, PlacesPictureItemsAtTheNearestPixelWithoutHitTesting) {
  QWidget owner;
  // The canvas is declared after its parent so that it is destroyed first; the other way round,
  // the owner would delete an object on the stack.
  forms::MapCanvas canvas(&owner);
  canvas.SetCanvasSize(3600000, 1800000);
  auto* item = new forms::Picture(&owner);  // made elsewhere, as element pictures are
  item->SetHitTest(true);
  // Positions round to the nearest pixel (899989.6 gives 899990), while sizes are cut as the
  // canvas size is (20.9 gives 20).
  canvas.PlaceItem(item, 3000000.4, 899989.6, 20.9, 100);
  EXPECT_EQ(item->parentWidget(), &canvas);
  EXPECT_FALSE(item->HitTest());
  EXPECT_EQ(item->geometry(), QRect(3000000, 899990, 20, 100));
  // The half goes away from zero: -5.5 gives -6, where floor(x + 0.5) would give -5.
  canvas.MoveItem(item, -5.5, 7.49);
  EXPECT_EQ(item->geometry(), QRect(-6, 7, 20, 100));

  auto* later = new forms::Picture(&canvas);
  auto* layer = new forms::Picture(&canvas);
  forms::MapCanvas::BringToFront(item);
  // Qt paints sibling widgets in the order of this list, so a higher index lies nearer the front.
  const QObjectList& stack = canvas.children();
  EXPECT_GT(stack.indexOf(item), stack.indexOf(later));
  EXPECT_GT(stack.indexOf(item), stack.indexOf(layer));
}

TEST(MapCanvas, ATurnedPictureTurnsClockwiseAndIsNotCutOff) {
  QWidget owner;
  forms::MapCanvas canvas(&owner);
  canvas.SetCanvasSize(400, 400);
  // An upright arrow: red head in the top fifth, blue shaft below.
  QImage arrow(20, 100, QImage::Format_ARGB32);
  arrow.fill(0xFF0000FFu);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) arrow.setPixel(x, y, 0xFFFF0000u);
  auto* item = new forms::Picture(&canvas);
  item->SetBitmap(arrow);
  canvas.PlaceItem(item, 100, 100, 20, 100);

  // A bearing of 90 degrees points it east: the control spans the turned
  // arrow about the same centre, the frame stays.
  item->SetRotationAngle(90);
  // The frame's centre is (110, 150); a 100 by 20 control about it starts at 110 - 50 = 60 and 150
  // - 10 = 140.
  EXPECT_EQ(item->geometry(), QRect(60, 140, 100, 20));
  EXPECT_EQ(item->Frame(), QRect(100, 100, 20, 100));
  QImage shown(item->size(), QImage::Format_ARGB32);
  shown.fill(0u);
  item->render(&shown);
  // The head takes the last 20 of 100 columns, 80 to 99; a counterclockwise turn would put it at
  // the west end.
  EXPECT_EQ(shown.pixel(95, 10), 0xFFFF0000u);  // the head at the east end
  EXPECT_EQ(shown.pixel(5, 10), 0xFF0000FFu);

  // Moved and placed again by its frame; back at 0 its control is the frame.
  canvas.MoveItem(item, 0, 0);
  // The coordinates given to MoveItem are the frame's corner, not the control's: the centre moves
  // to (10, 50), which puts the turned control at (-40, 40).
  EXPECT_EQ(item->Frame(), QRect(0, 0, 20, 100));
  EXPECT_EQ(item->geometry(), QRect(-40, 40, 100, 20));
  canvas.PlaceItem(item, 10, 10, 20, 60);
  EXPECT_EQ(item->geometry(), QRect(-10, 30, 60, 20));
  item->SetRotationAngle(0);
  EXPECT_EQ(item->geometry(), QRect(10, 10, 20, 60));
}

TEST(PenStyle, DashStylesByPenTypeAndOpaqueLines) {
  // Type 4 has no style of its own and falls back to a solid line.
  const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::SolidLine};
  for (int type = 0; type < 5; ++type) EXPECT_EQ(forms::DashPen(0xFF102030, 2, type).style(), styles[type]) << type;
  const QPen pen = forms::DashPen(0x40102030, 3, 1);
  // The pen drops the colour's alpha of 0x40 for 0xFF, whereas the brush below keeps it.
  EXPECT_EQ(pen.color().rgba(), 0xFF102030u);
  EXPECT_EQ(pen.widthF(), 3);
  EXPECT_EQ(forms::FillBrush(0x40102030).color().rgba(), 0x40102030u);
}

TEST(PenStyle, RecolouringKeepsTheShapeOfAStencil) {
  QImage stencil(3, 1, QImage::Format_ARGB32);
  stencil.setPixel(0, 0, 0xFF000000);
  stencil.setPixel(1, 0, 0x80000000);
  stencil.setPixel(2, 0, 0x00000000);
  forms::RecolorOpaque(&stencil, 0xFF00C000);
  EXPECT_EQ(stencil.pixel(0, 0), 0xFF00C000u);
  EXPECT_EQ(stencil.pixel(1, 0), 0x8000C000u);  // a soft edge stays soft
  EXPECT_EQ(stencil.pixel(2, 0), 0x00000000u);
  // Pixel 0 is opaque from the first recolouring, so it takes the new colour together with its
  // alpha.
  forms::RecolorOpaque(&stencil, 0x80FF0000);
  EXPECT_EQ(stencil.pixel(0, 0), 0x80FF0000u);
}

// The visible part of a long dashed line looks as it does on the whole line.
TEST(PenStyle, StrokingTheVisiblePartKeepsTheDashPhase) {
  // The dash pattern runs from the far left end, 9000 pixels before the image. Stroking a cut line
  // from the image's edge would start a new dash there and shift the pattern.
  const QPolygonF line({QPointF(-9000, 30.5), QPointF(170, 30.5), QPointF(170, -9000)});
  for (int type : {1, 2, 3}) {
    const QPen pen = forms::DashPen(0xFF000000, 2, type);
    QImage whole(200, 60, QImage::Format_ARGB32), visible(200, 60, QImage::Format_ARGB32);
    whole.fill(0u);
    visible.fill(0u);
    {
      QPainter p(&whole);
      p.setPen(pen);
      p.drawPolyline(line);
    }
    {
      QPainter p(&visible);
      forms::StrokeVisible(p, line, pen, QRectF(0, 0, 200, 60));
    }
    int differing = 0, drawn = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 200; ++x) {
        differing += whole.pixel(x, y) != visible.pixel(x, y);
        drawn += qAlpha(visible.pixel(x, y)) != 0;
      }
    // Two empty images would also be equal, so enough pixels must really have been drawn.
    EXPECT_GT(drawn, 100) << type;
    EXPECT_EQ(differing, 0) << type;
  }
}

}  // namespace
