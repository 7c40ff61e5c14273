#pragma once
// Element: one thing shown on Rudova's map: a project element (spot,
// lineament, block, scalar field) or the contents of an overlay (an image, a
// pole-grid line, a velocity arrow).
//
// Units: angles in degrees (north, east positive), ages in Ma (alive from
// disappearanceTime up to appearanceTime), colours 32-bit ARGB (alpha on top),
// offsets and symbol sizes in screen pixels. width and height are pixels for
// spots and arrows, degrees for scalar fields and image overlays. An anchor of
// 999/999 is an element not yet placed.
//
// Ownership: the element owns its points (single GeoPoint objects). Its image
// control is parented to the main window, which frees any still alive when it
// goes; whoever removes an element disposes of it with DisposeElement.
#include <cstdint>
#include <string>
#include <vector>

#include "containers/List.h"
#include "kinematics/GeoPoint.h"
#include "rudova/core/ElementKind.h"

namespace forms {
class Picture;
}

class Element {
 public:
  int32_t kind = kSpot;
  int32_t symbolSize = 10;
  int32_t penWidth = 1;
  int32_t symbolShape = 0;  // 0 circle, 1 square, 2 triangle, 3 rhombus, 4 icon
  int32_t plateId = 0;
  int32_t secondaryPlateId = 0;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  uint8_t visible = 1;
  int32_t penType = 0;  // 0 solid, 1 dashed, 2 dotted, 3 dash-dot
  float width = 10.0f;
  float height = 10.0f;
  double anchorLat = 999;
  double anchorLon = 999;
  double appearanceTime = 4600;
  double disappearanceTime = 0;
  std::string name;
  std::string reference;
  uint32_t penColor = 0xFF000000;
  uint32_t fillColor = 0xFF000000;
  forms::Picture* image = nullptr;
  XList<GeoPoint> points;  // owning

  Element() = default;
  // The destructor frees the texts and the point list's nodes only; the points
  // themselves and the image go with DisposeElement.
  ~Element() = default;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  // An independent twin of `source` (which must exist): every field but the
  // offsets (0 in the twin), a new hidden image control holding a copy of the
  // source's bitmap, and a copy of every point in order. Null when memory runs out on
  // the way; nothing of the partial twin is left behind.
  static Element* Duplicate(Element* source);
};

// Releases the image control (deferred), frees the points, deletes the element.
// Null is ignored.
void DisposeElement(Element* element);

// Empties a list of elements from its first node, disposing of each.
void DisposeElements(XList<Element>* elements);

// Appends a copy of each point to the element's points, in order; false when
// memory runs out (the copies appended so far stay).
bool AppendPoints(Element* element, const std::vector<GeoPoint>& points);
