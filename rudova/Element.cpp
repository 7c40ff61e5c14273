#include "rudova/Element.h"

#include <new>

#include "platform/forms/Picture.h"

namespace {

// Frees the points and the nodes of a point list.
void FreePoints(XList<GeoPoint>* points) {
  if (points->Count() > 0) points->Clear();
}

}  // namespace

Element* Element::Duplicate(Element* source, QWidget* owner) {
  Element* twin = new (std::nothrow) Element;
  if (!twin) return nullptr;
  static_cast<ElementFields&>(*twin) = *source;
  // Offsets place one particular picture on the map; a twin starts at none.
  twin->offsetX = 0;
  twin->offsetY = 0;
  if (source->image) {
    twin->image = new forms::Picture(owner);
    // Hidden on purpose, or it would show up with its window: only the map
    // drawing shows the pictures of displayed elements.
    twin->image->hide();
    twin->image->SetBitmap(source->image->Bitmap());
    if (!source->image->Bitmap().isNull() && twin->image->Bitmap().isNull()) {
      DisposeElement(twin);
      return nullptr;
    }
  }
  if (!AppendPointCopies(source->points, &twin->points)) {
    // A twin with part of its points would be a different shape: report the
    // failure instead of handing it back.
    DisposeElement(twin);
    return nullptr;
  }
  return twin;
}

void DisposeElement(Element* element) {
  if (!element) return;
  if (element->image) {
    element->image->Release();
    element->image = nullptr;
  }
  FreePoints(&element->points);
  delete element;
}

void DisposeElements(XList<Element>* elements) {
  while (elements->Count() > 0) DisposeElement(elements->RemoveAt(0));
}

bool AppendPoints(Element* element, const std::vector<GeoPoint>& points) {
  for (const GeoPoint& p : points)
    if (!AppendCopy(element->points, p)) return false;
  return true;
}
