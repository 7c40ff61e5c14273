/*
 * Draws the icons, cursors, button glyphs and title pictures with QPainter and registers them
 * under their resource ids. Registration hands over drawing functions, not finished images.
 * DrawStripes and AnomalyCurve supply the motif shared by the title pictures and several icons,
 * while Icon and Glyph prepare the canvas and then call a function that draws on it. Title
 * pictures and glyphs are finally reduced to fixed colour tables; icons and cursors keep full
 * colour with alpha.
 */
#include "ondri/app/resources/OndriResources.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <vector>

#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/ResourceIds.h"
#include "platform/windows/Resources.h"

namespace {

// ---- colour tables ----------------------------------------------------------

// The 18 colours of the logo and the splash: ocean blues, crust greys, the
// normal (black) and reversed (white) blocks and the anomaly red.
const QList<QRgb>& PictureColours() {
  // The table is built on the first call and shared by later ones.
  static const QList<QRgb> table = {
      qRgb(0, 0, 0),       qRgb(255, 255, 255), qRgb(10, 32, 66),    qRgb(18, 54, 104),
      qRgb(30, 82, 142),   qRgb(52, 116, 178),  qRgb(96, 156, 206),  qRgb(152, 196, 230),
      qRgb(214, 232, 246), qRgb(64, 64, 64),    qRgb(128, 128, 128), qRgb(192, 192, 192),
      qRgb(200, 30, 30),   qRgb(240, 120, 60),  qRgb(250, 210, 90),  qRgb(120, 84, 52),
      qRgb(176, 140, 96),  qRgb(40, 120, 60)};
  return table;
}

// The 16 colours of the button glyphs.
const QList<QRgb>& GlyphColours() {
  static const QList<QRgb> table = {
      qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),   qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  return table;
}

// Glyphs keep a transparent background: the table gets one more entry for it.
QImage ToGlyphDepth(const QImage& argb) {
  // This is a copy, so the shared table keeps its 16 entries. The transparent colour becomes entry
  // 16, the seventeenth, which is why the image needs 8 bits per pixel.
  QList<QRgb> table = GlyphColours();
  table.push_back(qRgba(0, 0, 0, 0));
  // ThresholdDither takes the nearest table colour for each pixel without spreading the error. The
  // glyphs below draw with colours from the table, so flat areas come through unchanged.
  return argb.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
}

QImage Blank(int w, int h, bool transparent = true) {
  QImage img(w, h, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so it must be filled before painting.
  img.fill(transparent ? Qt::transparent : Qt::white);
  return img;
}

QColor C(int r, int g, int b) { return QColor(r, g, b); }

// ---- the magnetic stripe motif -----------------------------------------------

// Normal (dark) and reversed (light) blocks of crust, symmetric about the
// axis at the centre, with the anomaly curve they produce above them.
void DrawStripes(QPainter& p, const QRectF& crust, const QColor& normal, const QColor& reversed) {
  // Block widths as shares of the half width, before the factor 1.6. They add up to 0.5, so one
  // pass covers 0.8 of the half and the table starts over. The block k = 10 would run from 0.976
  // to 1.12 and is cut off at 1.
  static const double widths[] = {0.06, 0.05, 0.09, 0.04, 0.07, 0.05, 0.08, 0.06};
  const double cx = crust.center().x();
  const double half = crust.width() / 2;
  // The pen is still off when this returns, so a caller that wants outlines or lines afterwards
  // has to set its own.
  p.setPen(Qt::NoPen);
  // The light colour covers the whole strip first; the loop then adds the dark blocks and merely
  // steps over the light ones.
  p.fillRect(crust, reversed);
  double x = 0;
  for (int k = 0; x < 1.0 && k < 16; ++k) {
    const double w = widths[k % 8] * 1.6;
    // Even blocks are dark and drawn on both sides of the axis. With a half width of 100, block 0
    // reaches from -9.6 to 9.6 as one centre block, and block 2 covers 17.6 to 32 and its mirror
    // image.
    if (k % 2 == 0) {
      const double x0 = (k == 0 ? 0 : x) * half, x1 = std::min(1.0, x + w) * half;
      p.fillRect(QRectF(cx + x0, crust.top(), x1 - x0, crust.height()), normal);
      p.fillRect(QRectF(cx - x1, crust.top(), x1 - x0, crust.height()), normal);
    }
    x += w;
  }
}

QPainterPath AnomalyCurve(const QRectF& box) {
  QPainterPath path;
  const int n = 160;
  for (int i = 0; i <= n; ++i) {
    const double t = double(i) / n;            // 0..1 across the box
    const double u = (t - 0.5) * 2;            // -1..1, axis at 0
    // A tall peak at the axis, a wave that fades outwards and a small steady ripple. The sines are
    // odd, so the two flanks differ. The box sets the scale and does not clip: at u = 0.05 the sum
    // is about 1.27, so the line rises above the top edge.
    const double v = std::exp(-u * u * 18) * 0.9 + 0.35 * std::sin(u * 21) * std::exp(-u * u * 2) +
                     0.15 * std::sin(u * 47);
    // Pixel y grows downwards, so the value is subtracted to make peaks point up.
    const QPointF pt(box.left() + t * box.width(), box.center().y() - v * box.height() / 2);
    if (i == 0)
      path.moveTo(pt);
    else
      path.lineTo(pt);
  }
  return path;
}

// ---- logo and splash -----------------------------------------------------------

QImage DrawTitlePicture(int w, int h, bool logo) {
  // Positions and font sizes are shares of w and h, so one routine serves both sizes. The logo
  // flag changes line width and font sizes and adds the bottom line of text.
  QImage img = Blank(w, h, false);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Sky-to-sea background.
  QLinearGradient sea(0, 0, 0, h);
  sea.setColorAt(0, C(214, 232, 246));
  sea.setColorAt(0.45, C(96, 156, 206));
  sea.setColorAt(1, C(10, 32, 66));
  p.fillRect(img.rect(), sea);
  // The crust: stripes under a water column, and the anomaly above.
  const QRectF crust(w * 0.06, h * 0.72, w * 0.88, h * 0.12);
  DrawStripes(p, crust, C(0, 0, 0), C(255, 255, 255));
  p.fillRect(QRectF(crust.left(), crust.bottom(), crust.width(), h * 0.04), C(120, 84, 52));
  p.setPen(QPen(C(192, 192, 192), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(crust);
  p.setPen(QPen(C(200, 30, 30), logo ? 3 : 2));
  p.drawPath(AnomalyCurve(QRectF(crust.left(), h * 0.50, crust.width(), h * 0.24)));
  // Ridge axis marker.
  p.setPen(QPen(C(250, 210, 90), 2, Qt::DashLine));
  p.drawLine(QPointF(w / 2.0, h * 0.48), QPointF(w / 2.0, crust.bottom()));
  // The name.
  QFont title("Times New Roman");
  // Sizes in pixels keep the text in proportion to the picture whatever the screen resolution. The
  // fraction is cut off: 312 x 0.20 gives 62 for the logo, 215 x 0.22 gives 47 for the splash.
  title.setPixelSize(int(h * (logo ? 0.20 : 0.22)));
  title.setBold(true);
  p.setFont(title);
  p.setPen(C(10, 32, 66));
  p.drawText(QRectF(0, h * 0.04, w, h * 0.26), Qt::AlignCenter, "Ondri");
  QFont sub("Times New Roman");
  sub.setPixelSize(int(h * (logo ? 0.055 : 0.065)));
  p.setFont(sub);
  p.setPen(C(18, 54, 104));
  p.drawText(QRectF(0, h * 0.29, w, h * 0.12), Qt::AlignCenter, "Marine Magnetic Anomalies Modelling");
  if (logo) {
    QFont small("Times New Roman");
    small.setPixelSize(int(h * 0.045));
    p.setFont(small);
    // White, because the background gradient is at its darkest along the bottom.
    p.setPen(C(255, 255, 255));
    p.drawText(QRectF(0, h * 0.89, w, h * 0.09), Qt::AlignCenter,
               "Flow lines, ship-track data and forward models of magnetized crust");
  }
  // The painter has to finish with the image before it is converted.
  p.end();
  // Each pixel takes the nearest of the 18 colours, so the smooth gradient turns into flat bands.
  return img.convertToFormat(QImage::Format_Indexed8, PictureColours(), Qt::ThresholdDither);
}

// ---- icons -------------------------------------------------------------------------

// A 32 x 32 icon: a light tile with a dark frame, and the motif drawn by `motif`.
template <class F>
QImage Icon(const QColor& tile, F motif) {
  QImage img = Blank(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(C(18, 54, 104), 1.5));
  p.setBrush(tile);
  p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 4, 4);
  // The motif starts with the frame's pen and the tile's brush still selected, so it must set what
  // it needs.
  motif(p);
  return img;
}

QImage FrameIcon() {
  return Icon(C(214, 232, 246), [](QPainter& p) {
    DrawStripes(p, QRectF(4, 20, 24, 7), C(0, 0, 0), C(255, 255, 255));
    p.setPen(QPen(C(200, 30, 30), 1.6));
    // Without this the open curve would be filled with the tile colour that Icon left as the
    // brush.
    p.setBrush(Qt::NoBrush);
    p.drawPath(AnomalyCurve(QRectF(4, 5, 24, 14)));
  });
}

QImage ProjectIcon() {
  // Two brown areas in opposite corners, a white line rising between them and a red one that
  // crosses it.
  return Icon(C(96, 156, 206), [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(C(176, 140, 96));
    p.drawPolygon(QPolygonF({QPointF(4, 4), QPointF(14, 4), QPointF(10, 14), QPointF(4, 12)}));
    p.drawPolygon(QPolygonF({QPointF(20, 20), QPointF(28, 18), QPointF(28, 28), QPointF(18, 28)}));
    p.setPen(QPen(C(255, 255, 255), 2));
    p.drawPolyline(QPolygonF({QPointF(5, 26), QPointF(12, 19), QPointF(19, 13), QPointF(27, 6)}));
    p.setPen(QPen(C(200, 30, 30), 2));
    p.drawLine(QPointF(9, 10), QPointF(21, 22));
  });
}

QImage ProfileIcon(int kind) {
  // The kind is the icon's resource id. The grey axes are common to these icons, and the switch
  // adds what tells them apart; an id without a case of its own gets the blocks and curve of the
  // default.
  return Icon(C(255, 255, 255), [kind](QPainter& p) {
    p.setPen(QPen(C(128, 128, 128), 1));
    p.drawLine(QPointF(5, 26), QPointF(27, 26));
    p.drawLine(QPointF(5, 5), QPointF(5, 26));
    switch (kind) {
      case kIconMagneticProfile:  // magnetic profile
        p.setPen(QPen(C(0, 0, 0), 1.6));
        p.drawPath(AnomalyCurve(QRectF(6, 6, 21, 18)));
        break;
      case kIconBathymetricProfile: {  // bathymetry: a sea floor with a ridge
        // The outline runs along the ridge and back under it, closed so that it can be filled.
        QPainterPath floor;
        floor.moveTo(6, 22);
        floor.cubicTo(12, 20, 13, 9, 16, 8);
        floor.cubicTo(19, 9, 20, 20, 27, 22);
        floor.lineTo(27, 25);
        floor.lineTo(6, 25);
        floor.closeSubpath();
        p.setPen(QPen(C(64, 64, 64), 1));
        p.setBrush(C(176, 140, 96));
        p.drawPath(floor);
        break;
      }
      case kIconKpProfile:  // Kp index bars
        p.setPen(Qt::NoPen);
        p.setBrush(C(40, 120, 60));
        for (int k = 0; k < 6; ++k) {
          // The remainder gives uneven bars without a table: heights 4, 11, 18, 8, 15 and 5. They
          // end at y = 25, just above the axis at 26.
          const int h = 4 + (k * 7) % 17;
          p.drawRect(QRectF(7 + k * 3.4, 25 - h, 2.6, h));
        }
        break;
      case kIconVelocityModel:  // velocity steps
        p.setPen(QPen(C(0, 0, 128), 1.8));
        p.drawPolyline(QPolygonF({QPointF(6, 18), QPointF(11, 18), QPointF(11, 10), QPointF(17, 10),
                                  QPointF(17, 14), QPointF(22, 14), QPointF(22, 7), QPointF(27, 7)}));
        break;
      case kIconTimeDistance:  // age against distance, both flanks
        p.setPen(QPen(C(248, 0, 0), 1.6));
        p.drawPolyline(QPolygonF({QPointF(6, 25), QPointF(13, 18), QPointF(19, 14), QPointF(27, 6)}));
        p.setPen(QPen(C(0, 0, 248), 1.6));
        p.drawPolyline(QPolygonF({QPointF(6, 25), QPointF(12, 20), QPointF(20, 11), QPointF(27, 8)}));
        break;
      default:  // 1017, magnetization model: blocks under the curve
        DrawStripes(p, QRectF(6, 18, 21, 7), C(0, 0, 0), C(255, 255, 255));
        p.setPen(QPen(C(200, 30, 30), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(AnomalyCurve(QRectF(6, 5, 21, 12)));
        break;
    }
  });
}

// ---- cursors -----------------------------------------------------------------------

// Strokes a path twice, wide white under narrow black, so that the cursor
// shows on any background.
void Outlined(QPainter& p, const QPainterPath& path, double width = 1.0) {
  p.setBrush(Qt::NoBrush);
  // Two more than the black width leaves a rim of one pixel on either side. White has to come
  // first, or it would cover the black. Square caps carry the rim past the ends of the strokes as
  // well.
  p.setPen(QPen(Qt::white, width + 2, Qt::SolidLine, Qt::SquareCap));
  p.drawPath(path);
  p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap));
  p.drawPath(path);
}

QPainterPath Cross(double c, double r, double gap) {
  QPainterPath path;
  // Four arms that begin `gap` away from the centre c and end at distance r; a gap of 0 makes them
  // meet.
  path.moveTo(c - r, c);
  path.lineTo(c - gap, c);
  path.moveTo(c + gap, c);
  path.lineTo(c + r, c);
  path.moveTo(c, c - r);
  path.lineTo(c, c - gap);
  path.moveTo(c, c + gap);
  path.lineTo(c, c + r);
  return path;
}

QImage CrosshairCursor(bool circled) {
  QImage img = Blank(32, 32);
  QPainter p(&img);
  // The centre 15.5 is the middle of pixel 15, which matches the hot spot registered at 15, 15.
  // With a gap of 2 the arms cover 4.5 to 13.5 and 17.5 to 26.5, so the plain crosshair leaves the
  // target pixel visible.
  QPainterPath path = Cross(15.5, 11, circled ? 0 : 2);
  if (circled) path.addEllipse(QPointF(15.5, 15.5), 7, 7);
  if (circled) p.setRenderHint(QPainter::Antialiasing);
  Outlined(p, path);
  return img;
}

QImage ZoomCursor() {
  QImage img = Blank(32, 32);
  QPainter p(&img);
  // The small solid square at the top-left holds the hot spot.
  p.fillRect(QRect(1, 1, 6, 6), Qt::white);
  // The black square covers pixels 2 to 5 inside a white rim, so the hot spot registered at 3, 3
  // lies within it.
  p.fillRect(QRect(2, 2, 4, 4), Qt::black);
  QPainterPath frame;
  frame.addRect(QRectF(7.5, 7.5, 20, 18));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 3));
  p.drawPath(frame);
  // Black dashes over a solid white line: the white shows in the gaps, so the frame can be seen on
  // dark and light maps.
  p.setPen(QPen(Qt::black, 1, Qt::DashLine));
  p.drawPath(frame);
  return img;
}

QImage HandCursor() {
  QImage img = Blank(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath hand;
  // A closed fist seen from above: four knuckles, the palm and the thumb.
  for (int k = 0; k < 4; ++k) hand.addRoundedRect(QRectF(8 + k * 4, 8, 4.6, 7), 2.2, 2.2);
  // The palm is 16.6 wide to match the knuckles: the last one starts at 20 and is 4.6 wide, so
  // both end at 24.6.
  hand.addRoundedRect(QRectF(8, 12, 16.6, 12), 4, 4);
  hand.addRoundedRect(QRectF(4.5, 14, 6, 5), 2.4, 2.4);
  // Merges the overlapping pieces into one outline; otherwise the stroke would also follow the
  // edges inside the fist.
  hand = hand.simplified();
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::white);
  p.drawPath(hand);
  p.setPen(QPen(Qt::black, 0.8));
  // Merging removed the divisions between the knuckles, so they are drawn again. Neighbours
  // overlap by 0.6, and the added 0.3 puts each line in the middle of that overlap, at 12.3, 16.3
  // and 20.3.
  for (int k = 1; k < 4; ++k) p.drawLine(QPointF(8 + k * 4 + 0.3, 9.5), QPointF(8 + k * 4 + 0.3, 13.5));
  return img;
}

// ---- button glyphs -----------------------------------------------------------------

template <class F>
QImage Glyph(int w, int h, F draw) {
  QImage img = Blank(w, h);
  {
    // The inner block destroys the painter before the image is converted.
    QPainter p(&img);
    draw(p);
  }
  return ToGlyphDepth(img);
}

QImage PageGlyph() {
  return Glyph(20, 20, [](QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(12, 2), QPoint(16, 6), QPoint(16, 18), QPoint(4, 18)}));
    p.drawPolyline(QPolygon({QPoint(12, 2), QPoint(12, 6), QPoint(16, 6)}));
    p.setPen(QColor(255, 0, 0));
    p.drawLine(6, 14, 14, 10);
  });
}

