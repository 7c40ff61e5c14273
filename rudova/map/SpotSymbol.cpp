#include "rudova/map/SpotSymbol.h"

#include "platform/forms/PenStyle.h"
#include "platform/forms/Picture.h"
#include "rudova/Mainform.h"
#include "rudova/map/Icons.h"
#include "rudova/tools/ObjectProperties.h"

QImage SpotStencil(int32_t shape) {
  const bool builtIn = shape >= 0 && shape < 4;
  if (ObjectProperties) {
    forms::Picture* icons[4] = {ObjectProperties->Icon0, ObjectProperties->Icon1, ObjectProperties->Icon2,
                                ObjectProperties->Icon3};
    forms::Picture* source = builtIn ? icons[shape] : ObjectProperties->IconSym;
    if (source) return source->Bitmap();
  }
  return SymbolBitmap(builtIn ? shape : 4);
}

QImage SpotSymbol(int32_t shape, int32_t size, uint32_t fillColor) {
  QImage bitmap = SpotStencil(shape);
  if (!bitmap.isNull() && size > 0) bitmap = bitmap.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (shape != 4) forms::RecolorOpaque(&bitmap, fillColor);
  return bitmap;
}
