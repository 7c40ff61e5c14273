#pragma once
// The pictures of spots on the map, drawn from the symbol stencils of
// rudova/map/Icons.h.
#include <QImage>
#include <cstdint>

// The stencil of a spot's symbol: SymbolBitmap of shapes 0 to 3, SpotIcon for
// any other shape. Shares its pixels with the stencil kept until it is changed.
QImage SpotStencil(int32_t shape);
// A spot's symbol as the map shows it: the stencil at `size` pixels square
// (its own size for 0), every opaque pixel in `fillColor` for the drawn
// shapes (all but 4, the icon, which keeps its colours).
QImage SpotSymbol(int32_t shape, int32_t size, uint32_t fillColor);