QImage FolderGlyph() {
  return Glyph(20, 20, [](QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 0));
    p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(7, 5), QPoint(9, 7), QPoint(16, 7), QPoint(16, 16),
                            QPoint(2, 16)}));
    // The darker front is drawn last so that it covers the lower part of the folder's back.
    p.setBrush(QColor(128, 128, 0));
    p.drawPolygon(QPolygon({QPoint(2, 16), QPoint(5, 10), QPoint(19, 10), QPoint(16, 16)}));
  });
}

QImage DiskGlyph() {
  return Glyph(20, 20, [](QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(3, 3, 14, 14);
    p.setBrush(Qt::white);
    p.drawRect(5, 3, 10, 6);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(6, 12, 8, 5);
    p.fillRect(11, 13, 2, 3, Qt::black);
  });
}

QImage PrinterGlyph(bool setup) {
  return Glyph(20, 20, [setup](QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(6, 2, 8, 7);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(2, 8, 16, 7);
    p.setBrush(Qt::white);
    p.drawRect(5, 13, 10, 5);
    p.fillRect(15, 10, 2, 2, QColor(0, 255, 0));
    // The page setup button is the same printer with coloured lines added on both sheets.
    if (setup) {
      p.setPen(QColor(0, 0, 255));
      p.drawLine(7, 4, 12, 4);
      p.drawLine(7, 6, 12, 6);
      p.setPen(QColor(255, 0, 0));
      p.drawLine(7, 15, 13, 15);
    }
  });
}

