/*
 * Draws one filled rectangle in a stored colour; SetColor replaces that colour and invalidates the
 * window, which leads to Paint.
 */
#include "ondri/app/dialogs/ColorCtlr.h"

ColorCtlr::ColorCtlr(QWidget* parent, int x, int y, int width, int height, int32_t color)
    : Window(parent), color_(color) {
  setFocusPolicy(Qt::NoFocus);
  setGeometry(x, y, width, height);
}

ColorCtlr::~ColorCtlr() = default;

void ColorCtlr::SetColor(int32_t color) {
  color_ = color;
  Invalidate(true);
}

void ColorCtlr::Paint(DrawContext& dc, bool, const DrawRect&) {
  const DrawRect all = ClientRect();
  const DrawPen pen = dc.SelectPen(DrawPen{1, color_});
  const DrawBrush brush = dc.SelectBrush(DrawBrush::Solid(color_));
  dc.Rectangle(all.left, all.top, all.right, all.bottom);
  // Putting the earlier brush and pen back leaves the context as Paint received it.
  dc.SelectBrush(brush);
  dc.SelectPen(pen);
}
