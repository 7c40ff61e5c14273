#pragma once
// A scalar-field grid coloured into a picture: the window's side of
// RenderGridArgb (rudova/map/ScalarField.h).
#include "rudova/map/ScalarField.h"

class QImage;

// Colours the grid as RenderGridArgb does into `image` (ncols x nrows ARGB,
// row 0 at the top). False when the file is short or memory runs out;
// `image` is then untouched.
bool RenderGrid(io::File& grid, const GridHeader& header, const ColorTable& table, QImage* image);