QImage MagnifierGlyph(bool in) {
  return Glyph(20, 20, [in](QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(2, 2, 11, 11);
    p.setPen(QPen(QColor(128, 0, 0), 3));
    p.drawLine(12, 12, 17, 17);
    p.setPen(QPen(Qt::black, 1));
    // The horizontal stroke serves as the minus and as half of the plus; zooming in adds the
    // vertical one.
    p.drawLine(5, 7, 10, 7);
    if (in) p.drawLine(7, 5, 7, 10);
  });
}

QImage RulerGlyph() {
  return Glyph(20, 20, [](QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 0));
    p.drawPolygon(QPolygon({QPoint(1, 14), QPoint(14, 1), QPoint(18, 5), QPoint(5, 18)}));
    for (int k = 0; k < 5; ++k) {
      // Integer division spaces the ticks along the upper left edge, at (4, 12), (6, 10), (9, 7),
      // (11, 5) and (14, 2). Even ticks are 3 pixels long and odd ones 2.
      const int x = 4 + k * 13 / 5, y = 12 - k * 13 / 5;
      p.drawLine(x, y, x + (k % 2 ? 2 : 3), y + (k % 2 ? 2 : 3));
    }
  });
}

QImage ModelGlyph() {
  return Glyph(20, 20, [](QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(1, 13, 17, 5);
    p.setBrush(Qt::black);
    // The dark blocks lie over the white bar drawn before them and use the same top and height.
    for (int x : {1, 6, 12}) p.drawRect(x, 13, 3, 5);
    p.setPen(QColor(255, 0, 0));
    p.drawPolyline(QPolygon({QPoint(1, 9), QPoint(4, 4), QPoint(7, 10), QPoint(10, 2), QPoint(13, 10),
                             QPoint(16, 5), QPoint(18, 8)}));
  });
}

