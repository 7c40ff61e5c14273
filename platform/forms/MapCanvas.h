#pragma once
// MapCanvas: the editor's map, a white rectangle inside a scroll box, of any
// size up to the widget limit (16,777,215 pixels each way), so that 360 x 10,000
// pixels per degree still fits. It keeps no bitmap of its own: it paints the
// exposed part only, and whatever lies on it is a child picture item (the
// drawing layer over the visible part, spot and field pictures at their canvas
// positions). Items stack in the order they became children; BringToFront
// lifts one over all the others.
//
// Positions and sizes are canvas pixels (f64), x east from the left edge, y down
// from the top; items are placed at the nearest whole pixel.
#include <cstdint>

#include "platform/forms/RectShape.h"

namespace forms {

class Picture;

class MapCanvas : public RectShape {
  Q_OBJECT
 public:
  explicit MapCanvas(QWidget* parent = nullptr);

  // Whole pixels, fractions cut off; at least 1 and at most the widget limit.
  void SetCanvasSize(double width, double height);

  // Makes `item` a picture of this canvas: a child without hit-testing, its
  // top-left corner at (x, y) and its size width x height (whole pixels,
  // fractions cut off, at least 0): its frame, which a turned picture's
  // control covers whole. Visibility is left to the caller.
  void PlaceItem(Picture* item, double x, double y, double width, double height);
  // Moves an item's frame to have its top-left corner at (x, y), keeping its size.
  void MoveItem(Picture* item, double x, double y);
  static void BringToFront(QWidget* item);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Nearest whole pixel of a canvas coordinate, clamped to the int range.
int CanvasPixel(double coordinate);

}  // namespace forms
