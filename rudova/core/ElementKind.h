#pragma once
// The kinds of Rudova's map elements, as the kind combo boxes list them (in
// this order) and the project archive stores them (as these numbers).
//
// A switch on a kind names every kind and has no default, so that a kind
// added here fails to build wherever it is not handled (Rudova's targets make
// a switch that misses one an error). A number read from a file becomes a
// kind through ElementKindFromNumber alone, which refuses any other number.
#include <cstdint>

enum class ElementKind : int32_t { kSpot = 0, kLineament = 1, kBlock = 2, kScalarField = 3 };
using enum ElementKind;

// The kind stored as `number`; false, `kind` untouched, for a number that is
// no kind.
inline bool ElementKindFromNumber(int32_t number, ElementKind* kind) {
  switch (static_cast<ElementKind>(number)) {
    case kSpot:
    case kLineament:
    case kBlock:
    case kScalarField:
      *kind = static_cast<ElementKind>(number);
      return true;
  }
  return false;
}

// The number a kind is stored as, and its index in the kind combo boxes.
inline int32_t ElementKindNumber(ElementKind kind) { return static_cast<int32_t>(kind); }
