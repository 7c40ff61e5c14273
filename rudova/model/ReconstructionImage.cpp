/*
 * Measures the picture's current bitmap, 0 without a picture, and fits panels by their tighter
 * side.
 */
#include "rudova/model/ReconstructionImage.h"

#include "platform/forms/Picture.h"

int32_t PictureBitmap::Width() const { return picture ? picture->Bitmap().width() : 0; }
int32_t PictureBitmap::Height() const { return picture ? picture->Bitmap().height() : 0; }

FitRect FitTwoToOne(float w, float h) {
  if (2 * h <= w) return {(w - 2 * h) / 2, 0, 2 * h, h};
  // Width limits here: a 300 x 400 panel gives 300 x 150 at y 125.
  return {0, (h - w / 2) / 2, w, w / 2};
}
