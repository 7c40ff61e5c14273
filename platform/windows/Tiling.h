#pragma once
// The places of tiled MDI children in a client area of width x height pixels,
// in the order of the windows. Columns (Tile vertical): up to three windows
// side by side at full height; more make a grid of ceil(sqrt(n)) columns,
// filled column by column, the later columns taking one window more when the
// count does not divide evenly. Rows (Tile horizontal) is the same grid turned
// by a quarter: windows one above the other at full width. Every pixel of the
// area belongs to exactly one window.
#include <vector>

#include "platform/windows/DrawContext.h"

std::vector<DrawRect> TileRects(int count, int width, int height, bool columns);
