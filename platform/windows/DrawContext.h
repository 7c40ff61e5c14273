#pragma once
// DrawContext: the drawing surface that the program's painting code is given,
// in the manner of a device context: a target in pixels, origin top-left,
// x to the right, y down. Qt-free, so that the data layer can draw through it;
// PainterDrawContext implements it over a QPainter.
#include <cstdint>

// A picture in memory: 32-bit pixels 0xFFRRGGBB, rows top-down, `width`
// pixels a row with no padding.
struct PixelImage {
  const uint32_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
};

// A rectangle in pixels; right and bottom lie just outside it, so its width is
// right - left and its height bottom - top.
struct DrawRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// How pixels are dropped when a picture is shrunk: ColorOnColor deletes the
// eliminated pixels; BlackOnWhite (the default of a new context) would combine
// them toward black. A context may treat both alike; see its implementation.
enum class StretchMode { BlackOnWhite, ColorOnColor };

class DrawContext {
 public:
  virtual ~DrawContext() = default;

  // Sets the stretch mode and returns the one it replaces.
  virtual StretchMode SetStretchMode(StretchMode mode) = 0;
  // Copies the source rectangle of the picture (pixels from its top-left
  // corner) onto the destination rectangle, stretched or shrunk to fit, as a
  // plain copy. Empty rectangles draw nothing.
  virtual void StretchImage(const PixelImage& image, int32_t dstX, int32_t dstY, int32_t dstWidth,
                            int32_t dstHeight, int32_t srcX, int32_t srcY, int32_t srcWidth,
                            int32_t srcHeight) = 0;
};
