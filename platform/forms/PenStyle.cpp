#include "platform/forms/PenStyle.h"

namespace forms {

QPen DashPen(uint32_t argb, double width, int32_t penType) {
  QPen pen(QColor::fromRgb(argb | 0xFF000000u));
  pen.setWidthF(width);
  switch (penType) {
    case 1:
      pen.setStyle(Qt::DashLine);
      break;
    case 2:
      pen.setStyle(Qt::DotLine);
      break;
    case 3:
      pen.setStyle(Qt::DashDotLine);
      break;
    default:
      pen.setStyle(Qt::SolidLine);
  }
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

QBrush FillBrush(uint32_t argb) { return QBrush(QColor::fromRgba(argb)); }

void RecolorOpaque(QImage* image, uint32_t argb) {
  if (!image || image->isNull()) return;
  if (image->format() != QImage::Format_ARGB32) *image = image->convertToFormat(QImage::Format_ARGB32);
  const uint32_t rgb = argb & 0x00FFFFFFu;
  const uint32_t alpha = argb >> 24;
  for (int y = 0; y < image->height(); ++y) {
    auto* line = reinterpret_cast<uint32_t*>(image->scanLine(y));
    for (int x = 0; x < image->width(); ++x) {
      const uint32_t a = line[x] >> 24;
      if (a == 0) continue;
      line[x] = ((a * alpha + 127) / 255) << 24 | rgb;
    }
  }
}

}  // namespace forms
