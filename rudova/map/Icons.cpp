/*
 * Paints small pictures with QPainter, each on a fresh transparent image from Blank, at fixed
 * pixel coordinates that fit that image's size. Tool glyphs leave as icons, the markers and spot
 * symbols as plain images. The one piece of state is the chosen spot icon, which SetSpotIcon
 * writes and SpotIcon reads, falling back to a star drawn by SymbolBitmap while it is null.
 */
#include "rudova/map/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

#include "kinematics/Constants.h"
#include "platform/forms/Picture.h"

namespace {

QImage Blank(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  // A new QImage of a given size holds uninitialised pixels; without this fill, whatever the
  // painter leaves uncovered would show garbage instead of transparency.
  image.fill(0u);
  return image;
}

void Magnifier(QPainter& p, bool plus) {
  p.setPen(QPen(QColor(40, 40, 40), 2));
  p.setBrush(QColor(220, 235, 250));
  p.drawEllipse(QRectF(4, 4, 13, 13));
  p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(16, 16), QPointF(22, 22));
  p.setPen(QPen(QColor(20, 20, 120), 2));
  p.drawLine(QPointF(7, 10.5), QPointF(14, 10.5));
  // The bar above is drawn for both glyphs and reads as a minus; this second stroke crosses it at
  // (10.5, 10.5), the middle of the lens.
  if (plus) p.drawLine(QPointF(10.5, 7), QPointF(10.5, 14));
}

void Printer(QPainter& p) {
  p.setPen(QPen(QColor(50, 50, 50), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(7, 3, 10, 7));
  p.setBrush(QColor(150, 150, 160));
  p.drawRoundedRect(QRectF(3, 9, 18, 9), 2, 2);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(7, 15, 10, 6));
}

}  // namespace

QIcon ToolIcon(ToolGlyph glyph) {
  QImage image = Blank(24, 24);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // There is no default case: a value outside the enum leaves the icon blank.
  switch (glyph) {
    case ToolGlyph::New: {
      QPainterPath page;
      page.moveTo(5, 2);
      page.lineTo(15, 2);
      page.lineTo(20, 7);
      page.lineTo(20, 22);
      page.lineTo(5, 22);
      page.closeSubpath();
      p.setPen(QPen(QColor(60, 60, 60), 1));
      p.setBrush(Qt::white);
      p.drawPath(page);
      // These two strokes join the page's slanted corner, (15, 2) to (20, 7), into a folded
      // triangle.
      p.drawLine(QPointF(15, 2), QPointF(15, 7));
      p.drawLine(QPointF(15, 7), QPointF(20, 7));
      break;
    }
    case ToolGlyph::Open:
      p.setPen(QPen(QColor(120, 90, 20), 1));
      p.setBrush(QColor(240, 200, 90));
      p.drawRect(QRectF(2, 7, 19, 13));
      p.drawRect(QRectF(2, 4, 8, 3));
      p.setBrush(QColor(250, 220, 120));
      p.drawPolygon(QPolygonF({QPointF(5, 11), QPointF(23, 11), QPointF(20, 20), QPointF(2, 20)}));
      break;
    case ToolGlyph::Save:
      p.setPen(QPen(QColor(20, 30, 80), 1));
      p.setBrush(QColor(60, 90, 170));
      p.drawRect(QRectF(3, 3, 18, 18));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6, 3, 12, 7));
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(QRectF(7, 14, 10, 7));
      break;
    case ToolGlyph::Print:
      Printer(p);
      break;
    case ToolGlyph::PrinterSetup:
      Printer(p);
      p.setPen(QPen(QColor(20, 110, 40), 2));
      // Printer leaves a white brush set, which would fill the ring and hide what lies under it.
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(14, 1, 8, 8));
      break;
    case ToolGlyph::ZoomIn:
      Magnifier(p, true);
      break;
    case ToolGlyph::ZoomOut:
      Magnifier(p, false);
      break;
    case ToolGlyph::Rotate: {
      p.setPen(QPen(QColor(150, 30, 30), 2.5));
      p.setBrush(Qt::NoBrush);
      // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: the arc
      // runs from 30 to 310 degrees, leaving an 80-degree gap on the right.
      p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 280 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(150, 30, 30));
      p.drawPolygon(QPolygonF({QPointF(15, 1), QPointF(22, 6), QPointF(14, 10)}));
      break;
    }
  }
  // Painting has to end before the image is converted to a pixmap.
  p.end();
  return QIcon(QPixmap::fromImage(image));
}

QImage HandBitmap() {
  QImage image = Blank(20, 20);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(255, 225, 190));
  // Fingers start at x = 4, 7, 10 and 13; the outer two begin at y = 4, the middle two at y = 2.
  // The palm is painted afterwards to cover their lower ends.
  for (int f = 0; f < 4; ++f) p.drawRoundedRect(QRectF(4 + f * 3, 2 + (f == 0 || f == 3 ? 2 : 0), 3, 10), 1.5, 1.5);
  p.drawRoundedRect(QRectF(4, 8, 12, 10), 3, 3);
  p.drawRoundedRect(QRectF(1, 8, 4, 7), 2, 2);
  return image;
}

