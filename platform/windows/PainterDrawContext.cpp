#include "platform/windows/PainterDrawContext.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRectF>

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

QPen SolidPen(int32_t width, int32_t color) {
  const uint32_t c = static_cast<uint32_t>(color);
  QPen pen(QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)));
  pen.setWidth(width > 0 ? width : 0);
  pen.setStyle(Qt::SolidLine);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}
