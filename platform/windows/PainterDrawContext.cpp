#include "platform/windows/PainterDrawContext.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QPolygon PolygonOf(const DrawPoint* points, int32_t count) {
  QPolygon poly(count);
  for (int32_t k = 0; k < count; ++k) poly.setPoint(k, points[k].x, points[k].y);
  return poly;
}

// Long lines of the program's usual pens (2 to 5 pixels) are stroked piece
// by piece: the raster engine's stroking grows faster than the number of
// points, and for these widths a join split into two round caps, or a
// straight run of a row, column or diagonal drawn as one segment, sets
// exactly the same pixels (seen over many random lines). Thinner pens take
// the engine's own fast path whole; at 6 and 10 pixels the pieces differed in
// single pixels, so wider pens are stroked whole as well.
//
// "Same pixels" is a property of Qt's raster engine (QRasterPaintEngine
// stroking a wide pen with round caps and joins without antialiasing), not a
// promise of Qt's, and so is the shift-invariance of an ellipse that Markers
// stamps. Checked against Qt 6.4.2 (Debian's qt6-base 6.4.2+dfsg) by
// PainterDrawContext.MarkersAndLongLinesSetThePixelsOfTheirSinglePieces
// (tests/platform/windows), which draws pens 0 to 10 pixels wide both ways.
// When it fails after a Qt upgrade, the width it names is one at which the
// pieces (or the stamps) no longer agree: narrow kPieceMinWidth..
// kPieceMaxWidth, or lower kThickestStampedPen in Markers, to the widths that
// still pass (kPieceMaxWidth below kPieceMinWidth strokes every line whole,
// kThickestStampedPen below 0 draws every marker in place: the painter's own
// pixels, only slower), then update the version here.
constexpr int32_t kPieceMinWidth = 2;
constexpr int32_t kPieceMaxWidth = 5;
constexpr int32_t kPiecePoints = 512;

// Where a point lies against a rectangle: one bit per side it is beyond.
int OutCode(const QPoint& p, const QRect& r) {
  return (p.x() < r.left() ? 1 : 0) | (p.x() > r.right() ? 2 : 0) | (p.y() < r.top() ? 4 : 0) |
         (p.y() > r.bottom() ? 8 : 0);
}

// b continues the straight line from a in the same direction toward c, along a
// row, a column or a diagonal of pixels.
bool ContinuesStraight(const QPoint& a, const QPoint& b, const QPoint& c) {
  const int64_t ux = b.x() - a.x(), uy = b.y() - a.y(), vx = c.x() - b.x(), vy = c.y() - b.y();
  if (ux * vy - uy * vx != 0 || ux * vx + uy * vy <= 0) return false;
  return ux == 0 || uy == 0 || ux == uy || ux == -uy;
}

// The device's pixels in the painter's logical units, for a painter that only
// shifts by whole pixels; empty otherwise.
QRect VisibleArea(const QPainter& painter) {
  const QTransform& t = painter.transform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
    return {};
  const QPaintDevice* device = painter.device();
  if (!device || !painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster) return {};
  QRect area(-int(t.dx()), -int(t.dy()), device->width(), device->height());
  if (painter.hasClipping()) area &= painter.clipBoundingRect().toAlignedRect();
  return area;
}

}  // namespace

