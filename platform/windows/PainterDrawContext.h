#pragma once
// PainterDrawContext: DrawContext over a QPainter that the caller owns and
// keeps active for the context's lifetime (a window's surface, a QImage, a
// printer). The painter's transform at construction (a scroll offset, a
// printer's origin) stays beneath every mapping the drawing sets. Pixels are
// drawn without antialiasing, as a device context does. Stretching samples the
// nearest source pixel in both stretch modes, so a shrunk picture drops whole
// pixels and an enlarged one shows sharp cells. The Not raster operation
// needs a raster target (a QImage); other targets draw it as CopyPen.
#include <QTransform>

#include "platform/windows/DrawContext.h"

class QColor;
class QPainter;
class QPen;
class QFont;

// The Qt colour of a colour value 0x00BBGGRR.
QColor ColorFromRef(int32_t color);

// A solid pen of the program's drawings from a width in pixels and a colour
// value 0x00BBGGRR (red in the low byte): round caps and joins as the
// platform's solid pens have; a width of 0 or less draws one pixel wide.
QPen SolidPen(int32_t width, int32_t color);

// The Qt font of a logical font description (see DrawFont).
QFont FontFromDescription(const DrawFont& font);

class PainterDrawContext : public DrawContext {
 public:
  explicit PainterDrawContext(QPainter& painter);
  ~PainterDrawContext() override;

  DrawPen SelectPen(const DrawPen& pen) override;
  DrawBrush SelectBrush(const DrawBrush& brush) override;
  DrawFont SelectFont(const DrawFont& font) override;
  int32_t SetTextColor(int32_t color) override;
  RasterOp SetRasterOp(RasterOp op) override;
  MapMode SetMapMode(const MapMode& mode) override;

  void MoveTo(int32_t x, int32_t y) override;
  void LineTo(int32_t x, int32_t y) override;
  void Polyline(const DrawPoint* points, int32_t count) override;
  void Polygon(const DrawPoint* points, int32_t count) override;
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void Markers(const DrawPoint* centres, int32_t count, int32_t radius) override;
  void TextOut(int32_t x, int32_t y, std::string_view text) override;
  DrawSize TextExtent(std::string_view text) override;

  StretchMode SetStretchMode(StretchMode mode) override;
  void StretchImage(const PixelImage& image, int32_t dstX, int32_t dstY, int32_t dstWidth,
                    int32_t dstHeight, int32_t srcX, int32_t srcY, int32_t srcWidth,
                    int32_t srcHeight) override;

  StretchMode CurrentStretchMode() const { return mode_; }
  QPainter& Painter() { return painter_; }

 private:
  void ApplyPen();
  void ApplyBrush();
  void ApplyRasterOp();

  QPainter& painter_;
  QTransform base_;
  StretchMode mode_ = StretchMode::BlackOnWhite;
  DrawPen pen_;
  DrawBrush brush_;
  DrawFont font_;
  int32_t textColor_ = 0;
  RasterOp rop_ = RasterOp::CopyPen;
  MapMode map_;
  DrawPoint position_;
};
