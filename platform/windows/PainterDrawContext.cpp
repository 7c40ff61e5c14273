#include "platform/windows/PainterDrawContext.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRectF>
#include <algorithm>
#include <vector>

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QPolygon PolygonOf(const DrawPoint* points, int32_t count) {
  QPolygon poly(count);
  for (int32_t k = 0; k < count; ++k) poly.setPoint(k, points[k].x, points[k].y);
  return poly;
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
  painter_.drawPolyline(PolygonOf(points, count));
  position_ = points[count - 1];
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