QColor ColorFromRef(int32_t color) {
  const uint32_t c = static_cast<uint32_t>(color);
  return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

QPen SolidPen(int32_t width, int32_t color) {
  QPen pen(ColorFromRef(color));
  pen.setWidth(width > 0 ? width : 0);
  pen.setStyle(Qt::SolidLine);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

QFont FontFromDescription(const DrawFont& font) {
  if (font.height <= 0) return QApplication::font();
  QFont f(QString::fromStdString(font.face));
  f.setPixelSize(font.height);
  f.setWeight(QFont::Weight(std::clamp(font.weight > 0 ? font.weight : 400, 1, 1000)));
  f.setItalic(font.italic);
  if (font.width > 0) {
    // A requested average character width becomes a stretch of the face's own.
    const int natural = QFontMetrics(f).averageCharWidth();
    if (natural > 0) f.setStretch(std::clamp(100 * font.width / natural, 1, 4000));
  }
  return f;
}

PainterDrawContext::PainterDrawContext(QPainter& painter) : painter_(painter), base_(painter.transform()) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  ApplyPen();
  ApplyBrush();
  painter_.setFont(FontFromDescription(font_));
}

PainterDrawContext::~PainterDrawContext() { painter_.restore(); }

void PainterDrawContext::ApplyPen() { painter_.setPen(SolidPen(pen_.width, pen_.color)); }

void PainterDrawContext::ApplyBrush() {
  painter_.setBrush(brush_.hollow ? QBrush(Qt::NoBrush) : QBrush(ColorFromRef(brush_.color)));
}

void PainterDrawContext::ApplyRasterOp() {
  const bool raster = painter_.device() && painter_.device()->devType() == QInternal::Image;
  painter_.setCompositionMode(rop_ == RasterOp::Not && raster ? QPainter::RasterOp_NotDestination
                                                              : QPainter::CompositionMode_SourceOver);
}

DrawPen PainterDrawContext::SelectPen(const DrawPen& pen) {
  DrawPen old = pen_;
  pen_ = pen;
  ApplyPen();
  return old;
}

DrawBrush PainterDrawContext::SelectBrush(const DrawBrush& brush) {
  DrawBrush old = brush_;
  brush_ = brush;
  ApplyBrush();
  return old;
}

DrawFont PainterDrawContext::SelectFont(const DrawFont& font) {
  DrawFont old = font_;
  font_ = font;
  painter_.setFont(FontFromDescription(font_));
  return old;
}

int32_t PainterDrawContext::SetTextColor(int32_t color) {
  int32_t old = textColor_;
  textColor_ = color;
  return old;
}

RasterOp PainterDrawContext::SetRasterOp(RasterOp op) {
  RasterOp old = rop_;
  rop_ = op;
  ApplyRasterOp();
  return old;
}

MapMode PainterDrawContext::SetMapMode(const MapMode& mode) {
  MapMode old = map_;
  map_ = mode;
  QTransform t = base_;
  if (mode.isotropic && mode.windowWidth > 0 && mode.windowHeight > 0) {
    const double sx = double(mode.viewportWidth) / mode.windowWidth;
    const double sy = double(mode.viewportHeight) / mode.windowHeight;
    const double s = std::min(sx, sy);
    t = QTransform::fromScale(s, s) * base_;
  }
  painter_.setTransform(t);
  return old;
}

void PainterDrawContext::MoveTo(int32_t x, int32_t y) { position_ = {x, y}; }

void PainterDrawContext::LineTo(int32_t x, int32_t y) {
  painter_.drawLine(position_.x, position_.y, x, y);
  position_ = {x, y};
}

void PainterDrawContext::Polyline(const DrawPoint* points, int32_t count) {
  if (!points || count < 2) return;
  position_ = points[count - 1];
  const QRect visible = pen_.width >= kPieceMinWidth && pen_.width <= kPieceMaxWidth && rop_ == RasterOp::CopyPen
                            ? VisibleArea(painter_)
                            : QRect();
  if (visible.isEmpty()) {
    painter_.drawPolyline(PolygonOf(points, count));
    return;
  }
  // A segment wholly beyond one side of the visible area (widened by the pen)
  // touches no pixel of it; the line is broken there, at vertices whose caps
  // lie outside as well.
  const int32_t margin = pen_.width + 2;
  const QRect area = visible.adjusted(-margin, -margin, margin, margin);
  QPolygon run;
  run.reserve(kPiecePoints);
  auto flush = [&] {
    if (run.size() >= 2) painter_.drawPolyline(run);
    run.resize(0);
  };
  QPoint previous(points[0].x, points[0].y);
  int previousCode = OutCode(previous, area);
  for (int32_t k = 1; k < count; ++k) {
    const QPoint p(points[k].x, points[k].y);
    const int code = OutCode(p, area);
    if (code & previousCode) {
      flush();
    } else {
      if (run.isEmpty()) run.append(previous);
      const qsizetype n = run.size();
      if (n >= 2 && ContinuesStraight(run[n - 2], run[n - 1], p)) {
        run[n - 1] = p;
      } else {
        if (n == kPiecePoints) {
          flush();
          run.append(previous);
        }
        run.append(p);
      }
    }
    previous = p;
    previousCode = code;
  }
  flush();
}

void PainterDrawContext::Polygon(const DrawPoint* points, int32_t count) {
  if (!points || count < 3) return;
  painter_.drawPolygon(PolygonOf(points, count));
}

void PainterDrawContext::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (right - left < 1 || bottom - top < 1) return;
  // The outline runs on the box's last row and column, inside right and bottom.
  painter_.drawRect(left, top, right - left - 1, bottom - top - 1);
}

void PainterDrawContext::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (right - left < 1 || bottom - top < 1) return;
  painter_.drawEllipse(left, top, right - left - 1, bottom - top - 1);
}