QImage VelocityGlyph() {
  return Glyph(20, 20, [](QPainter& p) {
    p.setPen(QColor(128, 128, 128));
    p.drawLine(2, 17, 18, 17);
    p.drawLine(2, 2, 2, 17);
    p.setPen(QColor(0, 0, 128));
    p.drawPolyline(QPolygon({QPoint(3, 12), QPoint(7, 12), QPoint(7, 6), QPoint(12, 6), QPoint(12, 9),
                             QPoint(17, 9)}));
  });
}

QImage AgeDistanceGlyph() {
  return Glyph(20, 20, [](QPainter& p) {
    p.setPen(QColor(128, 128, 128));
    p.drawLine(2, 17, 18, 17);
    p.drawLine(2, 2, 2, 17);
    // Both curves start at (3, 16) and then separate, red for one and blue for the other, as in
    // the time-distance icon.
    p.setPen(QColor(255, 0, 0));
    p.drawPolyline(QPolygon({QPoint(3, 16), QPoint(8, 11), QPoint(12, 9), QPoint(17, 3)}));
    p.setPen(QColor(0, 0, 255));
    p.drawPolyline(QPolygon({QPoint(3, 16), QPoint(7, 13), QPoint(13, 6), QPoint(17, 5)}));
  });
}

QImage KpGlyph() {
  return Glyph(20, 20, [](QPainter& p) {
    p.setPen(QColor(128, 128, 128));
    p.drawLine(2, 17, 18, 17);
    for (int k = 0; k < 5; ++k) {
      // Bar heights come out as 3, 8, 13, 6 and 11. The lowest filled row is 16, directly above
      // the base line.
      const int h = 3 + (k * 5) % 12;
      p.fillRect(3 + k * 3, 17 - h, 2, h, QColor(0, 128, 0));
    }
  });
}

