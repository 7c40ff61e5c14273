/*
 * Checks the defaults of a new element, the deep copy made by Element::Duplicate, and the release
 * of elements singly and through a list. The copy tests fill a source, duplicate it and compare
 * the twin field by field. Memory failures are staged through the global allocationsBeforeFailure,
 * which has to be back at -1 once the copy has returned.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <new>

#include "platform/forms/Picture.h"
#include "rudova/Element.h"
// The element copy allocates without throwing, so it can run out of memory on demand.
#include "tests/support/FailingAllocations.h"

namespace {

// Gives every point its own coordinates, so a copy that mixes up the order is noticed: i = 3 gives
// 0.03, -0.06. The caller owns the element and releases it.
Element* ElementWithPoints(int n) {
  auto* e = new Element;
  for (int i = 0; i < n; ++i) e->points.Append(new GeoPoint(i * 0.01, -i * 0.02), 0);
  return e;
}

TEST(Element, DefaultIsAVisibleUnplacedSpot) {
  Element e;
  EXPECT_EQ(e.kind, kSpot);
  EXPECT_EQ(e.symbolSize, 10);
  EXPECT_EQ(e.penWidth, 1);
  EXPECT_EQ(e.symbolShape, 0);
  EXPECT_EQ(e.visible, 1);
  EXPECT_EQ(e.penType, 0);
  EXPECT_EQ(e.width, 10.0f);
  EXPECT_EQ(e.height, 10.0f);
  // 999 is outside the range of latitude and longitude, so an unplaced anchor cannot be taken for
  // a position.
  EXPECT_EQ(e.anchorLat, 999);
  EXPECT_EQ(e.anchorLon, 999);
  EXPECT_EQ(e.appearanceTime, 4600);
  EXPECT_EQ(e.disappearanceTime, 0);
  EXPECT_EQ(e.penColor, 0xFF000000u);
  EXPECT_EQ(e.fillColor, 0xFF000000u);
  EXPECT_EQ(e.image, nullptr);
  EXPECT_EQ(e.points.Count(), 0);
  EXPECT_EQ(e.points.owner, 1);
}

TEST(Element, DuplicateCopiesEverythingButTheOffsets) {
  Element* src = ElementWithPoints(1000);
  src->kind = kBlock;
  src->symbolSize = 14;
  src->penWidth = 3;
  src->symbolShape = 2;
  src->plateId = 701;
  src->secondaryPlateId = 201;
  // Both must be non-zero here: the 0 expected of the twin shows a reset only if the source
  // differs.
  src->offsetX = 7;
  src->offsetY = -3;
  src->visible = 0;
  src->penType = 3;
  src->width = 1.5f;
  src->height = 2.5f;
  src->anchorLat = 12.25;
  src->anchorLon = -45.5;
  src->appearanceTime = 120;
  src->disappearanceTime = 10;
  src->name = "Africa";
  src->reference = "Somebody 2001";
  src->penColor = 0xFF112233;
  src->fillColor = 0x80445566;

  Element* twin = Element::Duplicate(src);
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->offsetX, 0);
  EXPECT_EQ(twin->offsetY, 0);
  EXPECT_EQ(twin->kind, kBlock);
  EXPECT_EQ(twin->symbolSize, 14);
  EXPECT_EQ(twin->penWidth, 3);
  EXPECT_EQ(twin->symbolShape, 2);
  EXPECT_EQ(twin->plateId, 701);
  EXPECT_EQ(twin->secondaryPlateId, 201);
  EXPECT_EQ(twin->visible, 0);
  EXPECT_EQ(twin->penType, 3);
  EXPECT_EQ(twin->width, 1.5f);
  EXPECT_EQ(twin->height, 2.5f);
  EXPECT_EQ(twin->anchorLat, 12.25);
  EXPECT_EQ(twin->anchorLon, -45.5);
  EXPECT_EQ(twin->appearanceTime, 120);
  EXPECT_EQ(twin->disappearanceTime, 10);
  EXPECT_EQ(twin->name, "Africa");
  EXPECT_EQ(twin->reference, "Somebody 2001");
  EXPECT_EQ(twin->penColor, 0xFF112233u);
  EXPECT_EQ(twin->fillColor, 0x80445566u);
  EXPECT_EQ(twin->image, nullptr);
  ASSERT_EQ(twin->points.Count(), 1000);
  for (int i = 0; i < 1000; ++i) {
    GeoPoint* a = src->points.GetAt(i);
    GeoPoint* b = twin->points.GetAt(i);
    // Different addresses, equal values: the two elements are disposed of separately below, so the
    // twin needs points of its own.
    ASSERT_NE(a, b);
    ASSERT_EQ(*a, *b);
  }
  DisposeElement(twin);
  DisposeElement(src);
}

TEST(Element, DuplicateHasItsOwnImageOfTheSameBitmap) {
  Element* src = new Element;
  src->image = new forms::Picture;
  QImage bitmap(4, 3, QImage::Format_ARGB32);
  bitmap.fill(0xFF3366CCu);
  src->image->SetBitmap(bitmap);

  Element* twin = Element::Duplicate(src);
  ASSERT_NE(twin, nullptr);
  ASSERT_NE(twin->image, nullptr);
  EXPECT_NE(twin->image, src->image);
  DisposeElement(src);  // releases the source's picture
  // Read after the source is gone, so size and pixel have to come from the twin's own picture.
  EXPECT_EQ(twin->image->Bitmap().size(), QSize(4, 3));
  EXPECT_EQ(twin->image->Bitmap().pixel(2, 1), 0xFF3366CCu);
  DisposeElement(twin);
}

TEST(Element, DuplicateThatRunsOutOfMemoryReportsIt) {
  Element* src = ElementWithPoints(5);
  // The element record, then for each point the point and its list node.
  for (int budget : {0, 1, 2, 6, 10}) {
    // Five points take 1 + 5 * 2 = 11 allocations. Budget 0 fails at the record, 1 at the first
    // point, 2 at its node, 6 at the third node, 10 at the last node.
    allocationsBeforeFailure = budget;
    Element* twin = Element::Duplicate(src);
    allocationsBeforeFailure = -1;
    // A truncated twin would be a different shape: the caller gets nothing.
    EXPECT_EQ(twin, nullptr) << "failing after " << budget << " allocations";
    DisposeElement(twin);
  }
  allocationsBeforeFailure = 11;
  Element* twin = Element::Duplicate(src);
  allocationsBeforeFailure = -1;
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->points.Count(), 5);
  EXPECT_EQ(src->points.Count(), 5);
  DisposeElement(twin);
  DisposeElement(src);
}

TEST(Element, DisposeElementsEmptiesTheList) {
  XList<Element> list;
  // One element with points, one bare and one with a picture, so the list is emptied whatever its
  // elements hold.
  list.Append(ElementWithPoints(3), 0);
  list.Append(new Element, 0);
  Element* withImage = new Element;
  withImage->image = new forms::Picture;
  list.Append(withImage, 0);
  DisposeElements(&list);
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
