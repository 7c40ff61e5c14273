#pragma once
// DrawContext: the drawing surface that the program's painting code is given,
// in the manner of a device context: a target in pixels (or in the logical
// units of a mapping), origin top-left, x to the right, y down. Qt-free, so
// that the data layer can draw through it; PainterDrawContext implements it
// over a QPainter.
//
// Like a device context it has a current pen (outlines and lines), brush
// (fills), font and text colour, selected by value: each Select returns the
// one it replaced, so that a drawing can put it back. A fresh context has the
// context's own pen (solid black, one pixel), a solid white brush, the
// system font, black text and the plain copy raster operation.
#include <cstdint>
#include <string>
#include <string_view>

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

struct DrawPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct DrawSize {
  int32_t width = 0;
  int32_t height = 0;
};

// Colours are values 0x00BBGGRR (red in the low byte), as the programs store them.
constexpr int32_t RgbColor(int red, int green, int blue) {
  return static_cast<int32_t>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}

// A solid pen; a width of 0 or less draws one pixel wide.
struct DrawPen {
  int32_t width = 1;
  int32_t color = 0;
};

// A solid brush of a colour, or the hollow brush that fills nothing.
struct DrawBrush {
  int32_t color = 0xFFFFFF;
  bool hollow = false;
  static DrawBrush Solid(int32_t color) { return {color, false}; }
  static DrawBrush Hollow() { return {0, true}; }
};

// A font as a logical description: cell height and average character width in
// logical units (0 width: the face's own proportions), weight 100 (thin) to
// 900 (black), 400 normal. A height of 0 stands for the system font.
struct DrawFont {
  int32_t height = 0;
  int32_t width = 0;
  int32_t weight = 400;
  bool italic = false;
  std::string face;
};

// How a drawn pixel meets the one below: CopyPen puts the pen's (or brush's)
// colour; Not inverts the destination whatever the colour, so that drawing the
// same line twice leaves the picture as it was (rubber bands).
enum class RasterOp { CopyPen, Not };

// How pixels are dropped when a picture is shrunk: ColorOnColor deletes the
// eliminated pixels; BlackOnWhite (the default of a new context) would combine
// them toward black. A context may treat both alike; see its implementation.
enum class StretchMode { BlackOnWhite, ColorOnColor };

// Logical units to device units. Plain (the default): one unit is one pixel.
// Isotropic: the window extent (logical) maps onto the viewport extent
// (device) with the same scale in x and y, the smaller of the two ratios, so
// that a drawing keeps its proportions and fits from the top-left corner.
struct MapMode {
  bool isotropic = false;
  int32_t windowWidth = 1;
  int32_t windowHeight = 1;
  int32_t viewportWidth = 1;
  int32_t viewportHeight = 1;
};

class DrawContext {
 public:
  virtual ~DrawContext() = default;

  virtual DrawPen SelectPen(const DrawPen& pen) = 0;
  virtual DrawBrush SelectBrush(const DrawBrush& brush) = 0;
  virtual DrawFont SelectFont(const DrawFont& font) = 0;
  // Returns the colour it replaces.
  virtual int32_t SetTextColor(int32_t color) = 0;
  virtual RasterOp SetRasterOp(RasterOp op) = 0;
  virtual MapMode SetMapMode(const MapMode& mode) = 0;

  // Lines with the pen: LineTo draws from the current position and moves it.
  virtual void MoveTo(int32_t x, int32_t y) = 0;
  virtual void LineTo(int32_t x, int32_t y) = 0;
  // One connected line through the points (fewer than 2 draw nothing).
  virtual void Polyline(const DrawPoint* points, int32_t count) = 0;
  // The closed polygon filled with the brush and outlined with the pen
  // (fewer than 3 points draw nothing).
  virtual void Polygon(const DrawPoint* points, int32_t count) = 0;
  // The box (left, top) to (right, bottom), right and bottom just outside,
  // filled with the brush and outlined with the pen; Ellipse the ellipse
  // inscribed in that box.
  virtual void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  // The ellipse of the box (x - radius, y - radius) to (x + radius, y + radius)
  // at every centre in order: the same drawing as Ellipse called for each,
  // which is what this default does. A context may draw them faster.
  virtual void Markers(const DrawPoint* centres, int32_t count, int32_t radius) {
    for (int32_t k = 0; k < count; ++k)
      Ellipse(centres[k].x - radius, centres[k].y - radius, centres[k].x + radius, centres[k].y + radius);
  }
  // UTF-8 text in the font and text colour, its cell's top-left corner at
  // (x, y), on a transparent background.
  virtual void TextOut(int32_t x, int32_t y, std::string_view text) = 0;
  // Width and height of the text's cell in the selected font.
  virtual DrawSize TextExtent(std::string_view text) = 0;

  // Sets the stretch mode and returns the one it replaces.
  virtual StretchMode SetStretchMode(StretchMode mode) = 0;
  // Copies the source rectangle of the picture (pixels from its top-left
  // corner) onto the destination rectangle, stretched or shrunk to fit, as a
  // plain copy. Empty rectangles draw nothing.
  virtual void StretchImage(const PixelImage& image, int32_t dstX, int32_t dstY, int32_t dstWidth,
                            int32_t dstHeight, int32_t srcX, int32_t srcY, int32_t srcWidth,
                            int32_t srcHeight) = 0;
};
