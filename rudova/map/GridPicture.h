#pragma once
// A scalar-field grid coloured into a picture: the window's side of
// RenderGridArgb (rudova/core/ScalarField.h).
#include "rudova/core/ScalarField.h"

class QImage;

// Colours the grid as RenderGridArgb does into `image` (ncols x nrows ARGB,
// row 0 at the top). False when the file is short or memory runs out;
// `image` is then untouched.
bool RenderGrid(io::File& grid, const GridHeader& header, const ColorTable& table, QImage* image);
