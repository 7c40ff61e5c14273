#pragma once
// What Rudova keeps of one thing shown on its map, without its picture: the
// plain fields of an element (ElementFields) and, with its points, its record
// (ElementRecord). The window's Element (rudova/Element.h) adds the picture
// control.
//
// Units: angles in degrees (north, east positive), ages in Ma (alive from
// disappearanceTime up to appearanceTime), colours 32-bit ARGB (alpha on top),
// offsets and symbol sizes in screen pixels. width and height are pixels for
// spots and arrows, degrees for scalar fields and image overlays. An anchor of
// 999/999 is an element not yet placed.
#include <cstdint>
#include <string>

#include "containers/List.h"
#include "kinematics/GeoPoint.h"
#include "kinematics/KeptUnitVectors.h"
#include "rudova/core/ElementKind.h"

// Lineaments and blocks are drawn from their points; spots and fields from
// their anchor.
inline bool HasPoints(ElementKind kind) { return kind == kLineament || kind == kBlock; }

// The plain fields of an element as one value: copying an element, taking a
// template's look and syncing a twin assign them at once, so a new field is
// one edit here (and one in the archive record, ProjectFile.h). Compared as
// one value too.
struct ElementFields {
  ElementKind kind = kSpot;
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

  bool operator==(const ElementFields&) const = default;
};

// What an element can hold, as the forms make it: the largest symbol of the
// Object Properties' Symbol Size box and the widest pen of the Pen Size
// boxes, in pixels; a scalar field lies on the globe, at most 360 degrees
// of longitude wide and 180 of latitude high.
inline constexpr int32_t kLargestSymbolSize = 1000;
inline constexpr int32_t kWidestPen = 10;
inline constexpr double kWidestField = 360;
inline constexpr double kHighestField = 180;

// An element's fields and its points: what the project archive stores and
// what reconstruction moves. It owns its points (single GeoPoint objects);
// its destructor frees the texts, the list's nodes and the kept vectors, not
// the points, so whoever drops a record frees the points first
// (points.Clear()).
struct ElementRecord : ElementFields {
  XList<GeoPoint> points;  // owning

  // The unit vectors of the points and then of the anchor, kept by the
  // reconstruction of a present-day element so that the next age skips the
  // trigonometry; it stays right on its own whatever edits the points
  // (KeptUnitVectors.h). Not part of the element's value: never copied.
  mutable KeptUnitVectors keptUnits;

  ElementRecord() = default;
  ~ElementRecord() = default;
  ElementRecord(const ElementRecord&) = delete;
  ElementRecord& operator=(const ElementRecord&) = delete;
};

// Appends a copy of every point of `from` to `to`, in order. False when
// memory runs out; the copies made so far stay in `to`.
bool AppendPointCopies(const XList<GeoPoint>& from, XList<GeoPoint>* to);
