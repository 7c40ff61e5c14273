#pragma once
// ColorCtlr: a small child window that shows one colour as a solid sample,
// the swatch of the colour dialogs. On the program's true-colour surfaces the
// sample is the colour itself; no palette stands between them.
#include <cstdint>

#include "platform/windows/Window.h"

class ColorCtlr : public Window {
 public:
  // At (x, y) in the parent's client pixels, width x height; color 0x00BBGGRR.
  ColorCtlr(QWidget* parent, int x, int y, int width, int height, int32_t color);
  ~ColorCtlr() override;

  // Stores the colour and has the sample repainted.
  void SetColor(int32_t color);
  int32_t Color() const { return color_; }

  void Paint(DrawContext& dc, bool erase, const DrawRect& rect) override;

 private:
  int32_t color_;
};