// Drawn once into a stamp, then copied into a layer at every centre, and the
// layer put down in one go: the pixels of an ellipse do not depend on where a
// whole-pixel shift puts it, and without antialiasing every pixel of the
// stamp is either fully drawn or untouched, so that later markers cover
// earlier ones exactly as when each is drawn in turn.
void PainterDrawContext::Markers(const DrawPoint* centres, int32_t count, int32_t radius) {
  if (!centres || count <= 0 || radius < 1) return;
  constexpr int32_t kFewMarkers = 16;
  // Thin outlines only: with a pen of 5 pixels a stamp was seen to differ
  // from the ellipse drawn in place (on a Qt upgrade, see kPieceMinWidth).
  constexpr int32_t kThickestStampedPen = 2;
  const QRect visible = count >= kFewMarkers && pen_.width <= kThickestStampedPen && rop_ == RasterOp::CopyPen
                            ? VisibleArea(painter_)
                            : QRect();
  if (visible.isEmpty()) {
    DrawContext::Markers(centres, count, radius);
    return;
  }
  // The stamp: the box of Ellipse with room for the pen on every side.
  const int32_t m = std::max(pen_.width, 1) + 1;
  const int32_t side = 2 * radius + 2 * m;
  QImage stamp(side, side, QImage::Format_ARGB32_Premultiplied);
  stamp.fill(Qt::transparent);
  {
    QPainter sp(&stamp);
    sp.setRenderHint(QPainter::Antialiasing, false);
    sp.setPen(painter_.pen());
    sp.setBrush(painter_.brush());
    sp.drawEllipse(m, m, 2 * radius - 1, 2 * radius - 1);
  }
  struct Span {
    int32_t dx, dy, length;
    const uint32_t* pixels;
  };
  std::vector<Span> spans;
  for (int32_t y = 0; y < side; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(stamp.constScanLine(y));
    for (int32_t x = 0; x < side;) {
      const uint32_t alpha = row[x] >> 24;
      if (alpha != 0 && alpha != 255) {  // not a plain drawing after all
        DrawContext::Markers(centres, count, radius);
        return;
      }
      if (!alpha) {
        ++x;
        continue;
      }
      int32_t end = x;
      while (end < side && row[end] >> 24) ++end;
      spans.push_back({x - radius - m, y - radius - m, end - x, row + x});
      x = end;
    }
  }
  // The layer covers the markers' extent within the visible area.
  int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
  for (int32_t k = 0; k < count; ++k) {
    left = std::min(left, centres[k].x);
    right = std::max(right, centres[k].x);
    top = std::min(top, centres[k].y);
    bottom = std::max(bottom, centres[k].y);
  }
  const QRect extent = QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-radius - m, -radius - m, radius + m, radius + m);
  const QRect area = extent & visible;
  if (area.isEmpty()) return;
  QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  const int32_t width = area.width(), height = area.height();
  uchar* const bits = layer.bits();
  const qsizetype stride = layer.bytesPerLine();
  for (int32_t k = 0; k < count; ++k) {
    const int32_t cx = centres[k].x - area.left(), cy = centres[k].y - area.top();
    if (cx + radius + m < 0 || cx - radius - m >= width || cy + radius + m < 0 || cy - radius - m >= height) continue;
    for (const Span& span : spans) {
      const int32_t y = cy + span.dy;
      if (y < 0 || y >= height) continue;
      const int32_t x0 = std::max(cx + span.dx, 0), x1 = std::min(cx + span.dx + span.length, width);
      if (x0 >= x1) continue;
      uint32_t* row = reinterpret_cast<uint32_t*>(bits + stride * y);
      std::memcpy(row + x0, span.pixels + (x0 - cx - span.dx), sizeof(uint32_t) * size_t(x1 - x0));
    }
  }
  painter_.drawImage(area.topLeft(), layer);
}

void PainterDrawContext::TextOut(int32_t x, int32_t y, std::string_view text) {
  painter_.save();
  painter_.setPen(ColorFromRef(textColor_));
  painter_.drawText(QPoint(x, y + QFontMetrics(painter_.font()).ascent()), Text(text));
  painter_.restore();
}

DrawSize PainterDrawContext::TextExtent(std::string_view text) {
  const QFontMetrics fm(painter_.font());
  return {fm.horizontalAdvance(Text(text)), fm.height()};
}

StretchMode PainterDrawContext::SetStretchMode(StretchMode mode) {
  StretchMode old = mode_;
  mode_ = mode;
  return old;
}

void PainterDrawContext::StretchImage(const PixelImage& image, int32_t dstX, int32_t dstY,
                                      int32_t dstWidth, int32_t dstHeight, int32_t srcX,
                                      int32_t srcY, int32_t srcWidth, int32_t srcHeight) {
  if (!image.pixels || image.width <= 0 || image.height <= 0) return;
  if (dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) return;
  // A view over the caller's pixels, not a copy; it lives only for this call.
  QImage view(reinterpret_cast<const uchar*>(image.pixels), image.width, image.height,
              static_cast<qsizetype>(image.width) * 4, QImage::Format_RGB32);
  painter_.save();
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_.setCompositionMode(QPainter::CompositionMode_Source);
  painter_.drawImage(QRectF(dstX, dstY, dstWidth, dstHeight), view,
                     QRectF(srcX, srcY, srcWidth, srcHeight));
  painter_.restore();
}
