/*
 * Makes a spot's picture from a copy of a shared stencil, scaled first and recoloured last, so the
 * stencils kept for later spots stay unchanged.
 */
#include "rudova/map/SpotSymbol.h"

#include <array>

#include "platform/forms/PenStyle.h"
#include "rudova/map/Icons.h"

QImage SpotStencil(int32_t shape) {
  // Drawn once: a project read asks for one per spot.
  static const std::array<QImage, 4> kBuiltIn = {SymbolBitmap(0), SymbolBitmap(1), SymbolBitmap(2),
                                                 SymbolBitmap(3)};
  return shape >= 0 && shape < 4 ? kBuiltIn[shape] : SpotIcon();
}

QImage SpotSymbol(int32_t shape, int32_t size, uint32_t fillColor) {
  QImage bitmap = SpotStencil(shape);
  // A negative size, like 0, keeps the stencil's own size; a null image is passed on unscaled.
  if (!bitmap.isNull() && size > 0) bitmap = bitmap.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (shape != 4) forms::RecolorOpaque(&bitmap, fillColor);
  return bitmap;
}
