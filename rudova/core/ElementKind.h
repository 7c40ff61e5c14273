#pragma once
// The kinds of Rudova's map elements, as the kind combo boxes list them and
// the project archive stores them.
#include <cstdint>

enum ElementKind : int32_t { kSpot = 0, kLineament = 1, kBlock = 2, kScalarField = 3 };