QImage EulerLocationBitmap() {
  // The picture is placed 40 pixels up and left of the pole's pixel: the
  // crosshair is centred on pixel (40, 40), its arms three pixels wide so
  // that the middle one is that pixel.
  constexpr int kCentre = 40, kArm = 9;
  const QColor red(200, 0, 0);
  QImage image = Blank(50, 50);
  QPainter p(&image);
  // Covers x 39 to 41 and y 31 to 49, so the arm ends on the last row of the 50-pixel image; a
  // longer kArm would be cut off there.
  p.fillRect(kCentre - 1, kCentre - kArm, 3, 2 * kArm + 1, red);
  p.fillRect(kCentre - kArm, kCentre - 1, 2 * kArm + 1, 3, red);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(red, 1.5));
  p.setBrush(Qt::NoBrush);
  // Half a pixel is added because pixel 40 spans 40 to 41 in painter coordinates, so its middle is
  // 40.5.
  p.drawEllipse(QPointF(kCentre + 0.5, kCentre + 0.5), 6, 6);
  return image;
}

QImage VectorBitmap() {
  QImage image = Blank(20, 100);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  // The shaft is centred on x = 10 like the tip, and starts at y = 18, two pixels inside the head,
  // so no seam shows between them.
  p.drawRect(QRectF(8.5, 18, 3, 82));
  p.drawPolygon(QPolygonF({QPointF(10, 0), QPointF(19, 20), QPointF(1, 20)}));
  return image;
}

QImage SymbolBitmap(int shape) {
  QImage image = Blank(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  switch (shape) {
    case 0:
      p.drawEllipse(QRectF(1, 1, 30, 30));
      break;
    case 1:
      p.drawRect(QRectF(2, 2, 28, 28));
      break;
    case 2:
      p.drawPolygon(QPolygonF({QPointF(16, 1), QPointF(31, 29), QPointF(1, 29)}));
      break;
    case 3:
      p.drawPolygon(QPolygonF({QPointF(16, 0), QPointF(32, 16), QPointF(16, 32), QPointF(0, 16)}));
      break;
    default: {
      // A five-pointed star, gold with a dark rim.
      QPolygonF star;
      for (int k = 0; k < 10; ++k) {
        // Even corners are tips, odd ones notches. With y growing downwards, -90 degrees points
        // up: k = 0 gives (16, 1.5), the top tip.
        const double r = k % 2 == 0 ? 15 : 6.5;
        const double a = (k * 36 - 90) * geo::kDegree;
        star << QPointF(16 + r * std::cos(a), 16.5 + r * std::sin(a));
      }
      p.setPen(QPen(QColor(120, 80, 0), 1.5));
      p.setBrush(QColor(250, 200, 40));
      p.drawPolygon(star);
    }
  }
  return image;
}

namespace {

// Held for the map's drawing and the project's reading, which run on the
// window's thread only.
QImage& ChosenSpotIcon() {
  // Starts null and lasts for the whole run.
  static QImage icon;
  return icon;
}

}  // namespace

QImage SpotIcon() {
  const QImage& icon = ChosenSpotIcon();
  // The fallback star is painted anew at each call, not stored.
  return icon.isNull() ? SymbolBitmap(4) : icon;
}

void SetSpotIcon(const QImage& icon) { ChosenSpotIcon() = icon; }

// Unlike SymbolBitmap there is no star here: 4 or a negative shape gives the same rhombus as 3.
QImage SymbolPreviewBitmap(int shape) {
  QImage image = Blank(20, 20);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(0xFF48481Bu));
  switch (shape) {
    case 0:
      p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
      break;
    case 1:
      p.drawRect(QRectF(1.5, 1.5, 17, 17));
      break;
    case 2:
      p.drawPolygon(QPolygonF({QPointF(10, 1.5), QPointF(18.5, 18.5), QPointF(1.5, 18.5)}));
      break;
    default: {
      // A 14-pixel square turned by 45 degrees: its diagonal is 19.8 pixels.
      const double h = 7 * std::sqrt(2.0);
      // With h about 9.9 the corners lie between 0.1 and 19.9, just inside the 20-pixel image; a
      // larger square would be clipped.
      p.drawPolygon(QPolygonF({QPointF(10, 10 - h), QPointF(10 + h, 10), QPointF(10, 10 + h), QPointF(10 - h, 10)}));
    }
  }
  return image;
}

forms::Picture* HiddenSymbolPicture(QWidget* parent, const char* name, int shape) {
  auto* picture = new forms::Picture(parent);
  picture->setObjectName(name);
  picture->SetBitmap(SymbolBitmap(shape));
  // The size is read back from the control, so the bitmap has to be set first.
  picture->resize(picture->Bitmap().size());
  picture->hide();
  return picture;
}