// The step buttons: a coloured quantity letter and the signed step, drawn
// without smoothing so that the 16 colours keep every stroke.
QImage StepGlyph(const char* quantity, const QColor& colour, const char* step) {
  return Glyph(40, 20, [&](QPainter& p) {
    QFont f("Liberation Sans");
    f.setStyleStrategy(QFont::NoAntialias);
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    // The letter gets the left 10 pixels and the step the other 30. The step texts must be read as
    // UTF-8 because some contain a degree sign, which takes more than one byte.
    p.drawText(QRect(0, 0, 10, 20), Qt::AlignCenter, QString::fromUtf8(quantity));
    p.setPen(Qt::black);
    p.drawText(QRect(10, 0, 30, 20), Qt::AlignCenter, QString::fromUtf8(step));
  });
}

// One step button. The texts are pointers to string literals, which live as long as the program,
// so a copy of the struct stays valid.
struct StepSpec {
  int id;
  const char* quantity;
  QColor colour;
  const char* step;
};

}  // namespace

void RegisterOndriResources() {
  RegisterIcon(kIconFrame, FrameIcon);
  RegisterIcon(kIconProject, ProjectIcon);
  // This loop needs the icon ids from kIconMagneticProfile to kIconModel to be consecutive. The id
  // is captured by value, since the loop variable is gone by the time a stored function runs.
  for (int id = kIconMagneticProfile; id <= kIconModel; ++id) RegisterIcon(id, [id] { return ProfileIcon(id); });

  RegisterBitmap(kBitmapAboutLogo, [] { return DrawTitlePicture(647, 312, true); });
  RegisterBitmap(kBitmapSplash, [] { return DrawTitlePicture(360, 215, false); });

  // The last two numbers are the hot spot in pixels. They have to agree with the drawing, so
  // moving a cursor's shape means changing them too.
  RegisterCursor(kCursorCrosshair, [] { return CrosshairCursor(false); }, 15, 15);
  RegisterCursor(kCursorCrosshairCircle, [] { return CrosshairCursor(true); }, 15, 15);
  RegisterCursor(kCursorZoom, ZoomCursor, 3, 3);
  RegisterCursor(kCursorHand, HandCursor, 16, 16);

  // Button bitmaps are registered under the id of their command, so a button's picture and its
  // action share one number.
  RegisterBitmap(kCmNewProject, PageGlyph);
  RegisterBitmap(kCmOpenProject, FolderGlyph);
  RegisterBitmap(kCmSave, DiskGlyph);
  RegisterBitmap(kCmPrint, [] { return PrinterGlyph(false); });
  RegisterBitmap(kCmPageSetup, [] { return PrinterGlyph(true); });
  RegisterBitmap(kCmZoomIn, [] { return MagnifierGlyph(true); });
  RegisterBitmap(kCmZoomOut, [] { return MagnifierGlyph(false); });
  RegisterBitmap(kCmMeasureDistance, RulerGlyph);
  RegisterBitmap(kCmForwardModelling, ModelGlyph);
  RegisterBitmap(kCmViewVelocityModel, VelocityGlyph);
  RegisterBitmap(kCmViewAgeDistanceModel, AgeDistanceGlyph);
  RegisterBitmap(kCmViewKpProfile, KpGlyph);

  const QColor velocity(255, 0, 0), magnetization(0, 0, 255), obliquity(0, 128, 0);
  // A new step button takes one row here. The row with kCmVelPlus05, for example, gives a red "v"
  // followed by "+0.5".
  const StepSpec steps[] = {
      {kCmVelPlus01, "v", velocity, "+0.1"},    {kCmVelPlus05, "v", velocity, "+0.5"},
      {kCmVelPlus1, "v", velocity, "+1"},       {kCmVelPlus5, "v", velocity, "+5"},
      {kCmVelPlus10, "v", velocity, "+10"},     {kCmVelPlus50, "v", velocity, "+50"},
      {kCmVelMinus01, "v", velocity, "-0.1"},   {kCmVelMinus05, "v", velocity, "-0.5"},
      {kCmVelMinus1, "v", velocity, "-1"},      {kCmVelMinus5, "v", velocity, "-5"},
      {kCmVelMinus10, "v", velocity, "-10"},    {kCmVelMinus50, "v", velocity, "-50"},
      {kCmMagPlus1, "M", magnetization, "+1"},  {kCmMagMinus1, "M", magnetization, "-1"},
      {kCmOblPlus10, "o", obliquity, "+10°"},   {kCmOblPlus1, "o", obliquity, "+1°"},
      {kCmOblMinus10, "o", obliquity, "-10°"},  {kCmOblMinus1, "o", obliquity, "-1°"}};
  // The lambda copies the entry, because the array ends with this function while the registered
  // drawing function may be called later.
  for (const StepSpec& s : steps)
    RegisterBitmap(s.id, [s] { return StepGlyph(s.quantity, s.colour, s.step); });
}
