#pragma once
// Element: one thing shown on Rudova's map: a project element (spot,
// lineament, block, scalar field) or the contents of an overlay (an image, a
// pole-grid line, a velocity arrow). Its fields and points are those of an
// ElementRecord (rudova/core/ElementRecord.h, units there); the element adds
// its picture control.
//
// Ownership: the element owns its points (single GeoPoint objects). Its image
// control is parented to the widget its maker names (the main window for the
// project's elements), which frees any still alive when it goes; whoever
// removes an element disposes of it with DisposeElement.
#include <vector>

#include "containers/List.h"
#include "rudova/core/ElementRecord.h"

class QWidget;

namespace forms {
class Picture;
}

class Element : public ElementRecord {
 public:
  forms::Picture* image = nullptr;

  Element() = default;
  // The destructor frees the texts and the point list's nodes only; the points
  // themselves and the image go with DisposeElement.
  ~Element() = default;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  // An independent twin of `source` (which must exist): every field but the
  // offsets (0 in the twin), a new hidden image control holding a copy of the
  // source's bitmap, parented to `owner` (none when null: the twin's holder
  // then frees it by disposing of the twin), and a copy of every point in
  // order. Null when memory runs out on the way; nothing of the partial twin
  // is left behind.
  static Element* Duplicate(Element* source, QWidget* owner = nullptr);
};

// Releases the image control (deferred), frees the points, deletes the element.
// Null is ignored.
void DisposeElement(Element* element);

// Empties a list of elements from its first node, disposing of each.
void DisposeElements(XList<Element>* elements);

// Appends a copy of each point to the element's points, in order; false when
// memory runs out (the copies appended so far stay).
bool AppendPoints(Element* element, const std::vector<GeoPoint>& points);
