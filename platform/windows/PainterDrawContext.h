#pragma once
// PainterDrawContext: DrawContext over a QPainter that the caller owns and
// keeps active for the context's lifetime (a widget's paintEvent, a QImage).
// Stretching samples the nearest source pixel in both stretch modes, so a
// shrunk picture drops whole pixels and an enlarged one shows sharp cells.
#include "platform/windows/DrawContext.h"

class QPainter;
class QPen;

// A solid pen of the program's drawings from a width in pixels and a colour
// value 0x00BBGGRR (red in the low byte): round caps and joins as the
// platform's solid pens have; a width of 0 or less draws one pixel wide.
QPen SolidPen(int32_t width, int32_t color);

class PainterDrawContext : public DrawContext {
 public:
  explicit PainterDrawContext(QPainter& painter) : painter_(painter) {}

  StretchMode SetStretchMode(StretchMode mode) override;
  void StretchImage(const PixelImage& image, int32_t dstX, int32_t dstY, int32_t dstWidth,
                    int32_t dstHeight, int32_t srcX, int32_t srcY, int32_t srcWidth,
                    int32_t srcHeight) override;

  StretchMode CurrentStretchMode() const { return mode_; }
  QPainter& Painter() { return painter_; }

 private:
  QPainter& painter_;
  StretchMode mode_ = StretchMode::BlackOnWhite;
};
