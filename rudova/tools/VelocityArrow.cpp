/*
 * Copies the computed placement into the element, then turns and resizes its picture if it has
 * one.
 */
#include "rudova/tools/VelocityArrow.h"

#include "platform/forms/Picture.h"
#include "rudova/Element.h"
#include "rudova/core/PlateVelocity.h"

void VelocityArrow(const double omega[3], Element* arrow, double magnification) {
  const ArrowPlacement a = VelocityArrowPlacement(omega, GeoPoint(arrow->anchorLat, arrow->anchorLon), magnification);
  arrow->height = a.height;
  arrow->offsetX = a.offsetX;
  arrow->offsetY = a.offsetY;
  if (!arrow->image) return;
  arrow->image->SetRotationAngle(a.rotation);
  // The top-left corner stays and the sizes are truncated: a height of 37.9 gives 37 pixels.
  const QRect frame = arrow->image->Frame();
  arrow->image->SetFrame(QRect(frame.topLeft(), QSize(static_cast<int>(arrow->width), static_cast<int>(arrow->height))));
}
