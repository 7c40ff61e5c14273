/*
 * Paints a plain filled surface and positions picture items on it as child widgets. Coordinates
 * arrive as doubles and become ints here: positions are rounded, sizes are cut off, and both are
 * limited before the cast.
 */
#include "platform/forms/MapCanvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/forms/Picture.h"

namespace forms {

namespace {

int WholePixels(double size, double limit) {
  // The negated test also catches NaN, for which the cast would be undefined: NaN and -3 give 0,
  // 12.9 gives 12.
  if (!(size > 0)) return 0;
  return static_cast<int>(std::min(size, limit));
}

}  // namespace

int CanvasPixel(double coordinate) {
  // Far beyond the widget limit nothing is visible; only the int range matters.
  constexpr double kLimit = 1e9;
  // clamp lets NaN through, and lround has no defined result for it.
  if (std::isnan(coordinate)) return 0;
  return static_cast<int>(std::lround(std::clamp(coordinate, -kLimit, kLimit)));
}

MapCanvas::MapCanvas(QWidget* parent) : RectShape(parent) {
  // Children cover what they draw; the canvas only paints its exposed part.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapCanvas::SetCanvasSize(double width, double height) {
  const int w = std::max(1, WholePixels(width, QWIDGETSIZE_MAX));
  const int h = std::max(1, WholePixels(height, QWIDGETSIZE_MAX));
  resize(w, h);
}

void MapCanvas::PlaceItem(Picture* item, double x, double y, double width, double height) {
  if (!item) return;
  if (item->parentWidget() != this) {
    const bool shown = item->isVisibleTo(item->parentWidget());
    item->setParent(this);  // hides it
    // Restores the item's own shown or hidden state, so an item the caller had hidden stays
    // hidden.
    item->setVisible(shown);
  }
  item->SetHitTest(false);
  item->SetFrame(QRect(CanvasPixel(x), CanvasPixel(y), WholePixels(width, QWIDGETSIZE_MAX),
                       WholePixels(height, QWIDGETSIZE_MAX)));
}

void MapCanvas::MoveItem(Picture* item, double x, double y) {
  if (item) item->SetFrame(QRect(QPoint(CanvasPixel(x), CanvasPixel(y)), item->Frame().size()));
}

void MapCanvas::BringToFront(QWidget* item) {
  if (item) item->raise();
}

void MapCanvas::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // The widget is declared opaque, so Qt erases nothing beforehand; every exposed pixel must be
  // filled here.
  p.fillRect(event->rect(), QColor::fromRgba(FillColor()));
}

}  // namespace forms
